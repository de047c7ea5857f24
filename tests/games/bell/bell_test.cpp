// Dice bell on one device: the deck and the bell test, the deal, turns, rings right and wrong
// with their card flights, seats going out, whole games and the developer keys.
#include <gtest/gtest.h>

#include "engine/core/input.hpp"
#include "engine/core/resources.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "tests/games/bell/bell_fixture.hpp"

namespace bell_testing {
namespace {

using games::bell::shown_card;

// The die must equal the total of one kind among the visible cards, and a seat with nothing
// showing adds nothing. With 2 and 3 of kind 0 beside 4 of kind 1, both 5 and 4 are right, while 6
// matches neither total.
TEST(BellRules, BellTestAddsUpOneKindAtATime) {
    struct Case {
        std::vector<std::optional<shown_card>> visible;
        int die;
        bool right;
    };
    const std::vector<Case> cases = {
        {{std::nullopt, std::nullopt}, 1, false},
        {{shown_card{2, 4}, std::nullopt}, 4, true},
        {{shown_card{2, 4}, std::nullopt}, 3, false},
        // Kinds are never added together.
        {{shown_card{0, 2}, shown_card{1, 3}}, 5, false},
        {{shown_card{0, 2}, shown_card{0, 3}, shown_card{1, 4}}, 5, true},
        {{shown_card{0, 2}, shown_card{0, 3}, shown_card{1, 4}}, 4, true},
        {{shown_card{0, 2}, shown_card{0, 3}, shown_card{1, 4}}, 6, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(games::bell::bell_is_right(cases[i].visible, cases[i].die), cases[i].right)
            << "case " << i;
}

TEST(BellRules, DeckCheckAndDeal) {
    // Each broken deck below is a copy of this one, so the list stays whole until its own last
    // card is removed.
    auto names = games::bell::deck_names();
    EXPECT_TRUE(games::bell::is_whole_deck(names));
    auto extra = names;
    // Replacing a card instead of adding one keeps the count at 76, so only a check of how often
    // each card occurs can refuse this deck.
    extra.back() = "card_0_4";  // a third top value of kind 0
    EXPECT_FALSE(games::bell::is_whole_deck(extra));
    auto bad = names;
    // The size is right here too; the deck fails because no kind 4 belongs to it.
    bad.front() = "card_4_0";
    EXPECT_FALSE(games::bell::is_whole_deck(bad));
    names.pop_back();
    EXPECT_FALSE(games::bell::is_whole_deck(names));
    EXPECT_EQ(games::bell::dealt_sizes(2), (std::vector<int>{38, 38}));
    // 76 cards do not divide by three: 25 each leaves one over, and seat 0 gets it.
    EXPECT_EQ(games::bell::dealt_sizes(3), (std::vector<int>{26, 25, 25}));
    EXPECT_EQ(games::bell::dealt_sizes(4), (std::vector<int>{19, 19, 19, 19}));
}

TEST_F(BellTest, EachSeatCountIsDealtAndRolledToTheFirstTurn) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players);
        ASSERT_EQ(phase(), "player0");
        const auto sizes = games::bell::dealt_sizes(players);
        for (int seat = 0; seat < players; ++seat) {
            EXPECT_EQ(game().deck_size(seat), sizes[static_cast<std::size_t>(seat)]);
            EXPECT_NE(scene().find("bell_player" + std::to_string(seat)), nullptr);
            EXPECT_NE(scene().find("p_deck_player" + std::to_string(seat)), nullptr);
        }
        // Seats count from 0, so the index equal to the player count is the first one that must
        // have no bell.
        EXPECT_EQ(scene().find("bell_player" + std::to_string(players)), nullptr);
        EXPECT_EQ(static_cast<int>(game().te_exs.size()), players);
        // Closes this game before the next count opens its own. GoogleTest calls TearDown once
        // more after the body, so it has to bear being repeated.
        TearDown();
    }
}

TEST_F(BellTest, TurningACardShowsItAndPassesTheTurn) {
    start(2);
    put_on_top(0, 1, 3);
    tap("p_deck_player1");  // not seat 1's turn
    EXPECT_EQ(game().pile_size(1), 0);
    turn_card();
    EXPECT_EQ(game().pile_size(0), 1);
    EXPECT_EQ(game().deck_size(0), 37);
    EXPECT_EQ(phase(), "player1");
    // Card names count values from zero: the 3 of kind 1 put on top above is named card_1_2.
    EXPECT_EQ(game().보이는카드들[0]->name(), "card_1_2");
}

TEST_F(BellTest, ARightRingTakesTheTableTheTurnAndANewRoll) {
    start(3);
    put_on_top(0, 2, 4);
    turn_card();
    put_on_top(1, 2, 1);
    turn_card();
    // The two cards of kind 2 show 4 + 1 = 5, which makes the coming ring right.
    set_die(5);
    // Seat 2 has turned no card and it is not its turn, yet its ring counts.
    ring(2);
    EXPECT_EQ(phase(), "bell");
    EXPECT_GT(game().im_ox->color.w, 0);
    EXPECT_EQ(game().im_ox->sprite_name(), "o");
    bool rolled = false;
    // The roll is a passing phase, gone once a turn begins, so it is looked for on every frame
    // instead of after settling.
    for (int i = 0; i < kSettleFrames && !on_turn(); ++i) {
        rolled = rolled || phase() == "rollingdice";
        step();
    }
    EXPECT_TRUE(rolled);
    EXPECT_EQ(phase(), "player2");
    // Seat 2 was dealt 25 cards and takes the one card from each of the other two piles.
    EXPECT_EQ(game().deck_size(2), 25 + 2);
    EXPECT_EQ(game().pile_size(0) + game().pile_size(1), 0);
    EXPECT_TRUE(game().g_cards.empty());
}

TEST_F(BellTest, AWrongRingPaysTheOthersAndKeepsTheTurnAndTheDie) {
    struct Case {
        int players;
        int ringer_cards;
        std::vector<int> gains;  // by seat, the ringer's own entry unused
    };
    // One card goes to the first other seat only; two cards to three others reach the first
    // two of them.
    const std::vector<Case> cases = {{3, 1, {0, 1, 0}}, {4, 2, {1, 0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        start(c.players);
        // The two cases cover both turn outcomes: ringer 0 holds the turn and loses it by going
        // out, ringer 1 goes out while seat 0 has the turn.
        const int ringer = c.players == 3 ? 0 : 1;
        keep_cards(ringer, c.ringer_cards);
        // Counted after the ringer's deck is cut down, so the differences checked later come from
        // the ring's payment alone.
        std::vector<int> before;
        for (int seat = 0; seat < c.players; ++seat)
            before.push_back(game().deck_size(seat));
        set_die(6);
        // Read back after setting, so the later check compares the stored value with itself,
        // whatever form it has.
        const int die = game().in_dice;
        ring(ringer);  // nothing shows: wrong
        EXPECT_EQ(game().im_ox->sprite_name(), "x");
        settle();
        EXPECT_EQ(game().in_dice, die);
        for (int seat = 0; seat < c.players; ++seat) {
            if (seat == ringer) continue;
            EXPECT_EQ(game().deck_size(seat), before[static_cast<std::size_t>(seat)] +
                                                  c.gains[static_cast<std::size_t>(seat)])
                << "seat " << seat;
        }
        // The ringer held exactly as many cards as it pays, so its deck ends empty.
        EXPECT_EQ(game().deck_size(ringer), 0);
        // The ringer is out at the turn change that follows; seat 0 keeps the turn if in.
        EXPECT_EQ(label(ringer), "OUT");
        EXPECT_EQ(phase(), ringer == 0 ? "player1" : "player0");
        TearDown();
    }
}

TEST_F(BellTest, TheLastCardTurnedPutsTheSeatOutAndTheOtherWins) {
    start(2);
    // Seat 0 turns first, then seat 1 turns its only card. With two players, that seat going out
    // ends the game.
    keep_cards(1, 1);
    turn_card();
    turn_card();
    EXPECT_EQ(label(1), "OUT");
    EXPECT_EQ(label(0), "WIN!");
    EXPECT_EQ(phase(), "end");
    // The end names the winner and shows the way back, over seat 1's deck.
    EXPECT_EQ(end_banner(), "1 PLAYER wins!");
    EXPECT_TRUE(scene().find("bu_returnmenu")->active_in_hierarchy());
    // Nothing moves after the end.
    tap("p_deck_player1");
    ring(1);
    EXPECT_EQ(phase(), "end");
}

TEST_F(BellTest, RingsDuringTheMarkOnlySoundAndCardsWaitForTheTurn) {
    start(2);
    // No card is showing, so any face makes this ring wrong; seat 0 therefore still has the turn
    // at the end.
    set_die(6);
    ring(0);
    ASSERT_EQ(phase(), "bell");
    // Taken after the first ring, so an unchanged count means that the second one was not taken
    // up.
    const int rings = game().in_rings;
    ring(1);
    EXPECT_EQ(game().in_rings, rings);
    const int deck = game().deck_size(0);
    // Seat 0 owns the turn, so it is the running mark that holds this card back, not the turn
    // order.
    tap("p_deck_player0");
    EXPECT_EQ(game().deck_size(0), deck);
    settle();
    EXPECT_EQ(phase(), "player0");
}

TEST_F(BellTest, WholeGamesReachAWinner) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        // Each player count gets its own fixed seed, 9, 10 and 11, so a failing game can be
        // repeated.
        start(players, 7 + static_cast<std::uint64_t>(players));
        for (int seat = 0; seat < players; ++seat)
            keep_cards(seat, 6);
        play_to_the_end();
        int winners = 0;
        for (int seat = 0; seat < players; ++seat)
            winners += label(seat) == "WIN!" ? 1 : 0;
        EXPECT_EQ(winners, 1);
        TearDown();
    }
}

TEST_F(BellTest, EverySoundAndEffectItPlaysExists) {
    start(2);
    // Looks the names up without playing them, so a missing asset is reported by its name.
    auto& res = device().resources();
    for (const char* s : {"bell", "card", "correct", "beepbeep", "error", "s_wow_02"})
        EXPECT_TRUE(res.exists(std::string("wav/") + s)) << s;
    for (const char* e : {"p_bell", "p_flower"})
        EXPECT_TRUE(res.exists(std::string("particle/") + e)) << e;
    for (const char* t : {"texture/ui/o", "texture/ui/x", "texture/3/card_3_4", "texture/3/dice5"})
        EXPECT_TRUE(res.exists(t)) << t;
}

TEST_F(BellTest, DeveloperKeysPassTheTurnAndEndTheGame) {
    start(3);
    // Typed text is only queued here; the step that follows lets the game read it.
    device().input().type_text("n");
    step();
    EXPECT_EQ(phase(), "player1");
    device().input().type_text("z");
    step();
    EXPECT_EQ(phase(), "end");
    // Ending by key picks no single winner: all three seats are still in, and each is marked as
    // winning.
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(label(seat), "WIN!");
}

}  // namespace
}  // namespace bell_testing
