// The throw of the four sticks and the test that they have come to rest.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/device.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "games/common/force_circle.hpp"

namespace games::yut {

namespace {

/// A throw's numbers: offsets and torque for each stick, then release x, y and circle scale.
constexpr std::size_t kThrowFields = 19;
// Seconds after the throw at which the sticks count as at rest even if one is still moving, so the
// game can't wait forever.
constexpr float kRestLimit = 10;
// The most a stick may shift along one axis between two samples and still count as still.
constexpr float kRestStep = 0.1f;

}  // namespace

void c_game_9_yut::F_throw_yut(const std::vector<float>& fields) {
    // g_circle also marks that a throw is pending: it is cleared below, so a repeated call stops
    // here.
    if (!g_circle || fields.size() != kThrowFields) return;
    for (engine::Object* c : scene().find_all_with_tag(games::common::kForceCircleTag))
        scene().destroy(*c);
    for (float f : fields)
        if (!std::isfinite(f)) return;
    g_circle = nullptr;
    // The bodies must leave kinematic mode before the loop, since a kinematic body ignores forces
    // and torques.
    F_freeze_yut(false);
    // Caps the pull: 1.5 gives a force of 30000, while 3 is cut to 2 and gives 40000.
    const float power = std::min(fields[18], 2.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Object* point = t_throws[i].get();
        engine::Object* stick = t_yuts[i].get();
        if (!point || !stick) continue;
        engine::Transform& tp = point->transform();
        // Each throw starts from q_throw, so the angle offsets of earlier throws don't add up.
        tp.set_rotation(q_throw);
        // Stick i owns fields 4i to 4i+3: for i = 2, fields 8, 9 and 10 turn the throw point and
        // field 11 is the torque.
        tp.set_euler_angles(tp.euler_angles() +
                            glm::vec3(fields[4 * i], fields[4 * i + 1], fields[4 * i + 2]));
        stick->transform().set_position(tp.position());
        stick->transform().set_rotation(tp.rotation());
        if (auto* rb = stick->get_component<engine::Rigidbody>()) {
            rb->add_force(tp.right() * power * 20000.0f);
            rb->add_torque(stick->transform().forward() * fields[4 * i + 3]);
        }
    }
    // Restarts both clocks of the rest test: n spaces the samples and fl_throw_time starts the
    // time limit.
    n = 0;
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
    auto sample = [this] {
        for (std::size_t i = 0; i < 4; ++i)
            if (t_yuts[i]) v_yuts[i] = t_yuts[i]->transform().position();
    };
    // An x of exactly 0 for the first stick is read as no sample yet, so this pass records
    // positions and decides nothing.
    if (v_yuts[0].x == 0) {
        sample();
        return false;
    }
    bool still = true;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!t_yuts[i]) continue;
        glm::vec3 d = glm::abs(t_yuts[i]->transform().position() - v_yuts[i]);
        if (d.x > kRestStep || d.y > kRestStep || d.z > kRestStep) still = false;
    }
    // Movement makes the current positions the new baseline, so the next pass measures one
    // interval and not the whole roll.
    if (!still) sample();
    return still;
}

void c_game_9_yut::test_rest() {
    n += time().delta_time();
    // Samples lie over 0.15 s apart, because a rolling stick may shift less than kRestStep in one
    // frame. At 0.04 s a frame, the test runs on the fourth.
    if (n <= 0.15f) return;
    bool rest = F_check_yut_pos();
    n = 0;
    if (!rest) return;
    phase = "check_yut";
    F_check_yut(100);
}

}  // namespace games::yut
