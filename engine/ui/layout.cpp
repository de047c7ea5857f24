/*
 * Resolves anchored rectangles into nodes that carry a matrix to the screen and the inherited
 * alpha, flags and clip. canvas_node makes the root's node and child_node derives each further one
 * from its parent's, so parents must be resolved first. layout_scene walks down from the canvases,
 * while node_of climbs from one object to its root and applies the same two functions on the way
 * back. Nothing is cached here, and the hit and clip helpers work on finished nodes.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    ClipRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Disjoint inputs would give a maximum below the minimum. Spans 0..10 and 20..30 give 20..10,
    // which becomes 20..20, an empty clip that lets nothing through overlaps.
    r.max = glm::max(r.max, r.min);
    return r;
}

/// Objects without a rectangle fill their parent, so plain grouping objects work.
RectTransform stretched_default() {
    RectTransform r;
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size_delta = {0, 0};
    return r;
}

// Needs the node's matrix and rectangle already set, since a mask measures its screen bounds. The
// flags are only combined with "and", so a group cannot re-enable what one above it turned off.
void apply_groups(UiNode& node, const Object& o) {
    if (auto* group = o.get_component<CanvasGroup>(); group && group->enabled()) {
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.raycasts = node.raycasts && group->blocks_raycasts;
    }
    if (auto* mask = o.get_component<RectMask>(); mask && mask->enabled()) {
        ClipRect own = screen_bounds(node);
        // Just child_clip changes, so a mask does not clip graphics on its own object. Nested
        // masks narrow the clip further.
        node.child_clip = node.child_clip ? intersect(*node.child_clip, own) : own;
    }
}

void visit(const UiNode& node, std::vector<UiNode>& out) {
    out.push_back(node);
    for (Object* c : node.object->children())
        if (c->active_self()) visit(child_node(node, *c), out);
}

}  // namespace

UiNode canvas_node(const Canvas& canvas, Object& root, glm::ivec2 screen) {
    UiNode n;
    n.object = &root;
    n.canvas = &canvas;
    float s = canvas.scale_for(screen);
    // The root's size and scale come from the canvas and the window alone; its own transform is
    // not read.
    n.to_screen = glm::scale(glm::mat4(1), glm::vec3(s, s, 1));
    n.min = {0, 0};
    n.max = canvas.size_for(screen);
    apply_groups(n, root);
    return n;
}

UiNode child_node(const UiNode& parent, Object& child) {
    const RectTransform* rt = child.get_component<RectTransform>();
    RectTransform fallback = rt ? RectTransform() : stretched_default();
    const RectTransform& r = rt ? *rt : fallback;
    const Transform& t = child.transform();

    glm::vec2 parent_size = parent.max - parent.min;
    // The anchors take a share of the parent and size_delta adds to it: a parent 800 wide with
    // anchors 0.25 and 0.75 and a delta of -20 gives 400 - 20 = 380. Equal anchors leave just
    // size_delta.
    glm::vec2 size = parent_size * (r.anchor_max - r.anchor_min) + r.size_delta;
    // The pivot's place within the anchor box, from which the local position is an offset. In that
    // example, with the parent starting at 0 and a pivot of 0.5, it lies at 800 * 0.5 = 400.
    glm::vec2 reference =
        parent.min + parent_size * (r.anchor_min + (r.anchor_max - r.anchor_min) * r.pivot);
    glm::vec3 local = t.local_position();
    glm::vec3 pivot_at(reference + glm::vec2(local), local.z);

    UiNode n;
    n.object = &child;
    n.canvas = parent.canvas;
    // Read from the right: scale, rotate, move to the pivot's place, then apply the parent. The
    // rectangle's own origin is its pivot, so scaling and rotation happen around it; another order
    // would swing or shift the rectangle.
    n.to_screen = parent.to_screen * glm::translate(glm::mat4(1), pivot_at) *
                  glm::mat4_cast(t.local_rotation()) * glm::scale(glm::mat4(1), t.local_scale());
    n.min = -r.pivot * size;
    n.max = (glm::vec2(1) - r.pivot) * size;
    n.clip = parent.child_clip;
    n.child_clip = parent.child_clip;
    n.alpha = parent.alpha;
    n.interactable = parent.interactable;
    n.raycasts = parent.raycasts;
    apply_groups(n, child);
    return n;
}

// Active and enabled states are not checked, so hidden objects get a node too, unlike in
// layout_scene. The climb must end at a root with a Canvas.
std::optional<UiNode> node_of(Object& object, glm::ivec2 screen) {
    Object* parent = object.parent();
    if (!parent) {
        if (auto* canvas = object.get_component<Canvas>())
            return canvas_node(*canvas, object, screen);
        return std::nullopt;
    }
    auto above = node_of(*parent, screen);
    if (!above) return std::nullopt;
    return child_node(*above, object);
}

std::vector<Canvas*> canvases_in_order(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Object* root : scene.roots()) {
        if (!root->active_self()) continue;
        if (auto* c = root->get_component<Canvas>(); c && c->enabled()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    return out;
}

std::vector<UiNode> layout_scene(const Scene& scene, glm::ivec2 screen) {
    std::vector<UiNode> out;
    for (Canvas* c : canvases_in_order(scene))
        visit(canvas_node(*c, c->object(), screen), out);
    return out;
}

std::array<glm::vec2, 4> screen_corners(const UiNode& n) {
    auto at = [&](float x, float y) { return glm::vec2(n.to_screen * glm::vec4(x, y, 0, 1)); };
    return {at(n.min.x, n.min.y), at(n.max.x, n.min.y), at(n.max.x, n.max.y), at(n.min.x, n.max.y)};
}

ClipRect screen_bounds(const UiNode& node) {
    auto c = screen_corners(node);
    ClipRect r{c[0], c[0]};
    for (auto& p : c)
        r.min = glm::min(r.min, p), r.max = glm::max(r.max, p);
    return r;
}

std::optional<glm::vec2> screen_to_local(const UiNode& n, glm::vec2 point) {
    // The interface is drawn flat, so only the x and y rows of the matrix matter: solve them
    // for the point on the rectangle's plane (z = 0) that lands on the screen point.
    const glm::mat4& m = n.to_screen;
    // glm indexes by column first, so b is what local y adds to screen x. The return below is
    // Cramer's rule for this 2x2 system.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // The determinant vanishes when the rectangle is scaled to zero or turned edge-on, and the
    // division below would then fail.
    if (std::abs(det) < 1e-8f) return std::nullopt;
    glm::vec2 r = point - glm::vec2(m[3][0], m[3][1]);
    return glm::vec2((d * r.x - b * r.y) / det, (a * r.y - c * r.x) / det);
}

bool clip_contains(const std::optional<ClipRect>& clip, glm::vec2 p) {
    return !clip ||
           (p.x >= clip->min.x && p.x <= clip->max.x && p.y >= clip->min.y && p.y <= clip->max.y);
}

// The clip is compared in screen space and the rectangle in its own space, which is what makes
// rotated rectangles work. Edges count as inside in both tests.
bool node_contains(const UiNode& node, glm::vec2 point) {
    if (!clip_contains(node.clip, point)) return false;
    auto local = screen_to_local(node, point);
    return local && local->x >= node.min.x && local->x <= node.max.x && local->y >= node.min.y &&
           local->y <= node.max.y;
}

bool overlaps(const ClipRect& a, const ClipRect& b) {
    // Without this, an empty a lying strictly inside b would pass the comparisons below. Those are
    // strict, so spans 0..10 and 10..20 do not overlap.
    if (a.max.x <= a.min.x || a.max.y <= a.min.y) return false;
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace engine::ui
