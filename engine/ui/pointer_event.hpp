#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace engine {

/// One pointer (a mouse button or a finger) as the interface and 3D objects see it.
struct PointerEvent {
    /// Touches keep their touch id (0 and up); mouse buttons are -1 (left), -2 (right), -3.
    int pointer_id = -1;
    /// Where the pointer is now, in screen pixels with the origin at the bottom left.
    glm::vec2 position{0};
    /// Where it went down.
    glm::vec2 press_position{0};
    /// How far it moved since the last event of this pointer.
    glm::vec2 delta{0};
    /// 0 left, 1 right, 2 middle; touches are 0.
    int button = 0;
    /// The object that received the down; the up always goes there.
    Ref<Object> pressed;
    /// The object under the pointer when the event was raised (none when nothing is hit).
    Ref<Object> hit;
};

namespace ui {

/// Mouse buttons are pointers -1, -2 and -3 so that they never meet a touch id.
constexpr int mouse_pointer_id(int button) {
    return -1 - button;
}

/// A component that follows a pointer dragged from it (scroll bars, scroll lists).
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    /// The pointer moved past the drag threshold.
    virtual void on_begin_drag(const PointerEvent&) {}
    /// Every later move while the pointer is held.
    virtual void on_drag(const PointerEvent&) {}
    /// The pointer went up or was cancelled.
    virtual void on_end_drag(const PointerEvent&) {}
};

}  // namespace ui
}  // namespace engine
