// The computer player: it answers the info box and picks a lottery number; it throws, moves
// and spins through the same turn routine as everyone.
#include "engine/core/random.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::life {

float c_game_14_life::f_u() {
    return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f;
}

engine::Routine c_game_14_life::IE_ai(std::string phase_ai, bool ctt) {
    co_await engine::wait_real_seconds(f_u());
    if (!f_ai_on_turn() || phase == "end") co_return;
    if (phase_ai == "F_show_info") {
        // Only square "14" asks yes or no: buy the lottery card while it can afford it.
        F_press_act(ctt ? (current().money > 20 ? 1 : -1) : 1);
    } else if (phase_ai == "lotto") {
        F_press_lotto_number_act(random().range(1, 7));
    }
}

}  // namespace games::life
