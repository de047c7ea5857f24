#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/color_target.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/painter.hpp"

namespace engine {

/// A sprite in the world: a picture in the object's x-y plane, centred on it, facing -z (the
/// default camera), one world unit per pixels_per_unit pixels. Drawn blended with the
/// transparent objects.
struct SpriteRenderer : Behaviour<SpriteRenderer>, ColorTarget {
    std::shared_ptr<const Sprite> sprite;
    glm::vec4 color{1};
    glm::vec4 target_color() const override { return color; }
    void set_target_color(glm::vec4 c) override { color = c; }
    float pixels_per_unit = 100;
    bool flip_x = false;
    bool flip_y = false;
    /// Among sprites at the same distance, higher orders draw on top.
    int sorting_order = 0;
};

}  // namespace engine
