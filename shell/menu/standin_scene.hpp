#pragma once
#include "engine/core/component.hpp"

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace shell {

/// The scene of a game that is not built yet: it names the game, says it is coming and offers
/// the way back to the menu (its button, or the back key).
struct c_ui_standin : engine::Behaviour<c_ui_standin> {
    /// The game this scene stands in for.
    int in_game = 0;

    /// Names the game and labels the way back.
    void start() override;
    /// The back key returns to the menu too.
    void update() override;
    /// Loads the menu.
    void f_press_return();
};

/// Builds the stand-in scene of game n.
void build_standin_scene(engine::Scene& scene, int game);

/// Registers the stand-in scenes "0".."19"; each game replaces its own when it is built.
void add_standin_games(engine::Catalog& catalog);

}  // namespace shell
