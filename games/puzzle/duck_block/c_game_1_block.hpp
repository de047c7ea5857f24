#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace shell {
struct c_text;
struct c_ui_back;
}  // namespace shell

namespace games::duck_block {

/// Duck block's controller on the main camera, beside the game camera: the players pass the
/// device, each touching a block of the tower and holding while the power swings; the release
/// twists the block at random and pushes it away from the camera as hard as the power, and the
/// tower settles while the time bar runs down. Whoever is on turn when the duck drops below
/// the pedestal's top loses.
class c_game_1_block : public engine::Behaviour<c_game_1_block> {
  public:
    /// The push at full power, along the world's forward axis.
    static constexpr float kPushForce = 160000;
    /// The power's step per frame, and the settling time's.
    static constexpr float kPowerStep = 0.02f;
    static constexpr float kTimeStep = 0.005f;
    /// The message's fade per frame.
    static constexpr float kFadeStep = 0.015f;
    /// Where the defeat's effect shows: below the pedestal.
    static constexpr glm::vec3 kDefeatEffectAt{-600, -120, -300};

    /// A block is held and the power swings.
    bool bo_touch = false;
    engine::Ref<engine::ui::Text> te_info;
    /// "selectblock", "time" (the tower settles) or "death" (the duck has fallen).
    std::string phase = "selectblock";
    /// Turns finished.
    int in_next = 0;
    /// The bars "im_time" and "im_power", shown by their local x scale.
    engine::Ref<engine::Object> g_time;
    engine::Ref<engine::Object> g_power;
    float fl_power = 0;
    float fl_power_add = kPowerStep;
    /// The settling time left, from 1.
    float fl_time = 1;
    /// What the last press found: the held block, later the block shot this turn.
    engine::Ref<engine::Object> g_touched;
    engine::Ref<engine::Object> g_duck;
    /// Next sound source 0..2.
    int in_wave = 0;
    /// The back dialog; presses wait while it is open.
    engine::Ref<shell::c_ui_back> c_back;

    void start() override;
    void update() override;

    /// A block, as the players may touch it: an object carrying c_game_1_block_each and a
    /// rigid body.
    static bool is_block(const engine::Object* o);

    void f_set_info();
    void f_pan_start(glm::vec2 v);
    void f_pan_end(glm::vec2 v);
    engine::Object* f_raycast(glm::vec2 v);
    void f_shoot();
    void f_next();
    void f_end();
    /// "wav/" + name on "as0", "as1", "as2" in turn.
    void f_sound(std::string_view name);
    void f_particle(std::string_view name, glm::vec3 position, float scale);
    std::string f_text(std::string_view key) const;

  private:
    void fade_info();
    void read_pointer();
    void swing_power();
    void run_settling();
    static void set_bar(engine::Object* bar, float x);
    static void paint(engine::Object* block, glm::vec4 colour);
};

}  // namespace games::duck_block
