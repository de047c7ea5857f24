#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// Handlers for the pointer events of its object (a piece pressed, a piece released), for
/// scenes that bind them without a component of their own.
struct PointerHandlers : Behaviour<PointerHandlers> {
    UiEvent<const PointerEvent&> on_down;
    UiEvent<const PointerEvent&> on_up;
    UiEvent<const PointerEvent&> on_click;

    void on_pointer_down(const PointerEvent& e) override { on_down.invoke(e); }
    void on_pointer_up(const PointerEvent& e) override { on_up.invoke(e); }
    void on_pointer_click(const PointerEvent& e) override { on_click.invoke(e); }
};

}  // namespace engine::ui
