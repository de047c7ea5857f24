#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/painter.hpp"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace engine::ui {

struct Canvas;

/// Where one interface object lies on the screen this frame, and what it inherits from above.
struct UiNode {
    Object* object = nullptr;
    const Canvas* canvas = nullptr;
    /// From the rectangle's own space (origin at the pivot, canvas units) to screen pixels.
    glm::mat4 to_screen{1};
    /// The rectangle in its own space.
    glm::vec2 min{0};
    glm::vec2 max{0};
    /// The clip that limits this object, and the one its children get (a mask adds its own).
    std::optional<ClipRect> clip;
    std::optional<ClipRect> child_clip;
    /// The product of the canvas groups above and on it.
    float alpha = 1;
    bool interactable = true;
    /// False below a canvas group that lets pointers through.
    bool raycasts = true;
};

/// The node of a canvas's own root object: the whole window, in canvas units.
UiNode canvas_node(const Canvas& canvas, Object& root, glm::ivec2 screen);
/// The node of a child, given its parent's node.
UiNode child_node(const UiNode& parent, Object& child);
/// The node of any object under a canvas root, or nothing when it is under none.
std::optional<UiNode> node_of(Object& object, glm::ivec2 screen);
/// The enabled canvases on active roots, in drawing order (sort order, then scene order).
std::vector<Canvas*> canvases_in_order(const Scene& scene);
/// Every active interface object in drawing order: canvases in order, each depth first with a
/// parent before its children and later siblings after earlier ones.
std::vector<UiNode> layout_scene(const Scene& scene, glm::ivec2 screen);

/// Bottom left, bottom right, top right, top left, on the screen.
std::array<glm::vec2, 4> screen_corners(const UiNode& node);
/// The screen's bounding box of the node's corners.
ClipRect screen_bounds(const UiNode& node);
/// A screen point in the node's own space, or nothing when its rectangle is flat on screen.
std::optional<glm::vec2> screen_to_local(const UiNode& node, glm::vec2 point);
/// Inside the rectangle (rotation and scale included) and inside its clip.
bool node_contains(const UiNode& node, glm::vec2 point);
/// Whether two screen rectangles overlap by more than an edge; an empty clip overlaps nothing.
bool overlaps(const ClipRect& a, const ClipRect& b);
bool clip_contains(const std::optional<ClipRect>& clip, glm::vec2 point);

}  // namespace engine::ui
