#pragma once
// A catch the thief game on the app's own headless device, played through clicks on the cards
// of the hand drawn from, as the players at the table make them.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"
#include "tests/support/game_scene.hpp"

namespace thief_testing {

using games::thief::c_game_4_thief_;
using games::thief::c_game_4_thief_card_;

/// Frames that let the roll, the fade, the deal, a flight and the pair waits settle.
inline constexpr int kSettleFrames = 900;

inline c_game_4_thief_card_* card_of(const engine::Ref<engine::Object>& o) {
    return o ? o->get_component<c_game_4_thief_card_>() : nullptr;
}

/// The pictures of a hand, in slot order.
inline std::vector<int> pictures(const std::vector<engine::Ref<engine::Object>>& hand) {
    std::vector<int> out;
    for (const auto& o : hand)
        if (auto* c = card_of(o)) out.push_back(c->in_number);
    return out;
}

/// Whether a card carries the thief's frame.
inline bool framed(const engine::Object& card) {
    return card.find_child("card_j_edge") != nullptr;
}

/// Clicks where a scene object shows on a device's screen.
inline void click_object(engine::Device& device, engine::Scene& scene, const engine::Object& o) {
    auto* cam = engine::Camera::main(scene);
    ASSERT_NE(cam, nullptr);
    device.input().click(
        glm::vec2(cam->world_to_screen_point(o.transform().position(), device.screen_size())));
}

class ThiefTest : public testing_support::GameSceneTest {
  protected:
    c_game_4_thief_& game() {
        return *scene().find("Main Camera")->get_component<c_game_4_thief_>();
    }
    const std::string& phase() { return game().phase; }

    /// Opens scene "4" for a number of players and steps until the deal is on the table,
    /// before its pairs go.
    void open_to_the_deal(int players, std::uint64_t seed = 1) {
        open_game("4", players, seed);
        for (int i = 0; i < kSettleFrames && !game().f_dealt(); ++i)
            step();
        ASSERT_TRUE(game().f_dealt());
    }
    /// Steps until a pick is open or the game has ended.
    void settle() {
        for (int i = 0; i < kSettleFrames && phase() != "touch" && phase() != "end"; ++i)
            step();
        ASSERT_TRUE(phase() == "touch" || phase() == "end") << "stuck in phase " << phase();
    }
    void start(int players, std::uint64_t seed = 1) {
        open_game("4", players, seed);
        settle();
    }
    /// The drawer clicks a card of the hand drawn from, and the draw runs to the next pick.
    void draw(std::size_t index = 0) {
        auto& hand = game().g_decks.at(static_cast<std::size_t>(game().turn_next));
        ASSERT_LT(index, hand.size());
        click_object(device(), scene(), *hand[index]);
        step(3);
        ASSERT_EQ(phase(), "select_card") << "the click drew no card";
        settle();
    }
    void play_to_the_end() {
        for (int i = 0; i < 200 && phase() != "end"; ++i) {
            const auto& hand = game().g_decks.at(static_cast<std::size_t>(game().turn_next));
            draw(static_cast<std::size_t>(i) % hand.size());
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(phase(), "end");
    }
    int holders() {
        int n = 0;
        for (int seat = 0; seat < game().entry; ++seat)
            n += game().hand_size(seat) > 0 ? 1 : 0;
        return n;
    }
    std::string label(int seat) { return game().te_exs.at(static_cast<std::size_t>(seat))->text; }

    /// Deals the cards on the table again, by pictures a seat (the deck's own cards: every
    /// picture twice, the thief's once), before the deal's pairs go.
    void arrange(const std::vector<std::vector<int>>& by_seat) {
        std::multimap<int, engine::Ref<engine::Object>> pool;
        for (auto& hand : game().g_decks)
            for (auto& card : hand)
                pool.emplace(card_of(card)->in_number, card);
        for (std::size_t seat = 0; seat < by_seat.size(); ++seat) {
            auto& hand = game().g_decks.at(seat);
            hand.clear();
            for (int p : by_seat[seat]) {
                auto it = pool.find(p);
                ASSERT_NE(it, pool.end()) << "no card left of picture " << p;
                card_of(it->second)->turn = static_cast<int>(seat);
                hand.push_back(it->second);
                pool.erase(it);
            }
        }
        ASSERT_TRUE(pool.empty()) << "an arrangement deals the whole deck";
        game().f_show_deck_all();
    }
    /// The pictures that are not the thief's.
    std::vector<int> others() {
        std::vector<int> out;
        for (int p = 0; p < games::thief::kPictures; ++p)
            if (p != game().in_dice) out.push_back(p);
        return out;
    }
};

}  // namespace thief_testing
