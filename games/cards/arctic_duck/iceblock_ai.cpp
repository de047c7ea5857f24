// The computer player: after a moment's thought it touches a random block it may choose,
// holds it while the power bar runs for half a second to two seconds, and lets go.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"

namespace games::arctic_duck {

engine::Routine c_game_2_iceblock::IE_ai(std::string n) {
    auto on_turn = [this] { return !bo_end && f_ai_turn(); };
    if (!on_turn()) co_return;
    co_await engine::wait_real_seconds(random().range(cn->ai_min, cn->ai_max));
    if (!on_turn()) co_return;
    if (n == "select") {
        // Only blocks still in play: a sunk one is never chosen.
        std::vector<engine::Object*> free;
        for (const auto& b : l_ices)
            if (c_game_2_iceblock_each* e = f_block(b.get()); e && e->b_touchable && !e->f_gone())
                free.push_back(b.get());
        if (free.empty()) co_return;
        engine::Object* chosen =
            free[static_cast<std::size_t>(random().range(0, static_cast<int>(free.size())))];
        f_send("f_pan_start_act:" + chosen->name());
    }
    co_await engine::wait_real_seconds(random().range(0.5f, 2.0f));
    if (!on_turn() || phase != "selected") co_return;
    network::relay::MessageBuilder m("f_pan_end_act");
    m.add_real(f_power());
    if (auto text = m.build()) f_send(*text);
}

}  // namespace games::arctic_duck
