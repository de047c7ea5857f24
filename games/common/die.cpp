// The die that the dice board games throw: its template, its face reading and its rest test.
#include "games/common/die.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "assets/meshes.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace games::common {

namespace {

using glm::vec2;
using glm::vec3;

constexpr const char* kBodyMesh = "mesh/8/dice0";
constexpr const char* kPipMesh = "mesh/8/dice_pip";
constexpr float kPipRadius = 0.09f * kDieEdge;
/// The one pip, larger and red, as on the dice of this part of the world.
constexpr float kAcePipRadius = 0.16f * kDieEdge;
constexpr float kPipThickness = 0.02f * kDieEdge;
/// Pip places on a face, in multiples of a quarter edge from its middle.
constexpr float kPipStep = 0.25f * kDieEdge;

/// The outward direction of each face 1 .. 6 in the die's own frame, opposite faces adding up
/// to seven.
const std::array<vec3, 6> kFaceNormals = {vec3(0, 1, 0),  vec3(0, 0, 1),  vec3(1, 0, 0),
                                          vec3(-1, 0, 0), vec3(0, 0, -1), vec3(0, -1, 0)};

std::vector<vec2> pip_places(int face) {
    switch (face) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{-1, -1}, {1, 1}};
        case 3:
            return {{-1, -1}, {0, 0}, {1, 1}};
        case 4:
            return {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        case 5:
            return {{-1, -1}, {-1, 1}, {0, 0}, {1, -1}, {1, 1}};
        default:
            return {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
    }
}

/// The face child: at the middle of the face, its up direction pointing out of the die.
void build_face(engine::Object& die, int face, const std::shared_ptr<const engine::Mesh>& pip) {
    engine::Scene& scene = die.scene();
    engine::Object& f = scene.create(std::to_string(face), &die);
    const vec3 normal = kFaceNormals[static_cast<std::size_t>(face - 1)];
    f.transform().set_local_position(normal * (kDieEdge / 2));
    f.transform().set_local_rotation(glm::rotation(vec3(0, 1, 0), normal));
    const bool ace = face == 1;
    for (vec2 at : pip_places(face)) {
        engine::Object& p = scene.create("pip", &f);
        p.transform().set_local_position(vec3(at.x * kPipStep, kPipThickness / 4, at.y * kPipStep));
        if (ace)
            p.transform().set_local_scale(
                vec3(kAcePipRadius / kPipRadius, 1, kAcePipRadius / kPipRadius));
        p.add_component<engine::MeshFilter>().mesh = pip;
        auto& r = p.add_component<engine::MeshRenderer>();
        r.material().color =
            ace ? glm::vec4(0.8f, 0.1f, 0.12f, 1) : glm::vec4(0.08f, 0.08f, 0.1f, 1);
    }
}

void build_die(engine::Object& root) {
    auto& res = root.device().resources();
    root.add_component<engine::MeshFilter>().mesh = res.load<engine::Mesh>(kBodyMesh);
    root.add_component<engine::MeshRenderer>().material().color = glm::vec4(0.97f, 0.95f, 0.9f, 1);
    auto& box = root.add_component<engine::BoxCollider>();
    box.size = vec3(kDieEdge);
    // A grippy, lively die: it tips over and bounces on rather than sliding, so that the face
    // it shows does not follow from the way it was launched.
    box.friction = 1;
    box.bounciness = 0.6f;
    auto& body = root.add_component<engine::Rigidbody>();
    // Heavy enough that the games' throwing forces give a lively but bounded flight.
    body.set_mass(10);
    body.set_angular_drag(0.3f);
    auto pip = res.load<engine::Mesh>(kPipMesh);
    for (int face = 1; face <= 6; ++face)
        build_face(root, face, pip);
}

/// A direction given in the launcher's frame, in the frame of the die make_die turns in it.
vec3 in_die(vec3 in_launcher) {
    return glm::inverse(die_turn()) * glm::normalize(in_launcher);
}

void add_mesh(engine::Catalog& c, const char* path, engine::Mesh (*make)()) {
    c.add_resource<engine::Mesh>(path, std::function<std::shared_ptr<const engine::Mesh>()>([make] {
                                     return std::make_shared<const engine::Mesh>(make());
                                 }));
}

}  // namespace

void add_die(engine::Catalog& catalog) {
    add_mesh(catalog, kBodyMesh, [] { return assets::make_box(vec3(kDieEdge)); });
    add_mesh(catalog, kPipMesh,
             [] { return assets::make_cylinder(kPipRadius, kPipThickness, 16); });
    catalog.add_template(kDieTemplate, build_die);
}

glm::quat die_turn() {
    return glm::rotation(glm::normalize(vec3(1, 1, 1)), vec3(0, 0, 1));
}

vec3 die_right(const engine::Object& die) {
    return die.transform().rotation() * in_die(vec3(1, 0, 1));
}

vec3 die_up(const engine::Object& die) {
    return die.transform().rotation() * in_die(vec3(-1, 0, 1));
}

engine::Object* make_die(engine::Scene& scene, vec3 position, glm::quat rotation, float scale,
                         std::string_view name) {
    engine::Object* die = scene.instantiate(kDieTemplate, position, rotation * die_turn());
    if (!die) return nullptr;
    die->set_name(std::string(name));
    die->transform().set_local_scale(vec3(scale));
    return die;
}

int die_face(const engine::Object& die) {
    int face = 1;
    float top = 0;
    bool found = false;
    for (int k = 1; k <= 6; ++k) {
        const engine::Object* f = die.find_child(std::to_string(k));
        if (!f) continue;
        const float y = f->transform().position().y;
        if (!found || y > top) face = k, top = y, found = true;
    }
    return face;
}

int stop_die(engine::Object& die) {
    if (auto* body = die.get_component<engine::Rigidbody>()) body->set_kinematic(true);
    return die_face(die);
}

float die_edge(const engine::Object& die) {
    const vec3 s = glm::abs(die.transform().lossy_scale());
    return kDieEdge * std::max({s.x, s.y, s.z});
}

bool DieRestWatch::sample(const engine::Object& die, double now) {
    const BodySample body = sample_body(die, die_edge(die));
    return watch_.sample(std::span(&body, 1), now);
}

engine::Routine IE_wait_die_rest(engine::Ref<engine::Object> die, DieRestWatch watch) {
    while (die && !watch.sample(*die, die->device().time().time()))
        co_await engine::next_frame();
}

}  // namespace games::common
