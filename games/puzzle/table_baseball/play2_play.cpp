// Table baseball's start and frame step: the settings read at start, the developer keys, the
// countdown to the freeze, the pitch clock, input and the watch on the live ball.
#include "games/puzzle/table_baseball/play2_play.hpp"

#include <string>

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/table_baseball/batter_data.hpp"
#include "games/puzzle/table_baseball/text_print.hpp"
#include "shell/common/effects.hpp"

namespace games::table_baseball {

namespace {

/// Where the ball counts as past the outfield fence, and as fallen off the table.
constexpr float kHomeRunZ = 65, kHomeRunHalfWidth = 65, kFallenY = -10;
/// The field's surface, which a sinking ball is put back on.
constexpr float kFieldHalfWidth = 38, kFieldHalfLength = 64;
constexpr float kShadowY = 1;

int team_setting(const engine::Settings& s, const char* key) {
    const int t = s.get_int(key);
    return t >= 0 && t <= 3 ? t : 0;
}

}  // namespace

engine::Object* play2_play::root_object(std::string_view name) const {
    for (engine::Object* r : scene().roots())
        if (r->name() == name) return r;
    return nullptr;
}

void play2_play::start() {
    const glm::ivec2 screen = device().screen_size();
    h = static_cast<float>(screen.y);
    w = static_cast<float>(screen.x);
    half = h * 0.5f;
    const bool first_stadium = settings().get_int("stadium") == 1;
    if (auto* s = (first_stadium ? stadium2 : stadium1).get()) s->set_active(false);
    settings().set_string("nametogo", "selectTeam");
    // The menu offers 1 and 2; any other count it kept (3, 4) plays as two players.
    gametype = settings().get_int("player") == 1 ? 1 : 2;
    if (gametype == 2 && t_1pscore) t_1pscore->object().set_active(false);
    team1 = team_setting(settings(), "team1");
    team2 = team_setting(settings(), "team2");
    if (engine::Object* templates = root_object("templates"))
        ball_source = templates->find_child("ball_");
    ball_shadow = scene().find("ball_shadow_");
    if (texts) c_text = texts->get_component<text_print>();
    if (t_batter) c_batter_text = t_batter->get_component<text_print>();
    if (batter_data_) c_batter_data = batter_data_->get_component<batter_data>();
    f_reset();
    f_turn();
}

void play2_play::update() {
    read_developer_keys();
    if (lastbutton) return;
    if (gameend && --gameendtime <= 0) f_gameend();
    run_pitch_clock();
    read_touches();
    read_mouse();
    if (gametype == 1) ai();
    watch_ball();
}

void play2_play::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed == "q") changeupdown();
    if (typed == "w") {
        F_particle("p_particle2", {0, 20, 0}, glm::vec3(0), 0.5f);
        F_particle("p_particle", {0, 20, 0}, glm::vec3(0), 0.5f);
    }
    if (typed == "e") F_particle("p_flower", {0, 10, 0}, glm::vec3(0), 0.5f);
}

void play2_play::run_pitch_clock() {
    if (!deffentouch) return;
    time_n -= time().delta_time();
    if (time_n <= 5 && t_time) t_time->text = std::to_string(static_cast<int>(time_n));
    if (time_n <= 0) f_caloldball();
}

void play2_play::watch_ball() {
    engine::Object* b = ball.get();
    if (!b) return;
    const glm::vec3 p = b->transform().position();
    // Either event rebuilds the ball, which ends the watch on this one.
    if (bathit) {
        if (p.x >= -kHomeRunHalfWidth && p.x <= kHomeRunHalfWidth && p.z >= kHomeRunZ) {
            f_homerun();
            return;
        }
        if (p.y < kFallenY) {
            f_foul();
            f_reset();
            return;
        }
    }
    if (p.y < 0 && p.z > -kFieldHalfLength && p.z < kFieldHalfLength && p.x > -kFieldHalfWidth &&
        p.x < kFieldHalfWidth)
        b->transform().set_position({p.x, 0, p.z});
    if (engine::Object* shadow = ball_shadow.get())
        shadow->transform().set_position({p.x, kShadowY, p.z});
}

engine::Object* play2_play::F_particle(std::string_view nm, glm::vec3 pos, glm::vec3 rot,
                                       float scl) {
    return shell::spawn_effect(scene(), nm, pos, rot, scl);
}

}  // namespace games::table_baseball
