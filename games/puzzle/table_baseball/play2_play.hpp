#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class AudioSource;
class Object;
struct Collider;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace games::table_baseball {

struct batter_data;
struct text_print;

/// Table baseball's controller on the main camera. Player 1 bats in the top halves, player 2
/// (or the computer) in the bottom halves; the batting side swings by pulling and letting go on
/// its half of the screen, the other side pitches the same way. Trigger zones on the field, the
/// bat trigger and the pitch clock raise the rule operations below.
class play2_play : public engine::Behaviour<play2_play> {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::ui::Text>;
    using ImageRef = engine::Ref<engine::ui::Image>;

    /// A pointer id for the left mouse button, apart from every touch id.
    static constexpr int kMouse = -1;
    /// The pitch clock, seconds of scaled time.
    static constexpr float kPitchClock = 10;
    /// Frames of play between the decision and the freeze.
    static constexpr int kEndFrames = 100;

    // Scene references, set by the scene.
    std::array<ObjectRef, 4> crews;
    std::array<ObjectRef, 4> runners;
    /// Count lamps on each half: strikes 1-2, balls 1-3, outs 1-2.
    struct Lamps {
        std::array<ImageRef, 2> strike;
        std::array<ImageRef, 3> ball;
        std::array<ImageRef, 2> out;
    };
    Lamps r1, r2;
    TextRef t_score1, t_score2;
    ObjectRef texts;
    ObjectRef batter_data_;
    ObjectRef maincam;
    TextRef t_time;
    TextRef t_turn1, t_turn2;
    ObjectRef t_batter;
    ObjectRef bat_rot_;
    ImageRef image1p, image2p;
    /// Sprite paths of the two result pictures.
    std::string win, lose;
    ObjectRef stadium1, stadium2;
    engine::Ref<engine::AudioSource> a_hit, a_wow, a_oh;
    TextRef t_1pscore;
    float half = 360;
    ObjectRef ball_source, ball, ball_shadow;
    float attacky1 = 0, deffeny1 = 0, deffenx1 = 0;
    bool mouset = false;
    /// 1 against the computer, 2 two players.
    int gametype = 2;
    int team1 = 0, team2 = 0;
    int batternumber1p = 1, batternumber2p = 1;
    ObjectRef batter;
    bool p1turn = true;
    float swingpower = 0, swingv = 0;
    ObjectRef batterroot_, Bat_coll_p, Bat_p, Batterroot_p, batterroot, bat;
    bool deffentouch = false;
    ObjectRef bat_coll_, bat_coll;
    bool bathit = false;
    int c_strike = 0, c_ball = 0, c_out = 0;
    engine::Ref<text_print> c_text;
    engine::Ref<text_print> c_batter_text;
    engine::Ref<batter_data> c_batter_data;
    bool batterright = true;
    bool batswing = false;
    float time_n = kPitchClock, time_n_reset = kPitchClock;
    /// Bases: first, second, third occupied.
    std::array<int, 4> runner{0, 0, 0, 0};
    int batternumber = 1;
    ObjectRef bat_rot;
    int score1p = 0, score2p = 0;
    std::vector<ObjectRef> l_runner;
    /// +0.5 a half inning: x.5 a top half, whole a bottom half.
    float turn = 0;
    bool gameend = false;
    int gameendtime = kEndFrames;
    /// The frozen end state.
    bool lastbutton = false;
    float ai_r = 0;
    float h = 720, w = 1280;
    bool ai_batter_ready = false;
    int i_1pscore = 0;
    int game_win = 0;
    int i_lastturn = 3;

    void start() override;
    void update() override;

    // --- Rules.
    void f_strike(bool from_foul = false);
    void f_ball();
    void f_foul();
    void f_4ball();
    /// 1 a strike-out, 2 any other out.
    void f_out(int n);
    /// An n-base hit, n 1..3.
    void f_anta(int n);
    void f_homerun();
    void f_caloldball();
    void f_reset();
    void f_reset_count(bool o);
    void f_score(bool homerun);
    void f_1pscore(int v);
    void showrunner();
    void changeupdown();
    void f_turn();
    void game_finish(int n);
    void f_gameend();

    // --- Play.
    void touchbegan(glm::vec2 v, int id);
    void touchmove(glm::vec2 v, int id);
    void touchend(glm::vec2 v, int id);
    void touchbegan_deff(glm::vec2 v);
    void touchmove_deff(glm::vec2 v);
    void touchend_deff(glm::vec2 v);
    void touchbegan_att(glm::vec2 v);
    void touchmove_att(glm::vec2 v);
    void touchend_att(glm::vec2 v);
    void ai();
    void newball();
    void newbatter();
    engine::Object* f_scale_byobjects(engine::Object& t);
    void f_bathit();
    /// Whether a collider entering a zone or the bat is the live ball of a game still in play;
    /// a ball already replaced lives on until the frame's end and is not.
    bool f_is_live_ball(const engine::Collider& other) const;

    /// The effect "particle/" + nm at pos, turned by rot (degrees), at scale scl.
    engine::Object* F_particle(std::string_view nm, glm::vec3 pos, glm::vec3 rot, float scl);

  private:
    /// The pointer that began a pull on each half in this pitch (0 lower, 1 upper).
    std::array<std::optional<int>, 2> pull_{};

    void read_developer_keys();
    void run_pitch_clock();
    void read_touches();
    void read_mouse();
    void watch_ball();
    /// Lower half 0, upper half 1.
    int half_of(glm::vec2 v) const { return v.y < half ? 0 : 1; }
    /// Whether this half pitches (else it swings), or nullopt when it takes no part.
    std::optional<bool> half_pitches(int side) const;
    void next_batter();
    void set_lamp(const ImageRef& lamp, bool on);
    void show_counts();
    std::string score_line() const;
    void cheer(bool sound);
    void place_rig(engine::Object& figure, bool right);
    engine::Object* copy_of(const engine::Object& original, glm::vec3 at, glm::quat rot);
    engine::Object* root_object(std::string_view name) const;
};

}  // namespace games::table_baseball
