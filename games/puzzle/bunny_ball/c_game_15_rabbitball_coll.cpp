// What a ball does to the rabbit or zone it enters: a hit stuns the rabbit, a back line holds
// the ball, a half takes its colour and may decide the game.
#include "games/puzzle/bunny_ball/c_game_15_rabbitball_coll.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/bunny_ball/bunny_ball_assets.hpp"
#include "games/puzzle/bunny_ball/c_game_15_rabbitball.hpp"

namespace games::bunny_ball {

namespace {

/// Where a ball stops on a back line.
constexpr float kBackLine = 190;

}  // namespace

// Accepts nullptr, so callers can pass on the result of a rabbit lookup and test only what comes
// back.
c_game_15_rabbitball_coll* coll_of(const engine::Object* o) {
    return o ? o->get_component<c_game_15_rabbitball_coll>() : nullptr;
}

void c_game_15_rabbitball_coll::start() {
    if (engine::Object* canvas = scene().find("Canvas"))
        c15 = canvas->get_component<c_game_15_rabbitball>();
    // Zones are done here; only a rabbit has a "touch" child to hide until F_hit() shows it.
    if (!object().compare_tag("Player")) return;
    if (engine::Object* touch = object().find_child("touch")) touch->set_active(false);
}

void c_game_15_rabbitball_coll::on_trigger_enter(engine::Collider& other) {
    if (!other.compare_tag("0")) return;
    engine::Object& ball = other.object();
    const std::string& zone = object().tag();
    if (zone == "Player") {
        if (comes_toward(ball)) F_hit();
    } else if (zone == "1") {
        stop_on_back_line(ball);
    } else if (zone == "2" || zone == "3") {
        colour_half(ball);
        // The zone overrides the ball's centre in the count: if the last ball enters zone "2" with
        // its centre still at z = -3, it counts as far, the sum is 13 and player 1 wins at once.
        if (c15) c15->F_check_win(&ball, zone == "2");
    }
}

bool c_game_15_rabbitball_coll::comes_toward(const engine::Object& ball) const {
    const auto* body = ball.get_component<engine::Rigidbody>();
    if (!body) return false;
    const float back_line_side = transform().local_position().z > 0 ? 1.0f : -1.0f;
    // For the rabbit at z > 0, a ball with z velocity 80 gives 80 and hits, while its own throw at
    // -80 does not. A ball at rest gives 0 and never stuns.
    return body->velocity().z * back_line_side > 0;
}

void c_game_15_rabbitball_coll::F_hit() {
    if (c15) c15->f_sound("s_breath");
    if (auto* shake = object().get_component<engine::Animator>()) shake->set_enabled(true);
    // Set rather than added: a second hit during a stun asks for ten taps again, not twenty.
    damage = 10;
    if (c15) c15->F_particle("p_hit", object(), 1);
    if (engine::Object* touch = object().find_child("touch")) touch->set_active(true);
    if (!g_sweat && c15) g_sweat = c15->F_particle("p_sweat_loop", object(), 3);
}

void c_game_15_rabbitball_coll::F_recover() {
    damage = 0;
    if (engine::Object* touch = object().find_child("touch")) touch->set_active(false);
    if (auto* shake = object().get_component<engine::Animator>()) {
        shake->speed = 1;
        shake->set_enabled(false);
    }
    // The shake may be cut off at any point of its motion, so the scale is put back by hand.
    transform().set_local_scale(glm::vec3(1));
    if (g_sweat) scene().destroy(*g_sweat);
    // F_hit() adds sweat only when this is empty, so the next stun depends on the reset.
    g_sweat = nullptr;
}

void c_game_15_rabbitball_coll::stop_on_back_line(engine::Object& ball) {
    const glm::vec3 at = ball.transform().local_position();
    // 190 lies beyond the controller's kBackLineReach of 185, so a ball stopped here can be thrown
    // by a tap. The sign of z picks the line: -182 becomes -190.
    ball.transform().set_local_position({at.x, at.y, at.z > 0 ? kBackLine : -kBackLine});
    auto* body = ball.get_component<engine::Rigidbody>();
    if (!body) return;
    // Takes the place of the FreezePositionY set by the throw, so the ball is no longer held at
    // flight height.
    body->set_constraints(engine::FreezePositionZ);
    // It rests there until thrown: what is left of its sideways run stops too.
    body->set_velocity(glm::vec3(0));
}

void c_game_15_rabbitball_coll::colour_half(engine::Object& ball) {
    if (auto* look = ball.get_component<engine::MeshRenderer>())
        look->material().color = object().compare_tag("2") ? kFarColour : kNearColour;
}

}  // namespace games::bunny_ball
