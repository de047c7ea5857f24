// The tower of cubes on its pedestal with the duck on top.
#include "games/puzzle/duck_block/tower.hpp"

#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/common/duck.hpp"
#include "games/puzzle/duck_block/c_game_1_block_each.hpp"

namespace games::duck_block {

namespace {

using glm::vec3;
using glm::vec4;

/// Pale wood, so that the held yellow and the shot blue stand out against it.
const vec4 kWood[2] = {{0.93f, 0.84f, 0.68f, 1}, {0.86f, 0.74f, 0.56f, 1}};
const vec4 kStone{0.55f, 0.56f, 0.6f, 1};
/// The pedestal is only as wide as the tower, so that what falls from it falls off.
constexpr float kPedestalWidth = 2 * Tower::kPitch + Tower::kCube + 4;
constexpr float kPedestalDepth = 50;
/// Far below, where nothing lands: it gives the view its depth.
constexpr float kGroundY = -420;
const vec4 kGrass{0.45f, 0.66f, 0.4f, 1};

engine::Object& add_box(engine::Scene& s, const std::string& name, vec3 at, vec3 size,
                        vec4 colour) {
    engine::Object& o = s.create(name);
    o.transform().set_position(at);
    o.transform().set_local_scale(size);
    o.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>("mesh/box");
    o.add_component<engine::MeshRenderer>().material().color = colour;
    o.add_component<engine::BoxCollider>();
    return o;
}

void build_pedestal(engine::Scene& s) {
    add_box(s, "g_pedestal", Tower::kBase - vec3(0, kPedestalDepth / 2, 0),
            {kPedestalWidth, kPedestalDepth, kPedestalWidth}, kStone);
    engine::Object& ground = s.create("g_ground");
    ground.transform().set_position(Tower::kBase + vec3(0, kGroundY, 600));
    ground.transform().set_local_scale(vec3(400, 1, 400));
    ground.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>("mesh/plane");
    ground.add_component<engine::MeshRenderer>().material().color = kGrass;
}

void build_block(engine::Scene& s, int layer, int index) {
    const float row = static_cast<float>(index / Tower::kSide - 1);
    const float col = static_cast<float>(index % Tower::kSide - 1);
    const vec3 at = Tower::kBase +
                    vec3(col * Tower::kPitch, Tower::kCube * (layer + 0.5f), row * Tower::kPitch);
    engine::Object& b = add_box(s, Tower::block_name(layer, index), at, vec3(Tower::kCube),
                                kWood[(layer + index) % 2]);
    b.add_component<engine::Rigidbody>().set_mass(Tower::kCubeMass);
    b.add_component<c_game_1_block_each>();
}

void build_duck(engine::Scene& s) {
    const vec3 top = Tower::kBase + vec3(0, Tower::kCube * Tower::kLayers, 0);
    // Turned three quarters towards the camera, so that its face and beak show.
    const glm::quat facing = glm::angleAxis(glm::radians(200.0f), vec3(0, 1, 0));
    engine::Object* duck = games::common::make_duck(s, top, Tower::kDuckHeight, facing);
    if (auto* body = duck ? duck->get_component<engine::Rigidbody>() : nullptr)
        body->set_mass(Tower::kDuckMass);
}

}  // namespace

std::string Tower::block_name(int layer, int index) {
    return "block_" + std::to_string(layer) + "_" + std::to_string(index);
}

void build_tower(engine::Scene& s) {
    engine::Physics::set_gravity(s, {0, -Tower::kGravity, 0});
    engine::Physics::set_solver_iterations(s, Tower::kSolverIterations);
    build_pedestal(s);
    for (int layer = 0; layer < Tower::kLayers; ++layer)
        for (int index = 0; index < Tower::kSide * Tower::kSide; ++index)
            build_block(s, layer, index);
    build_duck(s);
}

}  // namespace games::duck_block
