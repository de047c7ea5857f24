#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/cloneable.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A scroll list: its content (a child of the viewport, which carries a RectMask) moves with a
/// dragging pointer and stays within the viewport's edges. Optional scroll bars follow the
/// content and move it when they are dragged.
class ScrollRect : public Cloneable<ScrollRect, Component>, public DragHandler {
  public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

    /// The moving rectangle; its parent is the viewport.
    ChildRef<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    ChildRef<Scrollbar> horizontal_scrollbar;
    ChildRef<Scrollbar> vertical_scrollbar;
    /// Whenever the content moves, with the normalized position.
    UiEvent<glm::vec2> on_value_changed;

    /// 0..1 on each axis: x 0 shows the left edge, y 0 the bottom edge, 1 the other ones.
    glm::vec2 normalized_position() const;
    void set_normalized_position(glm::vec2 p);

    /// Keeps the scroll bars and the content in step (a moved bar moves the content).
    void late_sync();
    void update() override { late_sync(); }
    void on_begin_drag(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

  private:
    struct Extent {
        glm::vec2 content_min, content_max, view_min, view_max;
    };
    /// The content's box and the viewport's, in the viewport's space.
    std::optional<Extent> extent() const;
    std::optional<glm::vec2> viewport_point(glm::vec2 screen) const;
    /// Moves the content back inside the viewport's edges.
    void clamp_content();
    void push_to_scrollbars();

    glm::vec2 drag_start_pointer_{0};
    glm::vec2 drag_start_content_{0};
    glm::vec2 synced_bars_{-1};
};

}  // namespace engine::ui
