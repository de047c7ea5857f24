#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::table_baseball {

/// Builds the scene "13" into s.
void build_baseball_scene(engine::Scene& s);
/// Registers the scene "13" and table baseball's assets, in place of its stand-in.
void add_table_baseball(engine::Catalog& catalog);

}  // namespace games::table_baseball
