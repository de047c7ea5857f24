#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/passive.hpp"

namespace engine::ui {

/// The root of a screen-space interface, on a root object. Its children are laid out in
/// canvas units, which scale with the window from a reference resolution.
struct Canvas : Behaviour<Canvas>, PassiveComponent {
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scale_mode = ScaleMode::ScaleWithScreenSize;
    /// The window size the layout is designed for.
    glm::vec2 reference_resolution{1280, 720};
    /// 0 follows the width, 1 the height, values between blend the two logarithmically.
    float match_width_or_height = 0.5f;
    /// Screen pixels per canvas unit in ConstantPixelSize mode.
    float constant_scale = 1;
    /// Canvases draw from low to high order; equal orders keep scene order.
    int sort_order = 0;

    /// Screen pixels per canvas unit on a window of this size.
    float scale_for(glm::ivec2 screen) const;
    /// The canvas size in canvas units on a window of this size.
    glm::vec2 size_for(glm::ivec2 screen) const;
};

/// Fades and locks a subtree: its alpha multiplies every graphic below it, and it can make the
/// widgets below it non-interactable or let pointers pass through them.
struct CanvasGroup : Behaviour<CanvasGroup>, PassiveComponent {
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};

/// Clips the graphics and the hit tests of its descendants to its rectangle (its screen
/// bounding box when rotated). Scroll lists put one on their viewport.
struct RectMask : Behaviour<RectMask>, PassiveComponent {};

}  // namespace engine::ui
