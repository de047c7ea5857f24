#pragma once

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::table_soccer {

/// Builds the scene "12" into s.
void build_table_soccer_scene(engine::Scene& s);
/// Registers the scene "12" in place of its stand-in.
void add_table_soccer(engine::Catalog& catalog);

}  // namespace games::table_soccer
