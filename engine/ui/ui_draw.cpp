/*
 * Paints a scene's interface in one pass over freshly laid-out nodes, in list order, so later
 * nodes cover earlier ones. Widget state tints are gathered first, keyed by graphic, and looked up
 * during the pass. One guard object, living as long as the pass, handles clip changes.
 */
#include <unordered_map>

#include "engine/core/device.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

/// The state tint of every graphic that a widget shows its state with.
std::unordered_map<const Graphic*, glm::vec4> widget_tints(const Scene& scene) {
    std::unordered_map<const Graphic*, glm::vec4> tints;
    scene.for_each_in_play<Selectable>([&](Selectable& s) {
        // When two widgets share a graphic, the one visited last sets its tint.
        if (Graphic* g = s.tinted_graphic()) tints[g] = s.current_tint();
    });
    return tints;
}

bool same_clip(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->min == b->min && a->max == b->max);
}

/// Passes clip changes to the painter only when the clip really changes.
class ClipState {
  public:
    explicit ClipState(Painter& p) : painter_(p) {}
    ~ClipState() {
        if (current_) painter_.set_clip(nullptr);
    }
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;
    void use(const std::optional<ClipRect>& clip) {
        // The record starts empty, so the painter must arrive with no clip set, or a first
        // unclipped node would inherit it.
        if (same_clip(clip, current_)) return;
        current_ = clip;
        painter_.set_clip(current_ ? &*current_ : nullptr);
    }

  private:
    Painter& painter_;
    std::optional<ClipRect> current_;
};

}  // namespace

void UiSystem::draw(Scene& scene, Painter& painter) {
    auto all = layout_scene(scene, scene.device().screen_size());
    auto tints = widget_tints(scene);
    ClipState clip(painter);
    for (const UiNode& node : all) {
        auto graphics = node.object->get_components<Graphic>();
        if (graphics.empty()) continue;
        // Tested before the clip is applied, so a skipped node causes no clip change.
        if (node.clip && !overlaps(*node.clip, screen_bounds(node))) continue;
        clip.use(node.clip);
        for (const Graphic* g : graphics) {
            if (!g->enabled()) continue;
            glm::vec4 tint{1, 1, 1, node.alpha};
            // Multiplies per channel: node alpha 0.5 and state alpha 0.5 give 0.25.
            if (auto it = tints.find(g); it != tints.end()) tint *= it->second;
            g->paint(painter, node, tint);
        }
    }
}

}  // namespace engine::ui
