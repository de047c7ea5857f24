#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
struct PointerEvent;
}  // namespace engine

namespace shell {
struct c_text;
}

namespace games::table_soccer {

/// Table soccer's controller on "Canvas": two players, side 0 on the lower half of the screen
/// and side 1 on the upper, each press one of their three rods by its handle and drag it (up
/// and down slides it, sideways turns it). A ball past a goal line scores; five goals win.
class c_game_12_soccer : public engine::Behaviour<c_game_12_soccer> {
  public:
    /// Goals that win the match.
    static constexpr int kWinGoals = 5;
    /// The ball's x beyond which a side scores (side 0 at +x), and the height below which it
    /// has left the table.
    static constexpr float kGoalLine = 145;
    static constexpr float kFallLine = -100;
    /// A rod slides within -kSlide..kSlide of its local z.
    static constexpr float kSlide = 0.45f;
    /// The serve's push along the pivot's forward axis.
    static constexpr float kServeForce = 1500;
    /// The roll a side's rods return to after a goal.
    static constexpr std::array<glm::vec3, 2> kRestRoll{glm::vec3(0), glm::vec3(0, -180, 0)};

    /// The rod each side holds, or none.
    std::array<engine::Ref<engine::Object>, 2> t_stick;
    /// The held rod's local position and Euler angles when its handle was pressed.
    std::array<glm::vec3, 2> v_stick_pos{glm::vec3(0), glm::vec3(0)};
    std::array<glm::vec3, 2> v_stick_rot{glm::vec3(0), glm::vec3(0)};
    /// Where each side's current drag began, in screen pixels.
    std::array<glm::vec2, 2> v_start_point{glm::vec2(0), glm::vec2(0)};
    /// Half the screen height in whole pixels.
    float fl_half = 360;
    /// The drag factor k: 8000 / (screen height x screen width).
    float fl_screen_value = 0;
    engine::Ref<engine::Object> t_ball;
    engine::Ref<engine::Object> t_pivot;
    /// The result panel with "result_text0" and "result_text1".
    engine::Ref<engine::Object> g_result;
    std::array<int, 2> scores{0, 0};
    std::array<engine::Ref<engine::Object>, 2> score_texts;
    /// Next source of aus.
    int in_wave = 0;
    /// "stick0_01".."stick0_03", "stick1_01".."stick1_03".
    std::array<engine::Ref<engine::Object>, 6> t_sticks_all;
    /// The main camera's children "as0", "as1", "as2".
    std::vector<engine::Ref<engine::AudioSource>> aus;
    /// A side has reached five goals (or the developer key ended the match).
    bool bo_end = false;
    /// The pointer (touch id, or the mouse's) that pressed each side's held rod; only it
    /// drives that rod.
    std::array<int, 2> in_pointer{kNoPointer, kNoPointer};
    engine::Ref<shell::c_text> ct;

    void start() override;
    void update() override;

    /// A press on a rod's handle: the rod's side (the sixth character of its name) holds it.
    void F_press_stick(engine::Object& rod);
    /// The handle's binding: holds the rod for the pointer that pressed it, whose drag starts
    /// where it went down.
    void F_press_handle(engine::Object& rod, const engine::PointerEvent& e);
    /// A handle's release: the side lets go, unless another pointer holds it by now.
    void F_up_stick(int side);
    void F_release_handle(int side, const engine::PointerEvent& e);

    void F_pan_start(glm::vec2 v, int side);
    /// Slides and turns the side's held rod after the pointer at v.
    void F_panning(glm::vec2 v, int side);
    /// After a goal (addscore) or a ball off the table (side -1): the scores, the match's end
    /// at five goals, else the rods' rolls reset and the serve.
    void F_show_score(bool addscore, int side);
    /// The winner's result on both texts of the panel, and the way back.
    void F_end(int side);
    /// The ball stopped, then pushed from the pivot turned at random.
    void F_serve();

    /// A copy of o pops over it and removes itself.
    void F_ui_effect(engine::Object& o);
    /// "wav/" + name on aus in turn.
    void F_sound(std::string_view name);
    /// The effect "particle/" + name at position, its scale multiplied by scale.
    void F_particle(std::string_view name, glm::vec3 position, float scale);
    std::string f_text(std::string_view key) const;

  private:
    static constexpr int kNoPointer = 0x7fffffff;
    /// Where each side's pointer was last seen, so that a held rod's turn can go on from the
    /// roll a goal resets it to.
    std::array<glm::vec2, 2> last_point_{glm::vec2(0), glm::vec2(0)};
    void find_scene_objects();
    void follow_pointers();
    void test_goals();
    void show_scores();
    void reset_rolls();
};

/// The side of a rod from its name's sixth character, or -1 for another name.
int side_of(const engine::Object& rod);

}  // namespace games::table_soccer
