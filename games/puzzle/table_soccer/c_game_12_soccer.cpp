// Table soccer's controller: rods held by their handles and dragged, the goal tests, the score
// and the serve, the end, and the game's own sound and effect routines.
#include "games/puzzle/table_soccer/c_game_12_soccer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/text.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"
#include "shell/common/ui_effects.hpp"
#include "shell/text/c_text.hpp"

namespace games::table_soccer {

namespace {

// Side 0's rods come first, then side 1's; reset_rolls relies on that order when it picks a roll
// by index. The names must equal those build_rod puts together from side and figure count:
// "stick1_03" is side 1's rod with three figures.
constexpr const char* kStickNames[6] = {"stick0_01", "stick0_02", "stick0_03",
                                        "stick1_01", "stick1_02", "stick1_03"};

void set_text(engine::Object* o, const std::string& s) {
    if (auto* text = o ? o->get_component<engine::ui::Text>() : nullptr) text->text = s;
}

}  // namespace

// For "stick1_02" the character at index 5 is '1', so the side is 1. The size test comes first
// because a shorter name has no such character; the "stick" part itself is not checked.
int side_of(const engine::Object& rod) {
    const std::string& name = rod.name();
    if (name.size() < 6 || (name[5] != '0' && name[5] != '1')) return -1;
    return name[5] - '0';
}

// Before start has set ct, or when the object has no c_text, the text comes from local_text
// instead.
std::string c_game_12_soccer::f_text(std::string_view key) const {
    return ct ? ct->f_text(key) : shell::local_text(*this, key);
}

void c_game_12_soccer::start() {
    ct = object().get_component<shell::c_text>();
    const glm::ivec2 screen = device().screen_size();
    fl_half = static_cast<float>(screen.y / 2);
    // On a 720 x 1280 screen this is 8000 / 921600, about 0.0087: ten pixels of drag slide a rod
    // by 0.087 local units or turn it by 8.7 degrees.
    fl_screen_value = 8000.0f / (static_cast<float>(screen.y) * static_cast<float>(screen.x));
    find_scene_objects();
    for (int side = 0; side < 2; ++side) {
        const std::string group = std::to_string(side);
        set_text(object().find_child(group + "/text_help"),
                 f_text("손잡이를 터치 후 드래그합니다"));
        set_text(object().find_child(group + "/text_player"), shell::seat_label(*this, side));
    }
}

// The rods have to be built before this runs, since they are looked up once. What is not found
// leaves an empty reference, which the users of these fields test for.
void c_game_12_soccer::find_scene_objects() {
    if (engine::Object* pan = scene().find("soccer_pan"))
        for (std::size_t i = 0; i < t_sticks_all.size(); ++i)
            t_sticks_all[i] = pan->find_child(kStickNames[i]);
    t_ball = scene().find("ball");
    t_pivot = scene().find("g_pivot");
    g_result = object().find_child("g_result");
    score_texts = {object().find_child("0/text_score"), object().find_child("1/text_score")};
    // Emptied first, so that a second call does not list the sources twice.
    aus.clear();
    if (engine::Camera* cam = engine::Camera::main(scene()))
        for (const char* name : {"as0", "as1", "as2"})
            if (engine::Object* o = cam->object().find_child(name))
                aus.emplace_back(o->get_component<engine::AudioSource>());
}

void c_game_12_soccer::update() {
    if (input().input_string() == "q") F_end(0);
    follow_pointers();
    // Only the goal tests stop at the end of the match; held rods can still be moved.
    if (!bo_end) test_goals();
}

void c_game_12_soccer::follow_pointers() {
    const engine::Input& in = input();
    for (int side = 0; side < 2; ++side) {
        const int id = in_pointer[static_cast<std::size_t>(side)];
        // A rod taken through F_press_stick alone has no pointer and is not moved from here.
        if (!t_stick[static_cast<std::size_t>(side)] || id == kNoPointer) continue;
        // Negative ids are handled as the mouse. kNoPointer is a large positive number, so it
        // cannot be mistaken for one.
        if (id < 0) {
            // Only the left button reaches a handle; the rod follows it every frame it is held.
            if (in.get_mouse_button(0)) F_panning(in.mouse_position(), side);
            continue;
        }
        // A finger at rest needs no call: F_panning works from the drag's start point, not from
        // the last frame, so nothing is lost between moves.
        for (const engine::Touch& t : in.touches())
            if (t.id == id && t.phase == engine::TouchPhase::Moved) F_panning(t.position, side);
    }
}

void c_game_12_soccer::F_press_stick(engine::Object& rod) {
    const int a = side_of(rod);
    if (a < 0) return;
    const auto i = static_cast<std::size_t>(a);
    t_stick[i] = &rod;
    // The pose at the press is the base of the whole drag; F_panning adds the full pointer offset
    // to it each time, so errors do not build up.
    v_stick_pos[i] = rod.transform().local_position();
    v_stick_rot[i] = rod.transform().local_euler_angles();
}

void c_game_12_soccer::F_press_handle(engine::Object& rod, const engine::PointerEvent& e) {
    const int a = side_of(rod);
    if (a < 0) return;
    // If the side already held another rod, this one takes its place and the former stays where it
    // was left.
    F_press_stick(rod);
    in_pointer[static_cast<std::size_t>(a)] = e.pointer_id;
    F_pan_start(e.position, a);
}

// Lets go whichever pointer holds the rod; F_release_handle makes that check before it calls this.
void c_game_12_soccer::F_up_stick(int side) {
    if (side != 0 && side != 1) return;
    t_stick[static_cast<std::size_t>(side)] = nullptr;
    in_pointer[static_cast<std::size_t>(side)] = kNoPointer;
}

void c_game_12_soccer::F_release_handle(int side, const engine::PointerEvent& e) {
    if (side != 0 && side != 1) return;
    // A finger that pressed another of the side's handles since holds that rod now.
    if (in_pointer[static_cast<std::size_t>(side)] != e.pointer_id) return;
    F_up_stick(side);
}

void c_game_12_soccer::F_pan_start(glm::vec2 v, int side) {
    if (side != 0 && side != 1) return;
    v_start_point[static_cast<std::size_t>(side)] = v;
    last_point_[static_cast<std::size_t>(side)] = v;
}

void c_game_12_soccer::F_panning(glm::vec2 v, int side) {
    if (side != 0 && side != 1) return;
    const auto i = static_cast<std::size_t>(side);
    engine::Object* rod = t_stick[i].get();
    if (!rod) return;
    // Kept for reset_rolls, which restarts the turn from this point after a goal.
    last_point_[i] = v;
    const glm::vec2 s = v_start_point[i];
    const float k = fl_screen_value;
    glm::vec3 p = v_stick_pos[i];
    // The limit applies to the result, not to the drag. With k at 0.0087 and a rod pressed at z 0,
    // a pointer 60 pixels up asks for 0.52 and gets 0.45; moving back, the rod stays put until the
    // offset falls below about 52 pixels.
    p.z = std::clamp(p.z - (s.y - v.y) * k, -kSlide, kSlide);
    rod->transform().set_local_position(p);
    // Side 1 looks at the table from the other end: the same finger motion turns its rods
    // the other way round, so that a figure's foot follows the finger across the screen.
    float d = k * (s.x - v.x) * -100;
    if (side == 1) d = -d;
    const glm::vec3 r = v_stick_rot[i];
    // Unlike the slide, the turn has no limit, so a long drag can spin a rod right round.
    rod->transform().set_local_euler_angles({r.x, r.y, r.z + d});
}

void c_game_12_soccer::test_goals() {
    // Reads the position anew for each test, because a goal's serve moves the ball to the pivot.
    // With one stored position, a ball both past a line and below kFallLine would be served twice.
    auto at = [this] { return t_ball ? t_ball->transform().local_position() : glm::vec3(0); };
    if (!t_ball) return;
    if (at().x > kGoalLine) {
        scores[0] += 1;
        F_show_score(true, 0);
    }
    // The winning goal makes no serve and leaves the ball where it is, so the remaining tests must
    // not run on it.
    if (bo_end) return;
    if (at().x < -kGoalLine) {
        scores[1] += 1;
        F_show_score(true, 1);
    }
    if (bo_end) return;
    if (at().y < kFallLine) F_show_score(false, -1);
}

// The caller has already raised scores; side only picks the text that pops. A ball off the table
// skips the whole block and is just served again.
void c_game_12_soccer::F_show_score(bool addscore, int side) {
    if (bo_end) return;
    if (addscore) {
        // Written before the win test, so that the fifth goal shows too.
        show_scores();
        if (scores[0] >= kWinGoals) return F_end(0);
        if (scores[1] >= kWinGoals) return F_end(1);
        reset_rolls();
        F_particle("p_particle", glm::vec3(0), 1);
        F_sound("s_wow_suprise_0");
        F_sound("match");
        if (side == 0 || side == 1)
            if (engine::Object* text = score_texts[static_cast<std::size_t>(side)].get())
                F_ui_effect(*text);
    }
    F_serve();
}

// At 3 goals to 1, side 0 reads "3 : 1" and side 1 reads "1 : 3".
void c_game_12_soccer::show_scores() {
    // Each player reads the own goals first.
    for (std::size_t s = 0; s < 2; ++s)
        set_text(score_texts[s].get(),
                 std::to_string(scores[s]) + " : " + std::to_string(scores[1 - s]));
}

void c_game_12_soccer::reset_rolls() {
    for (std::size_t i = 0; i < t_sticks_all.size(); ++i)
        if (engine::Object* rod = t_sticks_all[i].get())
            rod->transform().set_local_euler_angles(kRestRoll[i < 3 ? 0 : 1]);
    // A rod held through the goal turns on from upright, instead of springing back to the
    // roll it had when pressed at the finger's next move; its slide is untouched.
    for (std::size_t side = 0; side < 2; ++side) {
        if (!t_stick[side]) continue;
        v_stick_rot[side] = kRestRoll[side];
        // Makes the sideways offset zero at the finger's present place. Pressed at x 300 and now
        // at 340, the finger's next move to 350 turns the rod by 10 pixels' worth from rest, not
        // by 50.
        v_start_point[side].x = last_point_[side].x;
    }
}

void c_game_12_soccer::F_serve() {
    engine::Object* ball = t_ball.get();
    engine::Object* pivot = t_pivot.get();
    if (!ball || !pivot) return;
    auto* body = ball->get_component<engine::Rigidbody>();
    if (body) {
        // Switching to kinematic and back stops the ball, so that the push below does not add to
        // its old speed.
        body->set_kinematic(true);
        body->set_kinematic(false);
    }
    const int a = random().range(0, 360);
    const int b = random().range(0, 360);
    const int c = random().range(0, 360);
    // Must come before the push, which reads the pivot's forward axis. With all three angles
    // random, the ball may also start upwards or downwards.
    pivot->transform().set_local_euler_angles(
        {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)});
    ball->transform().set_position(pivot->transform().position());
    if (body) body->add_force(kServeForce * pivot->transform().forward(), engine::ForceMode::Force);
}

void c_game_12_soccer::F_end(int side) {
    if (bo_end || (side != 0 && side != 1)) return;
    // Set before anything else, so that a further call returns at the top and the result is given
    // once.
    bo_end = true;
    F_particle("p_flower", glm::vec3(0), 1);
    F_sound("s_wow_02");
    if (engine::Object* panel = g_result.get()) {
        panel->set_active(true);
        // Sides count from 0 and players from 1: side 0 gives "1" followed directly by the
        // translated text.
        const std::string winner = std::to_string(side + 1) + f_text("PLAYER WIN!");
        set_text(panel->find_child("result_text0"), winner);
        set_text(panel->find_child("result_text1"), winner);
    }
    // Done outside the panel's block, so the way back appears even without a result panel.
    if (engine::Object* back = scene().find("g_returnmenu"))
        if (auto* r = back->get_component<shell::c_ui_returnmenu>()) r->f_show_returnbutton();
}

void c_game_12_soccer::F_ui_effect(engine::Object& o) {
    engine::Object& copy = shell::F_ui_effect(o);
    // The copy lies over the original; as a raycast target it could take touches meant for what is
    // beneath it.
    for (auto* g : copy.get_components_in_children<engine::ui::Graphic>(true))
        g->raycast_target = false;
}

void c_game_12_soccer::F_sound(std::string_view name) {
    shell::play_source_list(aus, in_wave, shell::wav(*this, name));
}

void c_game_12_soccer::F_particle(std::string_view name, glm::vec3 position, float scale) {
    shell::spawn_effect(scene(), name, position, scale);
}

}  // namespace games::table_soccer
