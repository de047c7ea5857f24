#pragma once
#include <glm/glm.hpp>

namespace engine {

/// Something with a colour that clips can animate: renderers and interface widgets implement
/// it on their components. Alpha is the fourth channel and may leave [0, 1].
struct ColorTarget {
    virtual ~ColorTarget() = default;
    virtual glm::vec4 target_color() const = 0;
    virtual void set_target_color(glm::vec4 c) = 0;
};

}  // namespace engine
