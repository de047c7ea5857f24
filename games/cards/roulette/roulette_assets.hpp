#pragma once

#include <glm/glm.hpp>

namespace engine {
class Catalog;
struct MeshRenderer;
class Object;
}  // namespace engine

namespace games::roulette {

/// The knife placed in a chosen hole: its child "knife001" carries the tinted mesh, its clip
/// "shoot" drives it in.
inline constexpr const char* kKnife = "prefab/0/roulette_knife";
/// The drum's radius and the heights of its three rings of holes, in world units.
inline constexpr float kDrumRadius = 150;
inline constexpr float kRingPitch = 85;

/// Registers the knife, the pirate's clips and the sounds "sword1", "pirate0" and "pirate1".
void add_roulette_assets(engine::Catalog& c);
/// Draws the mesh at the path on the object, scaled to the size, in the colour.
engine::MeshRenderer& add_sized_mesh(engine::Object& o, const char* mesh, glm::vec3 size,
                                     glm::vec4 colour);
/// The pirate's clips: "idle" (looping), "fear0", "fear1", "death" and "end".
void add_pirate_clips(engine::Object& pirate);

}  // namespace games::roulette
