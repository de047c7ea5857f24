#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/painter.hpp"

namespace engine {

/// How a surface is drawn: a colour (alpha below 1 or a transparent flag draws it in the
/// transparent pass, blended, after the opaque objects) and an optional texture multiplied in.
/// Registered as resources by path ("mesh/Materials/m_color_red").
struct Material {
    std::string name;
    glm::vec4 color{1};
    std::shared_ptr<const Image> texture;
    /// Drawn blended even when its colour is opaque (textures with holes).
    bool transparent = false;
    /// Lit by the scene's light; unlit surfaces show their colour as it is.
    bool lit = true;

    bool blended() const { return transparent || color.w < 1; }
};

}  // namespace engine
