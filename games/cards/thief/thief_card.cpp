// A card's flight to its slot, its fade when it leaves with its pair, and its face.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"

namespace games::thief {

namespace {

/// Flight speed, units per second of game time.
constexpr float kFlightSpeed = 600;
// Real seconds between fade steps: from alpha 1, steps of 0.02 take about 50 waits, so at least
// half a second.
constexpr double kFadeStep = 0.01;
constexpr float kFadeAlpha = 0.02f;

}  // namespace

void c_game_4_thief_card_::start() {
    // A controller already set, as f_make_deck does, is kept.
    if (!cg) cg = scene().find_object_of_type<c_game_4_thief_>();
}

void c_game_4_thief_card_::f_face(bool front) {
    bo_front = front;
    // Uses the stored fl_yaw, so F_show_deck_each updates that before calling here.
    transform().set_euler_angles({front ? -90.0f : 90.0f, fl_yaw, 0});
}

engine::Routine c_game_4_thief_card_::IE_move(glm::vec3 v, int target_turn) {
    // Set before the flight, so the card counts as the target seat's while still in the air.
    turn = target_turn;
    while (true) {
        const glm::vec3 at = transform().position();
        const glm::vec3 d = v - at;
        const float left = glm::length(d), step = kFlightSpeed * time().delta_time();
        // Ends the flight before a step could overshoot; it also catches a distance of zero, which
        // the division below could not take.
        if (left <= step) break;
        transform().set_position(at + d * (step / left));
        co_await engine::next_frame();
    }
    // Lands exactly on the point before the controller hears of it.
    transform().set_position(v);
    if (cg) cg->f_card_arrived();
}

engine::Routine c_game_4_thief_card_::IE_disappear() {
    bo_vanishing = true;
    if (auto* box = object().get_component<engine::BoxCollider>()) scene().destroy(*box);
    auto* r = object().get_component<engine::MeshRenderer>();
    if (!r || r->materials.empty()) {
        scene().destroy(object());
        co_return;
    }
    for (auto& m : r->materials)
        m.transparent = true;
    // The first material's alpha drives the loop; the others copy it, so back and picture fade
    // together.
    while (r->materials[0].color.w > 0) {
        co_await engine::wait_real_seconds(kFadeStep);
        const float a = std::max(0.0f, r->materials[0].color.w - kFadeAlpha);
        for (auto& m : r->materials)
            m.color.w = a;
        if (engine::Object* frame = object().find_child("card_j_edge"))
            if (auto* fr = frame->get_component<engine::MeshRenderer>()) fr->material().color.w = a;
    }
    scene().destroy(object());
}

}  // namespace games::thief
