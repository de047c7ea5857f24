#pragma once
#include "engine/ui/cloneable.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// An on/off switch. A click flips it and calls its handlers with the new state; setting it
/// from code changes it without calling them.
class Toggle : public Cloneable<Toggle, Selectable> {
  public:
    Toggle() = default;
    Toggle(const Toggle& o);

    /// Shown while the toggle is on (the check mark).
    ChildRef<Graphic> graphic;
    UiEvent<bool> on_value_changed;

    bool is_on() const { return on_; }
    /// Changes the state without calling the handlers.
    void set_is_on(bool on);

    void start() override { show_state(); }
    void on_pointer_click(const PointerEvent& e) override;

  private:
    void show_state();
    bool on_ = true;
};

}  // namespace engine::ui
