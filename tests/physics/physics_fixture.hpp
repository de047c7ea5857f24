#pragma once
#include <memory>
#include <string>

#include "engine/physics/physics.hpp"
#include "tests/support/device_fixture.hpp"

namespace testing_support {

/// A headless device whose test scene is stepped by the physics system.
class PhysicsTest : public DeviceTest {
  protected:
    engine::Scene& open_physics(std::function<void(engine::Scene&)> build, std::uint64_t seed = 1) {
        engine::Scene& s = open(std::move(build), seed);
        device().add_system(std::make_unique<engine::PhysicsSystem>());
        return s;
    }
    engine::Object& find(const std::string& name) { return *device().scene().find(name); }
    template <class T>
    T& get(const std::string& name) {
        return *find(name).get_component<T>();
    }
};

/// A static floor whose top is at y = 0.
inline engine::Object& add_floor(engine::Scene& s, float half = 50) {
    engine::Object& f = s.create("floor");
    f.transform().set_position({0, -0.5f, 0});
    f.add_component<engine::BoxCollider>().size = {2 * half, 1, 2 * half};
    return f;
}

/// A dynamic box of the given size and mass.
inline engine::Object& add_box(engine::Scene& s, const std::string& name, glm::vec3 pos,
                               glm::vec3 size = glm::vec3(1), float mass = 1) {
    engine::Object& o = s.create(name);
    o.transform().set_position(pos);
    o.add_component<engine::BoxCollider>().size = size;
    o.add_component<engine::Rigidbody>().set_mass(mass);
    return o;
}

}  // namespace testing_support
