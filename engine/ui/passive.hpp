#pragma once

namespace engine::ui {

/// Marks the interface's own layout and drawing components. A pointer that hits a widget goes
/// to the nearest object, from the hit one upward, that carries any other component.
class PassiveComponent {
  public:
    virtual ~PassiveComponent() = default;
};

}  // namespace engine::ui
