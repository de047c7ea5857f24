/*
 * Keeps an on/off state and mirrors it by enabling or disabling the graphic, on start and after
 * each change.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/pointer_event.hpp"

namespace engine::ui {

Toggle::Toggle(const Toggle& o)
    : Cloneable<Toggle, Selectable>(o),
      graphic(o.graphic.relocated(o.object())),
      on_value_changed(o.on_value_changed),
      on_(o.on_) {}

void Toggle::set_is_on(bool on) {
    on_ = on;
    show_state();
}

void Toggle::show_state() {
    if (Graphic* g = graphic.get(object())) g->set_enabled(on_);
}

void Toggle::on_pointer_click(const PointerEvent& e) {
    if (e.button != 0 || !is_interactable()) return;
    set_is_on(!on_);
    // The state and the graphic are already updated here, so handlers that read is_on() see the
    // new value.
    scene().guard(*this, "on_value_changed", [&] { on_value_changed.invoke(on_); });
}

}  // namespace engine::ui
