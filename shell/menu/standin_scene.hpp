#pragma once
#include "engine/core/component.hpp"

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace shell {

/// The scene of a game that is not built yet: it names the game, says it is coming and offers
/// the way back to the menu (the return button, or the back dialog).
struct c_ui_standin : engine::Behaviour<c_ui_standin> {
    /// The game this scene stands in for.
    int in_game = 0;

    /// Names the game and shows the return button.
    void start() override;
};

/// Builds the stand-in scene of game n.
void build_standin_scene(engine::Scene& scene, int game);

/// Registers the stand-in scenes "0".."19"; each game replaces its own when it is built.
void add_standin_games(engine::Catalog& catalog);

}  // namespace shell
