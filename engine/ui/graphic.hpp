#pragma once
#include <glm/glm.hpp>

#include "engine/anim/color_target.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/passive.hpp"

namespace engine {
class Painter;
}

namespace engine::ui {

struct UiNode;

/// Something the interface draws in an object's rectangle (texts, images).
class Graphic : public Component, public PassiveComponent, public ColorTarget {
  public:
    /// The colour; alpha is not clamped here (the painter clamps when it draws).
    glm::vec4 color{1};
    glm::vec4 target_color() const override { return color; }
    void set_target_color(glm::vec4 c) override { color = c; }
    /// Whether pointers stop at this graphic; a pointer passes through graphics without it.
    bool raycast_target = true;

    /// Draws into the node's rectangle, the colour multiplied by the tint.
    virtual void paint(Painter& painter, const UiNode& node, glm::vec4 tint) const = 0;
};

}  // namespace engine::ui
