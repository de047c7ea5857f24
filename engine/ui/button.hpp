#pragma once
#include "engine/ui/cloneable.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A button: a click (down and up on it with the left button or a finger) calls its handlers
/// while it is interactable.
class Button : public Cloneable<Button, Selectable> {
  public:
    /// Bind with add(handler), add_bound(handler, value) or add(component, &T::method, value).
    UiEvent<> on_click;

    /// Clicks it from code, as a player would (nothing while it is not interactable).
    void press();
    void on_pointer_click(const PointerEvent& e) override;
};

}  // namespace engine::ui
