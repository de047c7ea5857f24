// The computer player: on its own turn it may ring before turning its card, and again after.
// Every action is checked against the table as it is when the wait ends.
#include "engine/core/random.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::bell {

float c_game_3_bell::f_u() {
    return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f;
}

void c_game_3_bell::stop_ai() {
    if (ai_) stop_routine(ai_);
    ai_ = {};
}

engine::Routine c_game_3_bell::IE_ai(std::string sts) {
    co_await engine::wait_real_seconds(f_u() / 1.5f);
    if (sts != "touch_card" || !cn) co_return;
    const int me = cn->aiturn;
    const std::string my_phase = "player" + std::to_string(me);
    auto ring = [this, me] {
        engine::Object* bell = scene().find("bell_player" + std::to_string(me));
        if (!bell || !f_player_phase() || f_out(me)) return;
        // The ring may end this routine's turn; it must not stop the routine that rings.
        ai_ = {};
        f_bell(*bell);
    };
    if (F_decide_bell_ai(95)) {
        co_await engine::wait_real_seconds(f_u() * 0.5f);
        ring();
        co_return;
    }
    if (phase != my_phase || turn != me) co_return;
    // Turning the card passes the turn; this routine keeps going for the ring after it.
    ai_ = {};
    f_show_card();
    co_await engine::wait_real_seconds(f_u() * 0.5f);
    if (F_decide_bell_ai(90)) ring();
}

bool c_game_3_bell::F_decide_bell_ai(int n) {
    if (g_shows.size() < 2 || g_shows[0].empty() || g_shows[1].empty()) return false;
    if (f_mark_visible()) return false;
    if (random().range(0, 100) > n) return false;
    return F_check_card();
}

}  // namespace games::bell
