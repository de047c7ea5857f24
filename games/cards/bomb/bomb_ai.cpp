// The computer player: it counts its slot up from what it shows and confirms the first value
// that is not below its last found digit and whose tile is not already revealed elsewhere.
#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "games/cards/bomb/c_game_7_bomb.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/numbers.hpp"

namespace games::bomb {

void c_game_7_bomb::F_add_ai_num(const engine::ui::Text& text) {
    auto v = network::relay::read_int(text.text);
    if (v && *v >= 0 && *v < kValues) l_ai_nums.push_back(f_signed_code(*v, f_black(text)));
}

engine::Routine c_game_7_bomb::IE_ai(std::string sts) {
    auto u = [this] { return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f; };
    // The computer's turn still, and the game still on: a leave or a solved code stops it.
    auto on_turn = [this] { return f_playing() && f_ai_game() && turn == cn->aiturn; };
    co_await engine::wait_real_seconds(u() / 1.5);
    if (sts != "turn_ai" || !on_turn()) co_return;
    for (;;) {
        const int code = f_num_change(1);
        if (code == 0) co_return;  // no slot left to dial
        const int shown = std::abs(code) - 1;
        const bool go_on = shown < in_ai_last ||
                           std::find(l_ai_nums.begin(), l_ai_nums.end(), code) != l_ai_nums.end();
        co_await engine::wait_real_seconds(u() * 0.5);
        if (!on_turn()) co_return;
        if (!go_on) break;
    }
    f_enter();
}

}  // namespace games::bomb
