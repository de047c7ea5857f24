#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {
class Scene;
class Object;
}  // namespace engine

namespace engine::ui {

/// Where a new widget goes in its parent: its pivot's offset from one anchor point, and its
/// size, in canvas units.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{160, 40};
};

/// Scene builders for the usual widgets, with the child names games look for ("Text" in a
/// button, "Label" and "Checkmark" in a toggle, "Placeholder" and "Text" in an input field,
/// "Viewport"/"Content" in a scroll list, "Handle" in a scroll bar).
/// A root object "name" with a canvas at the reference resolution.
Canvas& add_canvas(Scene& scene, std::string name = "Canvas", glm::vec2 reference = {1280, 720},
                   float match_width_or_height = 0.5f);
/// An empty child with a rectangle.
RectTransform& add_rect(Object& parent, std::string name, Place place = {});
/// A child that fills its parent (margins: left, bottom, right, top).
RectTransform& add_filling_rect(Object& parent, std::string name, glm::vec4 margins = glm::vec4(0));
Image& add_image(Object& parent, std::string name, Place place, glm::vec4 color = glm::vec4(1));
/// An image showing the sprite at the path; decoration takes no pointer events unless asked,
/// so it never hides a button below it.
Image& add_picture(Object& parent, std::string name, Place place, std::string_view sprite,
                   glm::vec4 color = glm::vec4(1), bool catches_pointer = false);
Text& add_text(Object& parent, std::string name, std::string text, Place place,
               float font_size = 24, TextAlign align = TextAlign::MiddleCenter);
/// An image with a button and a centred child text "Text".
Button& add_button(Object& parent, std::string name, std::string label, Place place);
/// The check box's pictures, which the built-in resources draw.
inline constexpr const char* kCheckBoxSprite = "texture/checkbox";
inline constexpr const char* kCheckMarkSprite = "texture/checkmark";
/// A toggle with children "Background" (its image, the check mark "Checkmark" inside) and
/// "Label": a framed white box that shows a check mark while on.
Toggle& add_toggle(Object& parent, std::string name, std::string label, Place place,
                   bool on = true);
/// An image with an input field and the children "Placeholder" and "Text".
InputField& add_input_field(Object& parent, std::string name, std::string placeholder, Place place);
/// A track image with a scroll bar and its child image "Handle".
Scrollbar& add_scrollbar(Object& parent, std::string name, Place place,
                         Scrollbar::Direction direction = Scrollbar::Direction::LeftToRight);
/// A vertical scroll list "name" with "Viewport" (masked) and "Content" of the given height,
/// its top at the viewport's top; add the list's rows under content().
ScrollRect& add_scroll_list(Object& parent, std::string name, Place place, float content_height);

}  // namespace engine::ui
