// The computer player: it turns the drum a few times, then chooses a free hole on the side
// facing the players and drives the knife in. It never knows the losing hole.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "games/cards/roulette/c_game_0_roulette.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::roulette {

engine::Routine c_game_0_roulette::IE_ai(std::string step) {
    auto u = [this] { return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f; };
    // Still the computer's turn of a game still on: a leave or the end stops it.
    auto on_turn = [this] { return f_playing() && f_ai_turn(); };
    log().info("phase_ai : " + step);
    co_await engine::wait_real_seconds(u());
    std::vector<engine::Object*> free_facing;
    while (free_facing.empty()) {
        if (!on_turn()) co_return;
        const int sweeps = random().range(0, 2);
        for (int k = 0; k < sweeps; ++k) {
            const int b = random().range(-200, 200);
            const float direction = b < 0 ? -1.0f : 1.0f;
            // The sweep is counted as it turns: an angle read back wraps round at 360.
            float left = static_cast<float>(std::abs(b));
            while (left > 0) {
                co_await engine::next_frame();
                if (!on_turn()) co_return;
                const float d = std::min(
                    left, time().delta_time() * static_cast<float>(random().range(80, 200)));
                left -= d;
                if (!g_roulette) continue;
                engine::Transform& tr = g_roulette->transform();
                tr.set_local_rotation(
                    glm::angleAxis(glm::radians(direction * d), glm::vec3(0, 1, 0)) *
                    tr.local_rotation());
            }
        }
        co_await engine::wait_real_seconds(u() * 0.5);
        if (!on_turn()) co_return;
        for (int i = 0; i < kHoles; ++i) {
            engine::Object* hole = t_holes[static_cast<std::size_t>(i)].get();
            if (hole && hole->transform().position().z < 0 &&
                !bo_holes[static_cast<std::size_t>(i)])
                free_facing.push_back(hole);
        }
    }
    engine::Object* chosen = free_facing[static_cast<std::size_t>(
        random().range(0, static_cast<int>(free_facing.size())))];
    f_touch_hole(*chosen);
    co_await engine::wait_real_seconds(u() * 0.5);
    if (!on_turn()) co_return;
    F_press_ok_act();
}

}  // namespace games::roulette
