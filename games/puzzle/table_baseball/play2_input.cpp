// Table baseball's input: touches and the mouse routed by screen half to the pitch or the
// swing. Each half follows only the pointer that began on it in this pitch, so a touch that
// wanders onto the other half, or one left over from an earlier pitch, neither pitches nor
// swings.
#include <algorithm>
#include <cmath>

#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"

namespace games::table_baseball {

namespace {

/// The pitch: the pull measured in a screen 500 units tall, its limit, and the force range.
constexpr float kPullScreen = 500, kPullDivisor = 5, kPullLimit = 35;
constexpr float kForcePerPixel = 40, kMinForce = 2600, kMaxForce = 8000;
constexpr float kSideDivisor = 1600;
/// The batter figure's turn at rest and in the wind-up, right- and left-handed.
constexpr float kRightRest = 260, kRightWindUp = 240, kLeftRest = 300;
constexpr float kSwingPerPixel = 10;

}  // namespace

std::optional<bool> play2_play::half_pitches(int side) const {
    // The upper half belongs to a second player only.
    if (side == 1 && gametype != 2) return std::nullopt;
    return side == 0 ? !p1turn : p1turn;
}

void play2_play::read_touches() {
    const auto& touches = input().touches();
    // Two players may each hold a finger; a third means a palm or a child, and nothing counts.
    if (touches.empty() || touches.size() > 2) return;
    for (const engine::Touch& t : std::vector(touches)) {
        switch (t.phase) {
            case engine::TouchPhase::Began:
                touchbegan(t.position, t.id);
                break;
            case engine::TouchPhase::Moved:
                touchmove(t.position, t.id);
                break;
            case engine::TouchPhase::Ended:
                touchend(t.position, t.id);
                break;
            default:
                break;
        }
    }
}

void play2_play::read_mouse() {
    const engine::Input& in = input();
    const glm::vec2 at = in.mouse_position();
    if (in.get_mouse_button_down(0)) {
        mouset = true;
        touchbegan(at, kMouse);
    }
    if (mouset) touchmove(at, kMouse);
    if (in.get_mouse_button_up(0) && mouset) {
        mouset = false;
        touchend(at, kMouse);
    }
}

void play2_play::touchbegan(glm::vec2 v, int id) {
    const int side = half_of(v);
    const auto pitches = half_pitches(side);
    // A pointer belongs to the half it last began on.
    for (auto& p : pull_)
        if (p == id) p.reset();
    if (!pitches) return;
    pull_[static_cast<std::size_t>(side)] = id;
    *pitches ? touchbegan_deff(v) : touchbegan_att(v);
}

void play2_play::touchmove(glm::vec2 v, int id) {
    const int side = half_of(v);
    const auto pitches = half_pitches(side);
    if (!pitches || pull_[static_cast<std::size_t>(side)] != id) return;
    *pitches ? touchmove_deff(v) : touchmove_att(v);
}

void play2_play::touchend(glm::vec2 v, int id) {
    const int side = half_of(v);
    const auto pitches = half_pitches(side);
    const bool own = pull_[static_cast<std::size_t>(side)] == id;
    for (auto& p : pull_)
        if (p == id) p.reset();
    if (!pitches || !own) return;
    *pitches ? touchend_deff(v) : touchend_att(v);
}

void play2_play::touchbegan_deff(glm::vec2 v) {
    if (deffentouch) return;
    deffenx1 = v.x;
    deffeny1 = v.y;
}

void play2_play::touchmove_deff(glm::vec2 v) {
    engine::Object* b = ball.get();
    if (deffentouch || !b) return;
    glm::vec3 p = b->transform().position();
    p.z = std::min(std::abs(deffeny1 - v.y) / (h / kPullScreen) / kPullDivisor, kPullLimit);
    b->transform().set_position(p);
}

void play2_play::touchend_deff(glm::vec2 v) {
    engine::Object* b = ball.get();
    if (deffentouch || !b) return;
    auto* body = b->get_component<engine::Rigidbody>();
    if (!body) return;
    const float f = std::clamp(std::abs(deffeny1 - v.y) * kForcePerPixel, kMinForce, kMaxForce);
    body->add_force(b->transform().forward() * f);
    float s = (deffenx1 - v.x) * f / kSideDivisor;
    if (!p1turn) s = -s;
    body->add_force(b->transform().right() * (w * s / 1000));
    deffentouch = true;
}

void play2_play::touchbegan_att(glm::vec2 v) {
    attacky1 = v.y;
    engine::Object* root = batterroot.get();
    if (!root) return;
    if (auto* body = root->get_component<engine::Rigidbody>()) {
        body->set_kinematic(true);
        body->set_kinematic(false);
    }
    root->transform().set_rotation(glm::quat(1, 0, 0, 0));
    if (auto* b = batter.get())
        b->transform().set_local_euler_angles({-90, 0, batterright ? kRightRest : kLeftRest});
}

void play2_play::touchmove_att(glm::vec2 v) {
    const float d = std::abs(attacky1 - v.y);
    swingv = d;
    if (auto* b = batter.get())
        b->transform().set_local_euler_angles(
            {-90, 0, batterright ? d + kRightWindUp : kLeftRest - d});
}

void play2_play::touchend_att(glm::vec2 v) {
    batswing = true;
    const float d = std::abs(attacky1 - v.y);
    swingpower = d * kSwingPerPixel * (batterright ? 1.0f : -1.0f);
    engine::Object* root = batterroot.get();
    if (!root) return;
    if (auto* body = root->get_component<engine::Rigidbody>())
        body->add_torque(root->transform().up() * -swingpower);
}

}  // namespace games::table_baseball
