#pragma once
#include <memory>
#include <vector>

#include "engine/anim/color_target.hpp"
#include "engine/core/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

/// Draws the object's MeshFilter mesh, sub-mesh i with material slot i (the last slot serves
/// any sub-mesh beyond). Slots are copies: changing one changes this renderer only.
struct MeshRenderer : Behaviour<MeshRenderer>, ColorTarget {
    /// Clips animate the first slot's colour.
    glm::vec4 target_color() const override { return material().color; }
    void set_target_color(glm::vec4 c) override { material().color = c; }
    std::vector<Material> materials{Material{}};

    /// The first slot, which most objects have alone.
    Material& material() { return materials.front(); }
    const Material& material() const { return materials.front(); }
    /// Puts a copy of a loaded material in slot 0; a null one (missing path) leaves it.
    void set_material(const std::shared_ptr<const Material>& m) {
        if (m) materials.front() = *m;
    }
};

}  // namespace engine
