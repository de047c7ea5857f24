// The throw of the four sticks and the test that they have come to rest.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/device.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "games/board/yut/yut_assets.hpp"
#include "games/common/force_circle.hpp"

namespace games::yut {

namespace {

/// A throw's numbers: offsets and torque for each stick, then release x, y and circle scale.
constexpr std::size_t kThrowFields = 19;
/// A throw still rolling after this long (scaled seconds) is read as the sticks lie.
constexpr double kRestLimit = 10;

}  // namespace

void c_game_9_yut::F_throw_yut(const std::vector<float>& fields) {
    if (!g_circle || fields.size() != kThrowFields) return;
    for (engine::Object* c : scene().find_all_with_tag(games::common::kForceCircleTag))
        scene().destroy(*c);
    for (float f : fields)
        if (!std::isfinite(f)) return;
    g_circle = nullptr;
    F_freeze_yut(false);
    const float power = std::min(fields[18], 2.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Object* point = t_throws[i].get();
        engine::Object* stick = t_yuts[i].get();
        if (!point || !stick) continue;
        engine::Transform& tp = point->transform();
        tp.set_rotation(q_throw);
        tp.set_euler_angles(tp.euler_angles() +
                            glm::vec3(fields[4 * i], fields[4 * i + 1], fields[4 * i + 2]));
        stick->transform().set_position(tp.position());
        stick->transform().set_rotation(tp.rotation());
        if (auto* rb = stick->get_component<engine::Rigidbody>()) {
            rb->add_force(tp.right() * power * 20000.0f);
            rb->add_torque(stick->transform().forward() * fields[4 * i + 3]);
        }
    }
    yut_rest = {};
    fl_throw_time = time().time();
    phase = "throwing";
    F_sound("yut_drop_" + std::to_string(random().range(0, 4)));
}

void c_game_9_yut::F_freeze_yut(bool p) {
    for (auto& s : t_yuts) {
        if (!s) continue;
        if (auto* rb = s->get_component<engine::Rigidbody>()) rb->set_kinematic(p);
        engine::Object* body = s->find_child("yut");
        if (auto* mc = body ? body->get_component<engine::MeshCollider>() : nullptr)
            mc->set_enabled(!p);
    }
}

bool c_game_9_yut::F_check_yut_pos() {
    if (time().time() - fl_throw_time > kRestLimit) return true;
    // Each stick is judged by its own length: one rocking by a fraction of a unit on the mat
    // is still.
    std::vector<games::common::BodySample> sticks;
    for (auto& s : t_yuts)
        if (s) sticks.push_back(games::common::sample_body(*s, kStickLength));
    return yut_rest.sample(sticks, time().time());
}

void c_game_9_yut::test_rest() {
    if (!F_check_yut_pos()) return;
    phase = "check_yut";
    F_check_yut(100);
}

}  // namespace games::yut
