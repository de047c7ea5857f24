/*
 * Runs the click handlers through the scene's guard while the button is interactable, for button 0
 * or a call from code.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/pointer_event.hpp"

namespace engine::ui {

void Button::press() {
    if (!is_interactable()) return;
    scene().guard(*this, "on_click", [&] { on_click.invoke(); });
}

void Button::on_pointer_click(const PointerEvent& e) {
    if (e.button == 0) press();
}

}  // namespace engine::ui
