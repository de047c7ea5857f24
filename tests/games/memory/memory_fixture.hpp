#pragma once
// Memory cards on the app's own headless device, played through taps on the banner's overlay
// and on the cards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace memory_testing {

using games::memory::c_game_19_memory;
using games::memory::c_game_19_memory_card;
using games::memory::kCards;

/// The object path of card i.
inline std::string card_path(int i) {
    return "Canvas/g_cards/" + std::to_string(i / games::memory::kGroupSize) + "/" +
           std::to_string(i);
}

/// What a player sees of the cards on one device, and their hands there.
class Cards {
  public:
    virtual ~Cards() = default;
    virtual engine::Device& device() = 0;
    virtual void step(int n = 1) = 0;

    engine::Scene& scene() { return device().scene(); }
    c_game_19_memory& game() { return *scene().find("Canvas")->get_component<c_game_19_memory>(); }
    c_game_19_memory_card& card(int i) { return *game().cmcs.at(static_cast<std::size_t>(i)); }
    int pair_number(int i) { return game().in_numbers.at(static_cast<std::size_t>(i)); }
    /// The other card of card i's pair.
    int partner(int i) {
        for (int j = 0; j < kCards; ++j)
            if (j != i && pair_number(j) == pair_number(i)) return j;
        return -1;
    }
    /// The first card on the table from `from` on, or -1.
    int first_on_table(int from = 0) {
        for (int i = from; i < kCards; ++i)
            if (!card(i).f_removed()) return i;
        return -1;
    }
    /// Two cards on the table that make no pair.
    std::pair<int, int> a_miss() {
        const int a = first_on_table();
        for (int b = a + 1; b < kCards; ++b)
            if (!card(b).f_removed() && pair_number(b) != pair_number(a)) return {a, b};
        return {-1, -1};
    }
    int score(int seat) { return game().cmps.at(static_cast<std::size_t>(seat))->in_score; }
    std::string text_of(const std::string& path) {
        engine::Object* o = scene().find(path);
        return o ? o->get_component<engine::ui::Text>()->text : std::string("<none>");
    }
    bool banner_shown() { return game().g_info->active_self(); }
    bool result_shown() { return game().g_result->active_self(); }
    std::string result_line() { return text_of("Canvas/g_result/Text_color_ani"); }
    /// No card is turning and no try is under way.
    bool between_tries() {
        for (int i = 0; i < kCards; ++i)
            if (card(i).bo_flipping) return false;
        return game().in_touchcard == 0;
    }

    /// Steps until the condition holds, at most a number of frames.
    bool step_until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    /// Taps a shown widget as a player does and lets the press and release be handled.
    void tap(engine::Object* o) {
        testing_support::click_uncovered(device(), o);
        step(2);
    }
    void tap_card(int i) { tap(scene().find(card_path(i))); }
    /// Two fingers down on a widget in one frame and up in the next: two clicks in one frame.
    /// Queued, not stepped.
    void two_fingers(engine::Object* o) {
        const glm::vec2 at = o->get_component<engine::ui::RectTransform>()->screen_position();
        using engine::InputEvent;
        for (auto type : {InputEvent::Type::TouchDown, InputEvent::Type::TouchUp})
            for (int finger : {0, 1})
                device().input().push({type, engine::Key::None, 0, finger, at, {}});
    }
    /// Waits for the banner of the next turn and for the cards to lie down, and taps it away.
    void take_turn() {
        ASSERT_TRUE(step_until([&] { return banner_shown() && between_tries(); })) << "no banner";
        tap(game().g_touch.get());
        ASSERT_FALSE(banner_shown());
    }
    /// One try of two cards, until it is settled: a pair removed, or the next turn's banner.
    void try_cards(int a, int b) {
        const int turn = game().turn;
        tap_card(a);
        tap_card(b);
        ASSERT_EQ(game().in_touchcard, 2);
        const bool pair = pair_number(a) == pair_number(b);
        ASSERT_TRUE(step_until([&] {
            return pair ? between_tries() || result_shown() : banner_shown() && game().turn != turn;
        })) << "the try does not settle";
    }
    void find_pair() {
        const int a = first_on_table();
        try_cards(a, partner(a));
    }
    void miss() {
        auto [a, b] = a_miss();
        ASSERT_GE(b, 0) << "no two unlike cards left";
        try_cards(a, b);
    }
};

/// One device playing a local game.
class MemoryTest : public testing_support::GameSceneTest, public Cards {
  protected:
    void start(int players = 2, std::uint64_t seed = 1) { open_game("19", players, seed); }
    engine::Device& device() override { return GameSceneTest::device(); }
    engine::Scene& scene() { return GameSceneTest::scene(); }
    void step(int n = 1) override { GameSceneTest::step(n); }
};

}  // namespace memory_testing
