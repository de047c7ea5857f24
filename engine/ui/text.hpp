#pragma once
#include <string>

#include "engine/ui/cloneable.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/painter.hpp"

namespace engine::ui {

/// A UTF-8 text laid out in its rectangle; "\n" breaks lines. Labels let pointers through
/// unless raycast_target is set.
class Text : public Cloneable<Text, Graphic> {
  public:
    Text() { raycast_target = false; }
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;
    /// Line height in canvas units.
    float font_size = 24;
    TextAlign alignment = TextAlign::UpperLeft;
    /// Break lines at the rectangle's width.
    bool wrap = true;
    float line_spacing = 1;

    void paint(Painter& painter, const UiNode& node, glm::vec4 tint) const override;
};

}  // namespace engine::ui
