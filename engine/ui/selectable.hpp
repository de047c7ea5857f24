#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/child_ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// Base of the widgets a player operates (buttons, toggles, input fields, scroll bars): an
/// interactable flag, a pressed state and a tint of the graphic that shows it.
class Selectable : public Component {
  public:
    bool interactable = true;
    /// The graphic tinted by the state; the first graphic of the own object when unset.
    ChildRef<Graphic> target_graphic;
    glm::vec4 pressed_tint{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabled_tint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, enabled, active, and no canvas group above forbids it.
    bool is_interactable() const;
    /// A pointer went down on it and has not come up yet.
    bool is_pressed() const { return presses_ > 0; }
    /// The tint of its graphic now.
    glm::vec4 current_tint() const;
    /// The graphic the tint applies to, or nullptr.
    Graphic* tinted_graphic() const;

    /// Makes this the scene's selected widget; the previous one is deselected.
    void select();
    bool is_selected() const;
    /// Called when it becomes or stops being the selected widget.
    virtual void on_select() {}
    virtual void on_deselect() {}

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_disable() override { presses_ = 0; }

  protected:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o),
          interactable(o.interactable),
          target_graphic(o.target_graphic.relocated(o.object())),
          pressed_tint(o.pressed_tint),
          disabled_tint(o.disabled_tint) {}

  private:
    int presses_ = 0;
};

/// The scene's selected widget (the focused input field); kept beside the scene's objects.
struct Selection : SceneExtension {
    Ref<Selectable> selected;
};

/// Deselects the scene's selected widget, if any.
void clear_selection(Scene& scene);
/// The scene's selected widget, or nullptr.
Selectable* selected_widget(Scene& scene);

}  // namespace engine::ui
