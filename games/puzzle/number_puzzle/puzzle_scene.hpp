#pragma once
#include <string>

namespace engine {
class Catalog;
class Scene;
}  // namespace engine

namespace games::number_puzzle {

/// The sprite of face i, as its button shows it.
std::string face_sprite(int i);
/// The material of face i, as the tiles and the sample pictures show it.
std::string face_material(int i);
/// The mesh of tile j: a tile whose top shows the sixteenth of a face that is its own.
std::string tile_mesh(int j);

/// Builds the scene "17".
void build_puzzle_scene(engine::Scene& scene);

/// Registers the scene "17" with its faces and tile meshes; call it after the stand-ins so that
/// it takes the stand-in's place.
void add_number_puzzle(engine::Catalog& catalog);

}  // namespace games::number_puzzle
