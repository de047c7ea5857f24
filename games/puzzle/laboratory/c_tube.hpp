#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"

namespace engine {
class Object;
namespace ui {
class Image;
}
}  // namespace engine

namespace games::laboratory {

/// Ball values: 0 an empty slot, 1 red, 2 blue, 3 green.
inline constexpr int kSlots = 5;
inline constexpr int kColours = 4;
using Slots = std::array<int, kSlots>;

/// One test tube of a panel: five slots filled from slot 0 (the bottom) upward without gaps,
/// the ball and ring pictures under its child "axis", and whether it stands upside down.
class c_tube {
  public:
    /// The ball pictures "ball0".."ball4" under "axis".
    std::array<engine::Ref<engine::ui::Image>, kSlots> im_balls;
    /// The selection rings "ball_e0".."ball_e4" under "axis".
    std::array<engine::Ref<engine::ui::Image>, kSlots> im_ball_es;
    /// The balls of the current selection, bottom first.
    std::vector<engine::Ref<engine::ui::Image>> im_selected_balls;
    /// Picture colour by value: clear, red, blue, green.
    std::array<glm::vec4, kColours> c_balls{
        {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}}};
    /// Ring colour by value.
    std::array<glm::vec4, kColours> c_ball_es{
        {{0, 0, 0, 0}, {1, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 1, 1}, {0.2f, 1, 0.2f, 1}}};
    /// The value in each slot.
    Slots in_balls{};
    /// The tube stands upside down.
    bool bo_rotate = false;
    /// The tube object "tube0".."tube2" and its child "axis".
    engine::Ref<engine::Object> t_root;
    engine::Ref<engine::Object> t_axis;
    /// The world rotation (Euler degrees) of "axis" when the tube was built.
    glm::vec3 v_axis{0};

    /// Takes the tube object: finds "axis", its balls and rings, and records v_axis. False
    /// (nothing taken) when a part is missing.
    bool F_set(engine::Object& root);
    /// Upright again, both rotations back to zero, the start content, pictures refilled.
    void F_reset(const Slots& start);
    /// The pictures show the values; the rings are cleared and the selection with them.
    void F_fill();
    /// The balls' order reverses and they fall to the new bottom: the values read from slot 4
    /// down to slot 0, empty ones dropped, packed from slot 0 upward.
    void F_reverse();
    /// The ball in slot n and every ball above it show their rings and form the selection.
    void F_select(int n);
    /// The tube's angle about z, in [0, 360).
    float angle() const;
    /// The values as one string of digits, slot 0 first.
    std::string digits() const;
};

/// The values packed from slot 0 upward in their order, empty ones dropped.
Slots packed(const Slots& values);

}  // namespace games::laboratory
