#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace shell {

/// Builds the menu scene: the camera with the text table, the game list, the detail,
/// options, network and network-explanation panels, the hearts counter, the version text and
/// the test overlay.
void build_menu_scene(engine::Scene& scene);

/// Registers the menu scene "main", its pictures and its heart effect.
void add_menu(engine::Catalog& catalog);

}  // namespace shell
