/*
 * Measures the content against its parent's rectangle, in that parent's space, and scrolls by
 * changing the content's anchored position. The normalized position is not stored but measured
 * from the current layout on each call. A drag or a changed bar moves the content, clamp_content
 * pulls it back to the edges, and push_to_scrollbars writes the result to the bars. synced_bars_
 * remembers what was written, so late_sync can tell a bar changed from elsewhere from one it set
 * itself. on_drag relies on the start points that on_begin_drag records.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/core/device.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

// The drag start and synced_bars_ keep their defaults, so the copy writes to its own bars before
// it takes a value from them.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable<ScrollRect, Component>(o),
      DragHandler(),
      content(o.content.relocated(o.object())),
      horizontal(o.horizontal),
      vertical(o.vertical),
      horizontal_scrollbar(o.horizontal_scrollbar.relocated(o.object())),
      vertical_scrollbar(o.vertical_scrollbar.relocated(o.object())),
      on_value_changed(o.on_value_changed) {}

// Takes the content's corners to the screen and back into the view's space, so rotated or scaled
// content is measured by its bounding box. Gives nothing without content, a parent or a laid-out
// view.
std::optional<ScrollRect::Extent> ScrollRect::extent() const {
    RectTransform* c = content.get(object());
    if (!c || !c->object().parent()) return std::nullopt;
    auto view = node_of(*c->object().parent(), device().screen_size());
    if (!view) return std::nullopt;
    UiNode inner = child_node(*view, c->object());
    // The content box starts inside out, so the first corner replaces both bounds.
    Extent e{glm::vec2(1e30f), glm::vec2(-1e30f), view->min, view->max};
    for (glm::vec2 corner : screen_corners(inner)) {
        auto p = screen_to_local(*view, corner);
        if (!p) return std::nullopt;
        e.content_min = glm::min(e.content_min, *p);
        e.content_max = glm::max(e.content_max, *p);
    }
    return e;
}

std::optional<glm::vec2> ScrollRect::viewport_point(glm::vec2 screen) const {
    RectTransform* c = content.get(object());
    if (!c || !c->object().parent()) return std::nullopt;
    auto view = node_of(*c->object().parent(), device().screen_size());
    return view ? screen_to_local(*view, screen) : std::nullopt;
}

glm::vec2 ScrollRect::normalized_position() const {
    auto e = extent();
    if (!e) return {0, 0};
    glm::vec2 out;
    for (int a = 0; a < 2; ++a) {
        // The distance the content can travel. With a view of 0..100 and content of -150..150,
        // spare is 200 and the position is (0 + 150) / 200 = 0.75.
        float spare = (e->content_max[a] - e->content_min[a]) - (e->view_max[a] - e->view_min[a]);
        // Content no larger than the view shows its top (y) or left (x) edge.
        out[a] = spare > 0 ? (e->view_min[a] - e->content_min[a]) / spare : (a == 1 ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::set_normalized_position(glm::vec2 p) {
    RectTransform* c = content.get(object());
    auto e = extent();
    if (!c || !e) return;
    glm::vec2 pos = c->anchored_position();
    for (int a = 0; a < 2; ++a) {
        float spare = (e->content_max[a] - e->content_min[a]) - (e->view_max[a] - e->view_min[a]);
        // An axis without spare length has one resting place, which clamp_content sets.
        if (spare <= 0) continue;
        // Solves normalized_position for the content's lower edge: 0.75 with a spare of 200 and a
        // view starting at 0 gives -150.
        float want_min = e->view_min[a] - std::clamp(p[a], 0.0f, 1.0f) * spare;
        pos[a] += want_min - e->content_min[a];
    }
    c->set_anchored_position(pos);
    clamp_content();
}

void ScrollRect::clamp_content() {
    RectTransform* c = content.get(object());
    auto e = extent();
    if (!c || !e) return;
    glm::vec2 shift{0};
    for (int a = 0; a < 2; ++a) {
        float lo = e->content_min[a], hi = e->content_max[a];
        // Content at least as long as the view can leave a gap at one end only, so a single shift
        // closes it.
        if (hi - lo >= e->view_max[a] - e->view_min[a]) {
            if (lo > e->view_min[a])
                shift[a] = e->view_min[a] - lo;
            else if (hi < e->view_max[a])
                shift[a] = e->view_max[a] - hi;
        } else {
            // Shorter content is pinned to the top or left, matching what normalized_position
            // reports for it.
            shift[a] = a == 1 ? e->view_max[a] - hi : e->view_min[a] - lo;
        }
    }
    if (shift != glm::vec2(0)) c->set_anchored_position(c->anchored_position() + shift);
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
    RectTransform* c = content.get(object());
    // From where the pointer went down, so the content stays under the finger.
    auto p = viewport_point(e.press_position);
    if (!c || !p) return;
    drag_start_pointer_ = *p;
    drag_start_content_ = c->anchored_position();
}

void ScrollRect::on_drag(const PointerEvent& e) {
    RectTransform* c = content.get(object());
    auto p = viewport_point(e.position);
    if (!c || !p) return;
    // The whole way since the drag began, not a step since the last event, so clamping at an edge
    // loses nothing: the content stays put until the pointer has come back over its overshoot.
    glm::vec2 moved = *p - drag_start_pointer_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    glm::vec2 before = normalized_position();
    c->set_anchored_position(drag_start_content_ + moved);
    clamp_content();
    glm::vec2 now = normalized_position();
    // The bars are updated before the handlers run, and recording their values keeps late_sync
    // from reporting this move again.
    push_to_scrollbars();
    if (now != before)
        scene().guard(*this, "on_value_changed", [&] { on_value_changed.invoke(now); });
}

void ScrollRect::push_to_scrollbars() {
    auto e = extent();
    if (!e) return;
    glm::vec2 pos = normalized_position();
    Scrollbar* bars[2] = {horizontal_scrollbar.get(object()), vertical_scrollbar.get(object())};
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        float span = e->content_max[a] - e->content_min[a];
        // The handle shows the visible share: a view of 100 over content of 300 gives about 0.33.
        bars[a]->set_size(span > 0 ? std::min(1.0f, (e->view_max[a] - e->view_min[a]) / span) : 1);
        bars[a]->set_value_without_notify(pos[a]);
        // Read back because the bar clamps what it is given; storing pos[a] could make the clamped
        // value look like a change.
        synced_bars_[a] = bars[a]->value();
    }
}

void ScrollRect::late_sync() {
    Scrollbar* bars[2] = {horizontal_scrollbar.get(object()), vertical_scrollbar.get(object())};
    glm::vec2 want = normalized_position();
    bool moved = false;
    for (int a = 0; a < 2; ++a) {
        // A negative entry means nothing has been written to this bar yet, so its initial value
        // does not move the content.
        if (bars[a] && synced_bars_[a] >= 0 && bars[a]->value() != synced_bars_[a]) {
            want[a] = bars[a]->value();
            moved = true;
        }
    }
    if (moved) {
        set_normalized_position(want);
        glm::vec2 now = normalized_position();
        scene().guard(*this, "on_value_changed", [&] { on_value_changed.invoke(now); });
    }
    // Runs even when no bar moved, since the content or the view may have changed size.
    clamp_content();
    push_to_scrollbars();
}

}  // namespace engine::ui
