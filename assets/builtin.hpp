#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/resources.hpp"

namespace assets {

/// A named colour of the shared material palette ("red" is "mesh/Materials/m_color_red").
struct PaletteColor {
    std::string_view name;
    glm::vec4 color;
};
/// The palette of plain colour materials.
const std::vector<PaletteColor>& palette();

/// The resource path of a palette material.
std::string material_path(std::string_view colour_name);

/// Registers the shared assets every scene may use: the procedural meshes by path
/// ("mesh/box", "mesh/sphere", "mesh/cylinder", "mesh/capsule", "mesh/hex_prism", "mesh/plane",
/// "mesh/quad"), the colour materials ("mesh/Materials/m_color_red" and the rest of the
/// palette) and the plain sprites ("texture/white", "texture/circle", "texture/rounded").
void register_builtin(engine::Catalog& catalog);

}  // namespace assets
