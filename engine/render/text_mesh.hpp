#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/color_target.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/painter.hpp"

namespace engine {

/// Text in the world: lines in the object's x-y plane facing -z, placed around the object's
/// origin by the anchor (UpperLeft puts the origin at the text's top left). Drawn blended with
/// the transparent objects.
struct TextMesh : Behaviour<TextMesh>, ColorTarget {
    std::string text;
    /// World height of a line.
    float character_size = 0.5f;
    glm::vec4 color{1};
    glm::vec4 target_color() const override { return color; }
    void set_target_color(glm::vec4 c) override { color = c; }
    TextAlign anchor = TextAlign::MiddleCenter;
    float line_spacing = 1;
};

}  // namespace engine
