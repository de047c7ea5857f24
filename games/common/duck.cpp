// The duck that sits on top of the tower and ice games until it falls.
#include "games/common/duck.hpp"

#include <memory>

#include "assets/meshes.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace games::common {

namespace {

using glm::vec3;

constexpr const char* kRoundMesh = "mesh/common/duck_round";
constexpr const char* kFeatherMaterial = "mesh/Materials/m_duck_feather";
constexpr const char* kBeakMaterial = "mesh/Materials/m_duck_beak";
constexpr const char* kEyeMaterial = "mesh/Materials/m_duck_eye";

/// One part of the duck: the round mesh stretched to size, centred at the position (feet at
/// the origin, beak along +z), in the material.
engine::Object& add_part(engine::Object& duck, const char* name, vec3 centre, vec3 size,
                         const char* material) {
    engine::Scene& scene = duck.scene();
    auto& res = duck.device().resources();
    engine::Object& part = scene.create(name, &duck);
    part.transform().set_local_position(centre - vec3(0, kDuckBodyHeight, 0));
    part.transform().set_local_scale(size);
    part.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(kRoundMesh);
    part.add_component<engine::MeshRenderer>().set_material(res.load<engine::Material>(material));
    return part;
}

void build_duck(engine::Object& root) {
    engine::Object& body =
        add_part(root, "body", {0, 0.28f, -0.02f}, {0.72f, 0.56f, 1.0f}, kFeatherMaterial);
    // The belly is flat so that the duck sits still on a level top and goes only when the
    // top tilts or is pulled away; the box stays inside the round body that is drawn.
    auto& belly = body.add_component<engine::BoxCollider>();
    belly.size = {0.86f, 0.96f, 0.86f};
    belly.friction = 0.8f;
    // The head sits on the front of the body, sunk into it a little as a neck.
    engine::Object& head = add_part(root, "head", {0, 0.74f, 0.2f}, vec3(0.48f), kFeatherMaterial);
    head.add_component<engine::SphereCollider>();
    engine::Object& beak =
        add_part(root, "beak", {0, 0.71f, 0.47f}, {0.24f, 0.09f, 0.24f}, kBeakMaterial);
    beak.add_component<engine::BoxCollider>().size = vec3(0.9f);
    for (float side : {-1.0f, 1.0f})
        add_part(root, "eye", {side * 0.13f, 0.82f, 0.38f}, vec3(0.07f), kEyeMaterial);
    root.add_component<engine::Rigidbody>().set_angular_drag(0.2f);
}

engine::Material material(const char* name, glm::vec4 color) {
    engine::Material m;
    m.name = name;
    m.color = color;
    return m;
}

}  // namespace

void add_duck(engine::Catalog& catalog) {
    catalog.add_resource<engine::Mesh>(
        kRoundMesh, std::function<std::shared_ptr<const engine::Mesh>()>([] {
            return std::make_shared<const engine::Mesh>(assets::make_sphere(0.5f, 24, 12));
        }));
    catalog.add_resource<engine::Material>(kFeatherMaterial,
                                           material("m_duck_feather", {1, 0.86f, 0.2f, 1}));
    catalog.add_resource<engine::Material>(kBeakMaterial,
                                           material("m_duck_beak", {1, 0.5f, 0.1f, 1}));
    catalog.add_resource<engine::Material>(kEyeMaterial,
                                           material("m_duck_eye", {0.08f, 0.08f, 0.1f, 1}));
    catalog.add_template(kDuckTemplate, build_duck);
}

engine::Object* make_duck(engine::Scene& scene, vec3 feet, float height, glm::quat rotation) {
    const vec3 centre = feet + rotation * vec3(0, kDuckBodyHeight * height, 0);
    engine::Object* duck = scene.instantiate(kDuckTemplate, centre, rotation);
    if (!duck) return nullptr;
    duck->set_name(kDuckName);
    duck->transform().set_local_scale(vec3(height));
    return duck;
}

}  // namespace games::common
