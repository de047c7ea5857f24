// An ice block: its neighbours by hex coordinates, the push down and the sinking away of a
// block pushed too deep, which ends at the sunk height with the block hidden and out of play.
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"

namespace games::arctic_duck {

namespace {

/// The neighbours' offsets, in the order of g_sides.
constexpr int kSides[6][2] = {{0, 2}, {1, 1}, {1, -1}, {0, -2}, {-1, -1}, {-1, 1}};

}  // namespace

void c_game_2_iceblock_each::start() {
    f_check_around();
}

void c_game_2_iceblock_each::f_check_around() {
    g_sides = {};
    engine::Object* ice = scene().find("ice");
    if (!ice) return;
    for (engine::Object* child : ice->children()) {
        auto* other = child->get_component<c_game_2_iceblock_each>();
        if (!other || other == this) continue;
        for (int k = 0; k < 6; ++k)
            if (other->x == x + kSides[k][0] && other->y == y + kSides[k][1])
                g_sides[static_cast<std::size_t>(k)] = child;
    }
}

float c_game_2_iceblock_each::f_height() const {
    return transform().local_position().y;
}

void c_game_2_iceblock_each::f_set_height(float h) {
    glm::vec3 p = transform().local_position();
    p.y = h;
    transform().set_local_position(p);
    if (h < kSinkDepth) f_sink();
}

engine::Routine c_game_2_iceblock_each::IE_pos(float depth) {
    if (bo_sunk) co_return;
    f_set_height(f_height() - depth);
    co_return;
}

void c_game_2_iceblock_each::f_sink() {
    if (f_gone()) return;
    bo_sinking = true;
    b_touchable = false;
    start_routine(IE_sink());
}

engine::Routine c_game_2_iceblock_each::IE_sink() {
    for (;;) {
        glm::vec3 p = transform().local_position();
        if (p.y <= kSunkHeight) break;
        p.y = std::max(kSunkHeight, p.y - kSinkSpeed * time().delta_time());
        transform().set_local_position(p);
        co_await engine::next_frame();
    }
    bo_sinking = false;
    bo_sunk = true;
    b_touchable = false;
    // A collider of no size is no shape at all: the block leaves the physics first.
    for (auto* c : object().get_components<engine::Collider>())
        c->set_enabled(false);
    transform().set_local_scale(glm::vec3(0));
}

}  // namespace games::arctic_duck
