/*
 * Works out how many screen pixels a canvas unit covers and, from that, the canvas size; each
 * fallback to 1 also keeps size_for from dividing by zero.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::scale_for(glm::ivec2 screen) const {
    if (scale_mode == ScaleMode::ConstantPixelSize) return constant_scale > 0 ? constant_scale : 1;
    if (screen.x <= 0 || screen.y <= 0 || reference_resolution.x <= 0 ||
        reference_resolution.y <= 0)
        return 1;
    // Logarithms make opposite ratios cancel: at match 0.5, twice the width (1) and half the
    // height (-1) give 2^0, a scale of 1.
    float by_width = std::log2(static_cast<float>(screen.x) / reference_resolution.x);
    float by_height = std::log2(static_cast<float>(screen.y) / reference_resolution.y);
    float match = std::clamp(match_width_or_height, 0.0f, 1.0f);
    return std::exp2(by_width + (by_height - by_width) * match);
}

glm::vec2 Canvas::size_for(glm::ivec2 screen) const {
    return glm::vec2(screen) / scale_for(screen);
}

}  // namespace engine::ui
