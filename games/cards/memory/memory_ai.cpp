// The computer player of a game against the computer: it dismisses its banner, turns a random
// card, and takes its partner as second card as often as it remembers it.
#include <algorithm>

#include "engine/core/random.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::memory {

namespace {

/// Memory lost at each turn change, and the pause before the computer's first card.
constexpr int kForgetting = 10;
constexpr double kFirstCardPause = 0.5;
constexpr double kSecondCardFactor = 1.5;

}  // namespace

void c_game_19_memory::F_ai_rate_reduce() {
    for (auto& card : cmcs)
        if (card && !card->f_removed() && card->ai_rate > 0)
            card->ai_rate = std::max(0, card->ai_rate - kForgetting);
}

c_game_19_memory_card* c_game_19_memory::f_random_card(const c_game_19_memory_card* except) {
    const bool any = std::any_of(cmcs.begin(), cmcs.end(), [except](const auto& c) {
        return c && !c->f_removed() && c.get() != except;
    });
    if (!any) return nullptr;
    for (;;) {
        c_game_19_memory_card* c = cmcs[static_cast<std::size_t>(random().range(0, kCards))].get();
        if (c && !c->f_removed() && c != except) return c;
    }
}

c_game_19_memory_card* c_game_19_memory::f_ai_second(const c_game_19_memory_card& first) {
    for (auto& card : cmcs) {
        if (!card || card.get() == &first || card->f_removed()) continue;
        if (card->f_picture() != first.f_picture()) continue;
        if (card->ai_rate > 0 && random().range(0, 100) < card->ai_rate) return card.get();
    }
    return nullptr;
}

engine::Routine c_game_19_memory::IE_ai(std::string phase_ai) {
    auto u = [this] { return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f; };
    auto gone = [this] { return f_stopped() || end || !f_ai_on_turn(); };
    if (phase_ai == "F_press_touch_act") {
        co_await engine::wait_real_seconds(u());
        if (!gone()) F_press_touch_act();
        co_return;
    }
    if (phase_ai != "touch_card") co_return;
    co_await engine::wait_real_seconds(u());
    co_await engine::wait_real_seconds(kFirstCardPause);
    if (gone()) co_return;
    engine::Ref<c_game_19_memory_card> first = f_random_card(nullptr);
    if (!first) co_return;
    F_press_card_act(first->object().name());
    engine::Ref<c_game_19_memory_card> partner = f_ai_second(*first);
    co_await engine::wait_real_seconds(kSecondCardFactor * u());
    if (gone() || !first) co_return;
    c_game_19_memory_card* second = partner ? partner.get() : f_random_card(first.get());
    if (second) F_press_card_act(second->object().name());
}

}  // namespace games::memory
