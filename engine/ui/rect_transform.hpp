#pragma once
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/passive.hpp"

namespace engine::ui {

/// The rectangle of an interface object inside its parent's rectangle, in canvas units.
/// The anchors are fractions of the parent's rectangle; with equal anchors the object keeps its
/// size (size_delta), with different ones it stretches and size_delta is added to the span.
/// The anchored position (the pivot's offset from the anchors' reference point) is the
/// object's local position x and y, so moving the transform moves the rectangle; rotation and
/// scale are the transform's local rotation and scale, about the pivot.
struct RectTransform : Behaviour<RectTransform>, PassiveComponent {
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    /// The point of the rectangle that the position places and that it turns about (0..1).
    glm::vec2 pivot{0.5f};
    glm::vec2 size_delta{100, 100};

    glm::vec2 anchored_position() const;
    void set_anchored_position(glm::vec2 p);
    /// Both anchors at one point of the parent, with a fixed size.
    void anchor_at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    /// Stretched between two anchors with margins in canvas units (left, bottom, right, top).
    void stretch(glm::vec2 min, glm::vec2 max, glm::vec4 margins = glm::vec4(0));

    /// The rectangle's size in canvas units, given its parent's current size.
    glm::vec2 size() const;
    /// The four corners on the screen, in pixels: bottom left, bottom right, top right, top
    /// left; all zero when the object is not under a canvas.
    std::array<glm::vec2, 4> screen_corners() const;
    /// Whether a screen point lies inside the rectangle, rotation and scale included.
    bool contains_screen_point(glm::vec2 point) const;
    /// A screen point in the rectangle's own space (origin at the pivot), or nothing when the
    /// rectangle is flat on the screen or not under a canvas.
    std::optional<glm::vec2> screen_to_local(glm::vec2 point) const;
    /// The pivot's screen position.
    glm::vec2 screen_position() const;
    /// Moves the object so that its pivot lands on a screen point.
    void set_screen_position(glm::vec2 point);
};

}  // namespace engine::ui
