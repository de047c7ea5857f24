/*
 * Builds ready-made widgets as small object trees: each builder creates a named child, gives it a
 * rectangle, adds graphics and child rectangles, then puts the behaviour component on the widget's
 * own object and points it at the parts it drives. The larger builders are composed from the small
 * ones, so placement goes through add_rect or add_filling_rect. Nothing is remembered between
 * calls; the returned reference is the caller's way to adjust the result.
 */
#include "engine/ui/builders.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace engine::ui {

namespace {

Object& child_of(Object& parent, std::string name) {
    return parent.scene().create(std::move(name), &parent);
}

constexpr glm::vec4 kTrack{0.85f, 0.85f, 0.85f, 1};
constexpr glm::vec4 kInk{0.1f, 0.1f, 0.1f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kCheckInk{0.1f, 0.55f, 0.25f, 1};

}  // namespace

Canvas& add_canvas(Scene& scene, std::string name, glm::vec2 reference, float match) {
    Object& root = scene.create(std::move(name));
    root.add_component<RectTransform>();
    Canvas& c = root.add_component<Canvas>();
    c.reference_resolution = reference;
    c.match_width_or_height = match;
    return c;
}

RectTransform& add_rect(Object& parent, std::string name, Place place) {
    RectTransform& r = child_of(parent, std::move(name)).add_component<RectTransform>();
    // Both anchors land on one point, so the size stays fixed when the parent resizes, unlike
    // add_filling_rect, whose rectangle follows it.
    r.anchor_at(place.anchor, place.position, place.size);
    return r;
}

RectTransform& add_filling_rect(Object& parent, std::string name, glm::vec4 margins) {
    RectTransform& r = child_of(parent, std::move(name)).add_component<RectTransform>();
    r.stretch({0, 0}, {1, 1}, margins);
    return r;
}

Image& add_image(Object& parent, std::string name, Place place, glm::vec4 color) {
    Image& im = add_rect(parent, std::move(name), place).object().add_component<Image>();
    im.color = color;
    return im;
}

Image& add_picture(Object& parent, std::string name, Place place, std::string_view sprite,
                   glm::vec4 color, bool catches_pointer) {
    Image& im = add_image(parent, std::move(name), place, color);
    // The result is not checked: with no sprite under the path, the new image stays a plain
    // rectangle of its colour.
    im.set_sprite(sprite);
    // Graphics stop pointers by default, so decoration has to switch that off explicitly.
    im.raycast_target = catches_pointer;
    return im;
}

Text& add_text(Object& parent, std::string name, std::string text, Place place, float font_size,
               TextAlign align) {
    Text& t =
        add_rect(parent, std::move(name), place).object().add_component<Text>(std::move(text));
    t.font_size = font_size;
    t.alignment = align;
    t.color = kInk;
    return t;
}

namespace {
Text& add_filling_text(Object& parent, std::string name, std::string text, float size,
                       TextAlign align, glm::vec4 margins = glm::vec4(0)) {
    Text& t = add_filling_rect(parent, std::move(name), margins)
                  .object()
                  .add_component<Text>(std::move(text));
    t.font_size = size;
    t.alignment = align;
    t.color = kInk;
    return t;
}
}  // namespace

Button& add_button(Object& parent, std::string name, std::string label, Place place) {
    Object& o = add_image(parent, std::move(name), place).object();
    // The label scales with the button: a height of 40 gives a font size of 24. Text and Image are
    // passive components, so a pointer that hits either is passed up to the object carrying the
    // Button.
    add_filling_text(o, "Text", std::move(label), place.size.y * 0.6f, TextAlign::MiddleCenter);
    return o.add_component<Button>();
}

Toggle& add_toggle(Object& parent, std::string name, std::string label, Place place, bool on) {
    Object& o = add_rect(parent, std::move(name), place).object();
    // All parts derive from the height. At 40 the box is 40 square and, with its centred pivot
    // placed 20 from the left edge, spans 0 to 40; the check mark is 32, and the label starts at
    // 48, leaving a gap of 8.
    float box = place.size.y;
    // The usual check box: a white box with a frame, and a check mark in it when on.
    Image& background = add_image(o, "Background", {{0, 0.5f}, {box / 2, 0}, {box, box}}, kWhite);
    background.set_sprite(kCheckBoxSprite);
    Image& check = add_image(background.object(), "Checkmark",
                             {{0.5f, 0.5f}, {0, 0}, {box * 0.8f, box * 0.8f}}, kCheckInk);
    check.set_sprite(kCheckMarkSprite);
    // The label takes presses too, as players expect of a check box's caption.
    add_filling_text(o, "Label", std::move(label), box * 0.6f, TextAlign::MiddleLeft,
                     {box * 1.2f, 0, 0, 0})
        .raycast_target = true;
    Toggle& t = o.add_component<Toggle>();
    // The parts are assigned before set_is_on, so the check mark is already known when the initial
    // state is applied.
    t.target_graphic = &background;
    t.graphic = &check;
    t.set_is_on(on);
    return t;
}

InputField& add_input_field(Object& parent, std::string name, std::string placeholder,
                            Place place) {
    Object& o = add_image(parent, std::move(name), place).object();
    float size = place.size.y * 0.6f;
    glm::vec4 inset{8, 0, 8, 0};
    // The hint and the typed text share size, alignment and inset, so typing starts exactly where
    // the hint stood.
    Text& hint = add_filling_text(o, "Placeholder", std::move(placeholder), size,
                                  TextAlign::MiddleLeft, inset);
    hint.color.w = 0.5f;
    Text& shown = add_filling_text(o, "Text", "", size, TextAlign::MiddleLeft, inset);
    InputField& f = o.add_component<InputField>();
    // These references are found again by name path after a clone, so the two children need
    // distinct names.
    f.placeholder = &hint;
    f.text_component = &shown;
    return f;
}

Scrollbar& add_scrollbar(Object& parent, std::string name, Place place,
                         Scrollbar::Direction direction) {
    Object& o = add_image(parent, std::move(name), place, kTrack).object();
    Image& handle = add_image(o, "Handle", {}, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    RectTransform& h = *handle.object().get_component<RectTransform>();
    // With a zero size_delta the handle is exactly the span between its anchors. add_image left
    // both at the centre, so it has no extent until they are moved apart.
    h.size_delta = {0, 0};
    h.set_anchored_position({0, 0});
    Scrollbar& s = o.add_component<Scrollbar>();
    s.direction = direction;
    s.handle = &h;
    s.set_value_without_notify(0);
    return s;
}

ScrollRect& add_scroll_list(Object& parent, std::string name, Place place, float content_height) {
    Object& o = add_image(parent, std::move(name), place, kTrack).object();
    RectTransform& view = add_filling_rect(o, "Viewport");
    view.object().add_component<RectMask>();
    // Fully transparent, yet still a raycast target, so a pointer between rows can hit the
    // viewport and be passed up to the ScrollRect.
    view.object().add_component<Image>().color = glm::vec4(1, 1, 1, 0);
    RectTransform& content = add_rect(view.object(), "Content");
    // Anchors along the viewport's top edge make the width follow the viewport while the height
    // stays fixed. The top pivot makes extra height grow downward: 400 units of content in a
    // viewport of 300 leave 100 below the edge at the start.
    content.anchor_min = {0, 1};
    content.anchor_max = {1, 1};
    content.pivot = {0.5f, 1};
    content.size_delta = {0, content_height};
    content.set_anchored_position({0, 0});
    ScrollRect& s = o.add_component<ScrollRect>();
    // The content must stay a direct child of the viewport, because ScrollRect takes the content's
    // parent as the area to scroll within.
    s.content = &content;
    return s;
}

}  // namespace engine::ui
