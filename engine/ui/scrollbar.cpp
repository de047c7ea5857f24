/*
 * Converts between a value and the handle's place on the bar, in both directions. A press or drag
 * goes through follow_pointer to set_value, which clamps, places the handle and then notifies;
 * set_value_without_notify stops before the handlers, which lets an owner update the bar without
 * an echo.
 */
#include "engine/ui/scrollbar.hpp"

#include <algorithm>

#include "engine/core/device.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

Scrollbar::Scrollbar(const Scrollbar& o)
    : Cloneable<Scrollbar, Selectable>(o),
      direction(o.direction),
      handle(o.handle.relocated(o.object())),
      on_value_changed(o.on_value_changed),
      value_(o.value_),
      size_(o.size_) {}

void Scrollbar::set_value_without_notify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    place_handle();
}

void Scrollbar::set_value(float v) {
    float before = value_;
    set_value_without_notify(v);
    // Compared after clamping, so dragging on past an end calls no handlers.
    if (value_ == before) return;
    float now = value_;
    scene().guard(*this, "on_value_changed", [&] { on_value_changed.invoke(now); });
}

void Scrollbar::set_size(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    place_handle();
}

void Scrollbar::place_handle() {
    RectTransform* h = handle.get(object());
    if (!h) return;
    // The handle's near edge moves only over the part it does not fill: value 0.5 and size 0.2
    // give anchors 0.4 and 0.6.
    float start = (reversed() ? 1 - value_ : value_) * (1 - size_);
    int axis = horizontal() ? 0 : 1;
    h->anchor_min[axis] = start;
    h->anchor_max[axis] = start + size_;
    h->anchor_min[1 - axis] = 0;
    h->anchor_max[1 - axis] = 1;
}

void Scrollbar::follow_pointer(glm::vec2 screen_point) {
    auto node = node_of(object(), device().screen_size());
    if (!node) return;
    auto local = screen_to_local(*node, screen_point);
    if (!local) return;
    int axis = horizontal() ? 0 : 1;
    float length = node->max[axis] - node->min[axis];
    if (length <= 0) return;
    float along = ((*local)[axis] - node->min[axis]) / length;
    float travel = 1 - size_;
    // Inverts place_handle for the handle's middle: at 0.7 along with size 0.2, (0.7 - 0.1) / 0.8
    // = 0.75. A handle filling the bar has no travel, which would divide by zero.
    float v = travel > 0 ? (along - size_ / 2) / travel : 0;
    set_value(reversed() ? 1 - v : v);
}

void Scrollbar::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (e.button == 0 && is_interactable()) follow_pointer(e.position);
}

void Scrollbar::on_drag(const PointerEvent& e) {
    if (e.button == 0 && is_interactable()) follow_pointer(e.position);
}

}  // namespace engine::ui
