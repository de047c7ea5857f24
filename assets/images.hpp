#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/painter.hpp"

namespace engine {
class Font;
}

namespace assets {

// Pictures drawn by code. Colours are linear 0..1 RGBA; edges are anti-aliased.

/// One colour everywhere.
engine::Image solid_image(glm::ivec2 size, glm::vec4 color);
/// A rectangle with rounded corners on a clear background, with an optional border inside it.
engine::Image rounded_rect_image(glm::ivec2 size, float corner_radius, glm::vec4 fill,
                                 float border = 0, glm::vec4 border_color = glm::vec4(0));
/// A filled circle (ring_width 0) or a ring on a clear background.
engine::Image circle_image(int diameter, glm::vec4 color, float ring_width = 0);
/// A line of text (or several, split at "\n") drawn with the font on a background, with a
/// margin around it.
engine::Image text_label_image(const engine::Font& font, std::string_view utf8, float line_height,
                               glm::vec4 color, glm::vec4 background = glm::vec4(0),
                               int margin = 4);

/// A sprite named after the last part of its path ("texture/ui/o" is named "o").
std::shared_ptr<const engine::Sprite> make_sprite(std::string_view path, engine::Image image);

}  // namespace assets
