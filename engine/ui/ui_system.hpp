#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/camera.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/pointer_event.hpp"

namespace engine::ui {

/// Finds the 3D object a ray from the main camera hits first, or nullptr (the physics world
/// supplies it).
using WorldPicker = std::function<Object*(Scene&, const Ray&)>;

/// The interface's system: turns the frame's mouse buttons and touches into pointer events on
/// the topmost widget under them (or, for the left button and fingers, on the 3D object under
/// them when no widget is there), and draws the canvases as a screen layer.
class UiSystem : public System, public ScreenLayer {
  public:
    /// How far (in pixels) a held pointer moves before it drags.
    float drag_threshold = 10;

    /// The hook for pointer events on 3D objects; without one they get none.
    void set_world_picker(WorldPicker picker) { picker_ = std::move(picker); }

    /// The topmost widget whose graphic catches pointers at a screen point, or nullptr.
    Object* widget_at(Scene& scene, glm::vec2 point) const;
    /// The number of pointers held now (mouse buttons and fingers).
    std::size_t held_pointers() const { return pointers_.size(); }

    void early(Scene& scene) override;
    void scene_unloading(Scene&) override { pointers_.clear(); }
    void draw(Scene& scene, Painter& painter) override;

  private:
    struct Pointer {
        int id = 0;
        int button = 0;
        glm::vec2 press{0};
        glm::vec2 last{0};
        Ref<Object> pressed;
        Ref<Object> drag_target;
        bool world = false;
        bool dragging = false;
        bool click_eligible = true;
    };
    /// What lies under a point: the press target and the hit object, widget or 3D.
    struct Target {
        Object* receiver = nullptr;
        Object* hit = nullptr;
        bool world = false;
    };

    bool covered(const Scene& scene) const;
    /// Whether a shown Modal panel takes the pointers this frame.
    bool modal_shown(const Scene& scene) const;
    void handle_mouse(Scene& scene);
    void handle_touches(Scene& scene);
    void press(Scene& scene, int id, int button, glm::vec2 at);
    void move(Pointer& p, glm::vec2 at);
    void release(Scene& scene, int id, glm::vec2 at, bool cancelled);

    Target target_at(Scene& scene, glm::vec2 point, int button);
    /// The topmost widget under the point; while a modal panel is shown, only its own count.
    const UiNode* widget_hit(Scene& scene, glm::vec2 point);
    Object* pick_world(Scene& scene, glm::vec2 point) const;
    const std::vector<UiNode>& nodes(Scene& scene);
    PointerEvent event_of(const Pointer& p, glm::vec2 at, Object* hit) const;

    WorldPicker picker_;
    std::map<int, Pointer> pointers_;
    std::optional<std::vector<UiNode>> nodes_;
    bool modal_ = false;
};

/// The topmost node whose graphic catches pointers at the point, in a drawing-order list.
const UiNode* hit_node(const std::vector<UiNode>& nodes, glm::vec2 point);
/// The object a pointer that hits `hit` goes to: the nearest one upward with a component that
/// is not the interface's own layout or drawing.
Object* pointer_receiver(Object& hit);
/// The nearest object upward with an enabled drag handler, or nullptr.
Object* drag_receiver(Object& hit);

}  // namespace engine::ui
