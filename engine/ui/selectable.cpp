/*
 * Keeps the pressed state of a widget and the single selection of its scene. Pointer events change
 * a press count, from which current_tint picks the colour, with the disabled tint taking
 * precedence. The selection lives in a scene extension, and both select and clear_selection
 * replace it before calling handlers, so a handler that asks already sees the new state.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"

namespace engine::ui {

bool Selectable::is_interactable() const {
    if (!interactable || !is_active_and_enabled()) return false;
    // The walk starts at the widget's own object; a disabled group is ignored.
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* g = o->get_component<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

glm::vec4 Selectable::current_tint() const {
    if (!is_interactable()) return disabled_tint;
    return is_pressed() ? pressed_tint : glm::vec4(1);
}

Graphic* Selectable::tinted_graphic() const {
    if (Graphic* g = target_graphic.get(object())) return g;
    return object().get_component<Graphic>();
}

void Selectable::select() {
    Selection& s = scene().extension<Selection>();
    Selectable* old = s.selected.get();
    if (old == this) return;
    s.selected = Ref<Selectable>(this);
    if (old) scene().guard(*old, "on_deselect", [&] { old->on_deselect(); });
    scene().guard(*this, "on_select", [&] { on_select(); });
}

bool Selectable::is_selected() const {
    auto* s = scene().find_extension<Selection>();
    return s && s->selected.get() == this;
}

void Selectable::on_pointer_down(const PointerEvent& e) {
    // A count, not a flag: with two fingers down, lifting one leaves the widget pressed.
    if (e.button == 0 && is_interactable()) ++presses_;
}

void Selectable::on_pointer_up(const PointerEvent& e) {
    // on_disable resets the count, so an up that arrives afterwards must not take it below zero.
    if (e.button == 0 && presses_ > 0) --presses_;
}

void clear_selection(Scene& scene) {
    auto* s = scene.find_extension<Selection>();
    if (!s) return;
    Selectable* old = s->selected.get();
    s->selected = nullptr;
    if (old) scene.guard(*old, "on_deselect", [&] { old->on_deselect(); });
}

Selectable* selected_widget(Scene& scene) {
    auto* s = scene.find_extension<Selection>();
    return s ? s->selected.get() : nullptr;
}

}  // namespace engine::ui
