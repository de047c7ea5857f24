#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::cubix {

/// The six tile colours by material path, colour index 0..5.
inline constexpr const char* kColours[6] = {
    "mesh/Materials/m_color_red",   "mesh/Materials/m_color_yellow",
    "mesh/Materials/m_color_green", "mesh/Materials/m_color_blue",
    "mesh/Materials/m_color_white", "mesh/Materials/m_color_purple"};

/// Builds the scene "16".
void build_cubix_scene(engine::Scene& scene);

/// Registers the scene "16"; call it after the stand-ins so that it takes the stand-in's place.
void add_cubix(engine::Catalog& catalog);

}  // namespace games::cubix
