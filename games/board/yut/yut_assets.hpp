#pragma once

namespace engine {
class Catalog;
}

namespace games::yut {

/// Board piece size in world units.
inline constexpr float kMalRadius = 18;
inline constexpr float kMalHeight = 14;
/// Stick size: a half-round rod along z, flat side at y = 0, round side up to kStickHeight.
inline constexpr float kStickLength = 60;
inline constexpr float kStickWidth = 12;
inline constexpr float kStickHeight = 5;

inline constexpr const char* kMalMesh = "mesh/9/mal";
inline constexpr const char* kHintMesh = "mesh/9/mal_touch";
/// The stick: sub-mesh 0 the round side, 1 the flat side and the ends.
inline constexpr const char* kStickMesh = "mesh/9/yut";
inline constexpr const char* kSelectController = "animation/9/select";
inline constexpr const char* kExplosionController = "animation/9/explode";

/// Registers yut's meshes, pictures, sounds, effect, animations and templates.
void add_yut_assets(engine::Catalog& catalog);

}  // namespace games::yut
