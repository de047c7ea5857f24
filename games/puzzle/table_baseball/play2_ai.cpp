// The computer player of table baseball: it pitches while player 1 bats and bats while player
// 1 pitches.
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"

namespace games::table_baseball {

namespace {

/// The computer's pitch starts once the ball is drawn back this far.
constexpr float kPitchFrom = 20;
/// It swings at a ball this close to the plate; a ball further out than kWide is wide.
constexpr float kSwingAt = -30, kWide = 10;
/// The wind-up is done once the figure's turn passes these (quaternion z component).
constexpr float kRightReady = -0.1f, kLeftReady = 0.7f;

}  // namespace

void play2_play::ai() {
    engine::Object* b = ball.get();
    if (!b) return;
    auto* body = b->get_component<engine::Rigidbody>();
    if (p1turn) {
        if (deffentouch || !body) return;
        glm::vec3 p = b->transform().position();
        if (p.z < kPitchFrom) {
            p.z += 1;
            b->transform().set_position(p);
            return;
        }
        body->add_force(b->transform().forward() * static_cast<float>(random().range(5000, 9000)));
        body->add_force(b->transform().right() * static_cast<float>(random().range(-800, 800)));
        deffentouch = true;
        return;
    }
    engine::Object* figure = batter.get();
    if (!figure) return;
    if (!ai_batter_ready) {
        ai_r += 10;
        figure->transform().set_local_euler_angles({-90, 0, batterright ? ai_r + 180 : 300 - ai_r});
        const float z = figure->transform().rotation().z;
        ai_batter_ready = batterright ? z < kRightReady : z > kLeftReady;
        return;
    }
    if (batswing || b->transform().position().z >= kSwingAt) return;
    const float x = b->transform().position().x;
    const bool wide = x < -kWide || x > kWide;
    // Both draws are made in every such frame.
    const bool wide_passes = random().range(0, 10) == 1;
    const bool passes = random().range(0, 2) == 1;
    if ((wide && !wide_passes) || !passes) return;
    engine::Object* root = batterroot.get();
    auto* rig = root ? root->get_component<engine::Rigidbody>() : nullptr;
    if (!rig) return;
    swingpower = static_cast<float>(random().range(500, 4000));
    const auto torque = static_cast<float>(random().range(1000, 2000));
    if (batterright) {
        rig->add_torque(root->transform().up() * -torque);
    } else {
        swingpower = -swingpower;
        rig->add_torque(root->transform().up() * torque);
    }
    batswing = true;
}

}  // namespace games::table_baseball
