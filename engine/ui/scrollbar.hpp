#pragma once
#include "engine/ui/cloneable.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A bar with a handle: its value (0..1) places the handle, its size (0..1) is the handle's
/// share of the bar. A press on the bar puts the handle's middle under the pointer, and
/// dragging follows it.
class Scrollbar : public Cloneable<Scrollbar, Selectable>, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& o);

    Direction direction = Direction::LeftToRight;
    /// The handle's rectangle; its anchors are set along the bar from the value and size.
    ChildRef<RectTransform> handle;
    /// Whenever the value changes, with the new value.
    UiEvent<float> on_value_changed;

    float value() const { return value_; }
    /// Sets the value (clamped to 0..1) and calls the handlers when it changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    float size() const { return size_; }
    void set_size(float s);

    void start() override { place_handle(); }
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

  private:
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    void follow_pointer(glm::vec2 screen_point);
    void place_handle();

    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine::ui
