/*
 * Scales the font by the rectangle's size on the screen and hands the text, its corners and its
 * style to the painter.
 */
#include "engine/ui/text.hpp"

#include "engine/ui/layout.hpp"

namespace engine::ui {

void Text::paint(Painter& painter, const UiNode& node, glm::vec4 tint) const {
    if (text.empty()) return;
    auto c = screen_corners(node);
    // The line height follows the rectangle's vertical scale on the screen.
    float height = node.max.y - node.min.y;
    // A rectangle 40 units high that covers 80 pixels gives 2, so font size 24 becomes 48. A
    // rectangle without height takes the scale from the node's transform instead.
    float scale =
        height > 0 ? glm::length(c[3] - c[0]) / height : glm::length(glm::vec2(node.to_screen[1]));
    if (scale <= 0) return;
    TextStyle style;
    style.size = font_size * scale;
    style.color = color * tint;
    style.align = alignment;
    style.wrap = wrap;
    style.line_spacing = line_spacing;
    const glm::vec2 corners[4] = {c[0], c[1], c[2], c[3]};
    painter.text(text, corners, style);
}

}  // namespace engine::ui
