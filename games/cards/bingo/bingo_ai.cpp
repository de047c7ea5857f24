// The computer player: a while after a number appears it presses the first card of its board
// that carries it, judged on the number showing when its wait ends. It thinks about one
// number at a time and lets the others pass.
#include "engine/core/random.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::bingo {

float c_game_5_bingo::f_u() {
    return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f;
}

engine::Routine c_game_5_bingo::IE_ai(int n) {
    if (bo_ai_thinking || !cn) co_return;
    bo_ai_thinking = true;
    co_await engine::wait_real_seconds(f_u());
    // A press that would land after the end changes nothing (f_press_act refuses it too).
    const int me = cn ? cn->aiturn : -1;
    for (int i = 0; i < kBoardCards && phase != "end" && !f_decided(); ++i) {
        engine::Object* o = f_bc(me, i);
        auto* c = card_of(o);
        if (!c || c->in_number != n || c->bo_fill) continue;
        // Still busy while its own right press draws the next number: that one passes.
        f_press_act(me, n, in_number, false, o->name());
        break;
    }
    bo_ai_thinking = false;
}

}  // namespace games::bingo
