/*
 * Edits a rectangle's anchors, size and position, and answers questions about where it lies on the
 * screen. The position is not stored separately: it is the x and y of the object's local position.
 * Each query rebuilds the node through node_of for the current screen size, so it reflects earlier
 * edits at once but costs a climb to the root. Without a canvas at the root, queries return
 * fallback values.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

glm::vec2 RectTransform::anchored_position() const {
    return glm::vec2(transform().local_position());
}

void RectTransform::set_anchored_position(glm::vec2 p) {
    // Depth is kept, as only x and y belong to the layout.
    float z = transform().local_position().z;
    transform().set_local_position({p, z});
}

void RectTransform::anchor_at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchor_min = anchor_max = anchor;
    size_delta = size;
    set_anchored_position(position);
}

void RectTransform::stretch(glm::vec2 min, glm::vec2 max, glm::vec4 margins) {
    anchor_min = min;
    anchor_max = max;
    // Left, bottom, right, top margins give the size and the pivot's offset.
    glm::vec2 low{margins.x, margins.y}, high{margins.z, margins.w};
    size_delta = -(low + high);
    // Uses the current pivot, so set that first. Left 10 and right 30 with pivot 0.5 give a
    // size_delta of -40 and a position of 5 - 15 = -10; in a parent 100 wide that spans 10..70.
    set_anchored_position(low * (glm::vec2(1) - pivot) - high * pivot);
}

glm::vec2 RectTransform::size() const {
    auto n = node_of(object(), device().screen_size());
    return n ? n->max - n->min : size_delta;
}

std::array<glm::vec2, 4> RectTransform::screen_corners() const {
    auto n = node_of(object(), device().screen_size());
    if (!n) return {};
    return ui::screen_corners(*n);
}

bool RectTransform::contains_screen_point(glm::vec2 point) const {
    auto n = node_of(object(), device().screen_size());
    return n && node_contains(*n, point);
}

std::optional<glm::vec2> RectTransform::screen_to_local(glm::vec2 point) const {
    auto n = node_of(object(), device().screen_size());
    if (!n) return std::nullopt;
    return ui::screen_to_local(*n, point);
}

glm::vec2 RectTransform::screen_position() const {
    auto n = node_of(object(), device().screen_size());
    // The node's own origin is the pivot, so this is the pivot's screen point, not the rectangle's
    // centre.
    return n ? glm::vec2(n->to_screen * glm::vec4(0, 0, 0, 1)) : glm::vec2(0);
}

void RectTransform::set_screen_position(glm::vec2 point) {
    Object* parent = object().parent();
    if (!parent) return;
    auto above = node_of(*parent, device().screen_size());
    if (!above) return;
    // Solved in the parent's space because the local position is measured there, before the
    // object's own rotation and scale. A parent flat on screen has no solution, and the position
    // then stays unchanged.
    auto in_parent = ui::screen_to_local(*above, point);
    if (!in_parent) return;
    // The pivot moves by the difference between where it is and where it should be, both in
    // the parent's space.
    UiNode here = child_node(*above, object());
    auto now = ui::screen_to_local(*above, glm::vec2(here.to_screen * glm::vec4(0, 0, 0, 1)));
    if (!now) return;
    set_anchored_position(anchored_position() + (*in_parent - *now));
}

}  // namespace engine::ui
