#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace games::duck_block {

/// The tower's layout: layers of 3 x 3 cubes standing apart on a pedestal whose top is at y 0,
/// and the duck sitting on the top layer's middle.
struct Tower {
    static constexpr glm::vec3 kBase{-600, 0, -300};
    static constexpr int kLayers = 5;
    static constexpr int kSide = 3;
    static constexpr float kCube = 20;
    /// Between the middles of two cubes side by side: narrow gaps show the layers below.
    static constexpr float kPitch = 26;
    static constexpr float kCubeMass = 2;
    /// As tall as one and a half cubes.
    static constexpr float kDuckHeight = 30;
    static constexpr float kDuckMass = 3;
    static constexpr float kGravity = 600;
    /// Stacks this tall under this gravity stand only with many solver passes.
    static constexpr int kSolverIterations = 40;

    /// "block_<layer>_<index>", index 0..8 row by row from the camera's side.
    static std::string block_name(int layer, int index);
};

/// The pedestal, the cubes with their rigid bodies and c_game_1_block_each, and the duck.
void build_tower(engine::Scene& s);

}  // namespace games::duck_block
