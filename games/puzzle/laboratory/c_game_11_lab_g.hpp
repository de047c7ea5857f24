#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "games/puzzle/laboratory/c_tube.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace games::laboratory {

class c_game_11_lab;

/// A target or a panel's content: tube 0 slots 0..4, then tube 1, then tube 2.
inline constexpr int kTubes = 3;
inline constexpr int kValues = kTubes * kSlots;
using Content = std::array<int, kValues>;

/// One player's panel (on the panel object "0".."3"): three tubes, an arrow above each, the
/// round's target, the score and the mark; it takes its player's taps, pours and turns.
class c_game_11_lab_g : public engine::Component {
  public:
    /// Degrees a turning tube turns in a second.
    static constexpr float kTurnSpeed = 500;
    /// Seconds (scaled) a pour picture shows.
    static constexpr double kPourSeconds = 0.25;

    /// The mark picture: ready, then o or x after each round.
    engine::Ref<engine::Object> g_player_info;
    /// The target's flash, "group"/"sample"/"sample_uifx".
    engine::Ref<engine::Object> g_uifx;
    /// The tapped ball of the current selection, or none.
    engine::Ref<engine::Object> g_select_ball;
    /// The tube being turned, or none.
    c_tube* c_tube_rotation = nullptr;
    /// The tube of the selection; during a pour picture, the tube poured from.
    c_tube* c_tube_selected = nullptr;
    /// The turning tube's angle about z when its turn began.
    float fl_tube_rotation = 0;
    /// Degrees the tube has turned since its turn began: a turn ends at 180 wherever it began
    /// (an angle read back lies in [0, 360), so start + 180 cannot be passed from 180 up).
    float fl_tube_turned = 0;
    /// Scaled time at which the pour picture was shown; 0 when none is shown.
    double fl_hori_time = 0;
    engine::Ref<engine::ui::Image> im_player_info;
    /// The pour picture being shown.
    engine::Ref<engine::ui::Image> im_hori;
    std::array<c_tube, kTubes> c_tubes;
    /// The mark picture has faded out.
    bool bo_ready = false;
    /// Rounds won.
    int in_score = 0;
    engine::Ref<engine::ui::Text> te_score;
    /// The buttons above the tubes, "group"/"arrow0".."arrow2".
    std::array<engine::Ref<engine::ui::Image>, kTubes> im_arrow;
    /// The round's target.
    Content in_samples{};
    engine::Ref<c_game_11_lab> c_game;

    void start() override;
    void update() override;
    /// A copy re-points its tube fields at its own tubes.
    std::shared_ptr<engine::Component> clone() const override;

    /// A tap on the ball slot picture o ("ball" + slot under "axis" under "tube" + tube).
    void F_press_ball(engine::Object* o);
    /// A tap on the button above tube n: a pour into it, or a turn of it.
    void F_press_arrow(int n);

    /// A new round: tubes upright with their start content; any selection, turn or pour
    /// picture ends.
    void F_reset();
    /// The round's target l: its pictures, the round number and the flash.
    void F_sample(const Content& l, int sample);
    /// The score rises by n and shows.
    void F_score(int n);
    /// Every tube refilled.
    void F_fill();
    /// Every arrow turns (rotate), or shows where the selection may go.
    void F_reset_arrow(bool rotate);
    /// A round won when the panel shows the target (only while a round is played).
    void F_check_sample();
    /// A copy of the flash oo that plays once.
    void F_ui_effect(engine::Object& oo);

    /// The mark picture shows the sprite at full alpha, to fade out again.
    void show_mark(const char* sprite);
    /// The panel's number, its object's name; -1 when the name is none.
    int number() const;
    /// The panel's 15 values.
    Content content() const;

  private:
    void fade_mark();
    void F_turn_step();
    void F_end_turn();
    void F_end_hori();
    void F_pour(int n);
    void F_start_turn(int n);
    bool F_playing() const;
    int index_of(const c_tube* t) const;
};

/// The start content of tube k: two balls of value k + 1.
Slots start_slots(int k);

}  // namespace games::laboratory
