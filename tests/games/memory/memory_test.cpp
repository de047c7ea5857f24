// Memory cards on one device: the deal, turns and tries through taps, pairs that keep the turn,
// the last pair ending the game, shared wins, refused taps and the developer keys.
#include <algorithm>
#include <array>

#include "engine/core/input.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/games/memory/memory_fixture.hpp"

namespace memory_testing {
namespace {

// Drives the local game by taps, keys and frames through the shared fixture and reads the outcome
// from the board, the texts and the scores. Taking a turn clears the banner, after which a pair
// leaves the same player on turn and a miss brings up the banner for the next. Tests therefore
// have to follow that order: banner, first card, second card, then a wait until the try is
// settled.
TEST_F(MemoryTest, TheDealLaysEveryPictureTwiceAndTurnsTheCardsDownAfterASecond) {
    start(3);
    std::array<int, games::memory::kPairs> seen{};
    for (int i = 0; i < kCards; ++i) {
        const int n = pair_number(i);
        ASSERT_TRUE(n >= 0 && n < games::memory::kPairs);
        ++seen[static_cast<std::size_t>(n)];
        EXPECT_EQ(card(i).f_picture(), std::to_string(n));
        EXPECT_FALSE(card(i).f_face_down()) << "all fronts are up at first";
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int k) { return k == 2; }));
    EXPECT_EQ(game().cmps.size(), 3u);
    // With three players the fourth seat's panel still exists but is flattened to zero height,
    // while a two-player game drops the whole lower group.
    EXPECT_EQ(scene().find("Canvas/g_ui/g_23/3")->transform().local_scale().y, 0);
    EXPECT_EQ(game().turn, -1);
    step(50);
    EXPECT_FALSE(banner_shown()) << "the fronts stay up for a second";
    take_turn();
    for (int i = 0; i < kCards; ++i)
        EXPECT_TRUE(card(i).f_face_down());
    EXPECT_EQ(game().turn, 0);
    EXPECT_FALSE(game().cn->object().active_self()) << "local play has no network layer";
}

TEST_F(MemoryTest, TwoPlayersKeepTheTwoUpperPanels) {
    start(2);
    EXPECT_EQ(game().cmps.size(), 2u);
    step();
    EXPECT_EQ(scene().find("Canvas/g_ui/g_23"), nullptr);
}

TEST_F(MemoryTest, LocalGamesRunToTheResultWithSharedWins) {
    struct Case {
        int players;
        std::vector<int> pairs;  // found by each seat in turn, one miss after each but the last
        const char* winners;
    };
    // Every row adds up to the 21 pairs of a deal, for example 5 + 8 + 8, so the game ends exactly
    // on the last seat's last pair. Winners are numbered from 1 and a tie lists all of them: 8 and
    // 8 on the second and third seats give "2,3".
    const Case cases[] = {
        {3, {5, 8, 8}, "2,3"},
        {2, {10, 11}, "2"},
        {4, {6, 4, 6, 5}, "1,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        start(c.players);
        for (int seat = 0; seat < c.players; ++seat) {
            take_turn();
            ASSERT_EQ(game().turn, seat);
            EXPECT_EQ(game().g_info_text->text,
                      std::to_string(seat + 1) + " Player Turn over 2 cards");
            EXPECT_TRUE(game().cmps[static_cast<std::size_t>(seat)]->fx->active_self());
            for (int k = 0; k < c.pairs[static_cast<std::size_t>(seat)]; ++k) {
                find_pair();
                if (HasFatalFailure()) return;
                // The last pair of all brings the result at once, so the checks below, which
                // expect play to go on, no longer apply.
                if (result_shown()) break;
                EXPECT_FALSE(banner_shown()) << "a pair keeps the turn without a banner";
                EXPECT_EQ(game().turn, seat);
            }
            // The miss hands the turn to the next seat. The last seat has none to make, as its
            // final pair empties the table.
            if (seat + 1 < c.players) miss();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(result_shown());
        EXPECT_EQ(game().turn, c.players - 1) << "the last pair ends the game at once";
        EXPECT_FALSE(banner_shown());
        EXPECT_FALSE(game().g_touch->active_self());
        for (int seat = 0; seat < c.players; ++seat)
            EXPECT_EQ(score(seat), c.pairs[static_cast<std::size_t>(seat)]);
        EXPECT_EQ(text_of("Canvas/g_result/Text_color_ani"),
                  std::string(c.winners) + " Player wins !!");
        EXPECT_EQ(text_of("Canvas_back/g_returnmenu/bu_returnmenu/Text"), "Back to main menu");
        EXPECT_TRUE(game().F_check_end());
        tap(scene().find("Canvas_back/g_returnmenu/bu_returnmenu"));
        step(2);
        EXPECT_EQ(scene().name(), "main") << "the end's return button leads back to the menu";
    }
}

TEST_F(MemoryTest, AMissTurnsBothCardsBackAfterASecondAndPassesTheTurn) {
    start(2);
    take_turn();
    auto [a, b] = a_miss();
    tap_card(a);
    tap_card(b);
    EXPECT_EQ(card(a).impressions, 1);
    EXPECT_EQ(text_of(card_path(a) + "/text"), "1");
    // Seventy frames after the second tap the pictures must still be up and the turn unchanged, so
    // that players have time to remember them.
    step(60 + 10);
    EXPECT_FALSE(card(a).f_face_down()) << "the two stay up for a second";
    EXPECT_EQ(game().turn, 0);
    ASSERT_TRUE(step_until([&] { return banner_shown(); }));
    EXPECT_TRUE(card(a).f_face_down() && card(b).f_face_down());
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(score(0), 0);
}

TEST_F(MemoryTest, TapsThatCannotTurnACardAreRefused) {
    start(2);
    take_turn();
    auto [a, b] = a_miss();
    int c = first_on_table(b + 1);
    // The third card matches neither of the two, so nothing about it could be taken for part of a
    // pair; the c >= 0 guard ends the search if no such card is left.
    while (c >= 0 && (pair_number(c) == pair_number(a) || pair_number(c) == pair_number(b)))
        c = first_on_table(c + 1);
    tap_card(a);
    // The second tap on the same card must change neither the count of turned cards nor the number
    // of times the card was seen.
    tap_card(a);
    EXPECT_EQ(game().in_touchcard, 1) << "a card already turned in this try";
    EXPECT_EQ(card(a).impressions, 1);
    tap_card(b);
    tap_card(c);
    EXPECT_EQ(game().in_touchcard, 2);
    EXPECT_TRUE(card(c).f_face_down()) << "a third card in one try";
    // Two fingers on one card in the same frame.
    ASSERT_TRUE(step_until([&] { return banner_shown(); }));
    tap(game().g_touch.get());
    const int d = first_on_table();
    // This card may have been turned in the first player's miss, so its count is compared with an
    // earlier value and not with 1.
    const int seen = card(d).impressions;
    two_fingers(scene().find(card_path(d)));
    step(3);
    EXPECT_EQ(game().in_touchcard, 1) << "one card is no pair";
    EXPECT_EQ(card(d).impressions, seen + 1);
    // The try is still open with one card, so the partner completes a proper pair. The turn had
    // passed after the miss, which is why seat 1 scores.
    tap_card(partner(d));
    ASSERT_TRUE(step_until([&] { return between_tries(); }));
    EXPECT_EQ(score(1), 1);
    EXPECT_TRUE(card(d).f_removed() && card(partner(d)).f_removed());
}

TEST_F(MemoryTest, DeveloperKeysActOnlyOnSeatsThatPlay) {
    start(2);
    take_turn();
    struct Row {
        const char* key;
        std::array<int, 2> scores;
    };
    // The scores carry over from row to row. Keys 3 and 4 name seats that a two-player game lacks
    // and change nothing; 2 then gives 0 to 1, and 1 makes it level.
    const Row rows[] = {{"3", {0, 0}}, {"4", {0, 0}}, {"2", {0, 1}}, {"1", {1, 1}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        device().input().type_text(r.key);
        step();
        EXPECT_EQ(score(0), r.scores[0]);
        EXPECT_EQ(score(1), r.scores[1]);
    }
    device().input().type_text("w");
    step();
    EXPECT_EQ(game().turn, 1);
    device().input().type_text("r");
    step();
    EXPECT_TRUE(result_shown());
    // Both seats stand at one point when the key ends the game, so the win is shared.
    EXPECT_EQ(text_of("Canvas/g_result/Text_color_ani"), "1,2 Player wins !!");
}

TEST_F(MemoryTest, ThreePlayersStartFromTheMenuAndPlayToTheResult) {
    // The game opens with an entry of 2, so the 3 found later can only come from the button
    // pressed in the menu.
    open_game("main", 2);
    const int hearts = device().settings().get_int("heart");
    tap(scene().find("bu_game19"));
    tap(scene().find("bu_3"));
    tap(scene().find("bu_game_start"));
    ASSERT_TRUE(step_until([&] { return scene().name() == "19"; }, 300));
    EXPECT_EQ(device().settings().get_int("heart"), hearts - 1);
    step();
    EXPECT_EQ(game().entry, 3);
    // Each player in turn finds one pair and misses once, until the last pair.
    take_turn();
    for (int i = 0; i < 200 && !result_shown(); ++i) {
        find_pair();
        // With one pair left the same player takes it.
        if (!result_shown() && a_miss().second >= 0) {
            miss();
            take_turn();
        }
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(result_shown());
    EXPECT_EQ(score(0) + score(1) + score(2), games::memory::kPairs);
}

}  // namespace
}  // namespace memory_testing
