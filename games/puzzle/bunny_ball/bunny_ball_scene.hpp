#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::bunny_ball {

/// Builds the scene "15" into s.
void build_bunny_ball_scene(engine::Scene& s);
/// Registers the scene "15" and bunny ball's assets, in place of its stand-in.
void add_bunny_ball(engine::Catalog& catalog);

}  // namespace games::bunny_ball
