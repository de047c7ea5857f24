// City trading's relay between two devices, move by move: what a careless or hostile device
// sends is refused alike by both, the thrower's device decides the draws and results and
// sends them once, a second tap within a round trip sends nothing, and messages that arrive
// while a device walks wait for the walk.
#include <string>
#include <vector>

#include "tests/games/city/city_network_fixture.hpp"

namespace city_net_testing {
namespace {

/// A deck whose first card drawn (its second entry) is the one given.
std::vector<int> deck_drawing(int first) {
    std::vector<int> deck = {19};
    deck.push_back(first);
    for (int c = 0; c < 19; ++c)
        if (c != first) deck.push_back(c);
    return deck;
}

/// Six zero angles: both dice lying as they were made.
const std::string kZeroDice = "0^0^0^0^0^0";

class CityNetworkFaults : public ::testing::Test {
  protected:
    CityNetworkFaults() : a(service, 1), b(service, 2), t(a, b) {}

    /// The host's device and the guest's.
    Player& host() { return t.seat(0); }
    Player& guest() { return t.seat(1); }
    /// Both boards agree and nothing is left to settle.
    void settle() {
        ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    }

    Service service = in_process_service();
    Player a, b;
    Table t;
};

TEST_F(CityNetworkFaults, HostileMessagesChangeNeitherBoard) {
    t.start_with_deck(deck_drawing(0));
    if (HasFatalFailure()) return;
    std::vector<int> other_deck = deck_drawing(1);
    std::string permutation, short_deck, repeated;
    for (int i = 0; i < 20; ++i) {
        const std::string sep = i ? "^" : "";
        permutation += sep + std::to_string(other_deck[static_cast<std::size_t>(i)]);
        if (i < 19) short_deck += sep + std::to_string(i);
        repeated += sep + std::to_string(i == 19 ? 0 : i);
    }
    struct Row {
        bool from_peer;  // the player off turn sends it, else the player on turn
        std::string text;
    };
    auto refuse = [&](const std::vector<Row>& rows) {
        const Board before = a.board();
        for (const Row& r : rows) {
            SCOPED_TRACE(r.text);
            (r.from_peer ? t.other() : t.on_turn()).send(r.text);
            t.step(20);
            EXPECT_EQ(a.board(), before);
            EXPECT_EQ(b.board(), before) << "the sender's own echo is refused too";
            const std::string why = r.from_peer ? "\": the sender may not send it now" : "\"";
            for (Player* p : {&a, &b})
                EXPECT_TRUE(p->warned("ignored relay message \"" + r.text + why));
        }
    };
    // The first throw waits; the host (seat 0) is on turn.
    ASSERT_EQ(t.on_turn().seat(), 0);
    refuse({
        {true, "f_pan_start:640^360"},
        {true, "f_pan_end:10^20^30^40^50^60^0.5"},
        {true, "goldenkey_inds:" + permutation},  // the guest is no host
        {false, "goldenkey_inds:" + short_deck},
        {false, "goldenkey_inds:" + repeated},
        {false, "goldenkey_inds:" + permutation},  // a second deck, after the first
        {false, "f_pan_start:640"},
        {false, "f_pan_end:10^20^30^40^50^60"},
        {false, "f_pan_end:10^20^30^40^50^360^0.5"},
        {false, "f_pan_end:10^20^30^40^-1^60^0.5"},
        {false, "f_pan_end:10^20^30^40^50^60^1.5"},
        {false, "f_pan_end:10^20^30^40^50^nan^0.5"},
        {false, "f_check_dice:3^4^False^" + kZeroDice},  // no dice out
        {false, "F_pan_start_act:pan3"},                 // no square to choose
        {false, "f_press_info:true"},                    // no dialog to answer
        {false, "f_press_info:yes"},
        {false, "F_press_building_act:1"},
        {false, "F_press_bu_ok_act:"},
        {false, "F_press_golden_act:"},
        {false, "F_press_golden_ok_act:"},
        {false, "F_destory_building_act:0^1"},
        {false, "F_check_dice_bonus_act:3^4^" + kZeroDice},
        {false, "F_check_dice_desert_act:3^3^" + kZeroDice},
        {false, "f_press_golden_act:2^0"},  // seat 2 of a two-player game
        {false, "f_press_golden_act:0^3"},
        {false, "f_press_golden_act:0"},
    });
    // A throw read: a second result, a second throw or touch of the same dice are refused.
    t.throw_dice(5);
    if (HasFatalFailure()) return;
    ASSERT_EQ(a.phase(), "show_dice");
    refuse({
        {false, "f_check_dice:3^4^False^" + kZeroDice},
        {false, "f_check_dice:5^0^false^" + kZeroDice},
        {false, "f_pan_end:10^20^30^40^50^60^0.5"},
        {false, "f_pan_start:640^360"},
        {true, "f_press_info:true"},
    });
    // The player on turn plays on.
    t.act([](Player& p) { p.ok(); });
    settle();
    EXPECT_EQ(a.location(0), 5);
    EXPECT_EQ(b.data().inds, deck_drawing(0)) << "the deck of the start stands";
}

TEST_F(CityNetworkFaults, ResultsWithFacesOutOfRangeAreRefusedWhileTheDiceRoll) {
    t.start_with_deck(deck_drawing(0));
    if (HasFatalFailure()) return;
    // The thrower's device sends each result itself before its dice rest.
    Player& p = t.on_turn();
    p.press_dice_area();
    t.step(10);
    p.release_dice_area();
    ASSERT_TRUE(t.step_until([&] { return a.board().dice && b.board().dice; }, 60));
    for (const std::string& text : std::vector<std::string>{
             "f_check_dice:7^1^False^" + kZeroDice, "f_check_dice:0^3^False^" + kZeroDice,
             "f_check_dice:3^3^False^" + kZeroDice, "f_check_dice:3^4^True^" + kZeroDice,
             "f_check_dice:100^0^false^" + kZeroDice, "f_check_dice:3^4^False^0^0^0^0^0",
             "f_check_dice:3^4^False^0^0^0^0^0^inf"}) {
        SCOPED_TRACE(text);
        p.send(text);
        t.step(1);
        for (Player* q : {&a, &b})
            EXPECT_TRUE(q->warned("ignored relay message \"" + text + "\""));
    }
    ASSERT_EQ(a.phase(), "dice") << "nothing was taken for the throw";
    // The dice's own result still counts.
    settle();
    EXPECT_EQ(a.phase(), "show_dice");
    EXPECT_EQ(a.board().in_dice, b.board().in_dice);
    EXPECT_GE(a.board().in_dice, 2);
    EXPECT_EQ(a.received("f_check_dice"), 8);
}

TEST_F(CityNetworkFaults, CardTenTakesTheSameLevelOnBothBoardsAndEndsTheTurnOnce) {
    t.start_with_deck(deck_drawing(10));
    if (HasFatalFailure()) return;
    t.walk_to(22);
    if (HasFatalFailure()) return;
    t.buy_all();
    settle();
    t.walk_to(1);  // the guest passes by
    if (HasFatalFailure()) return;
    t.pass();
    settle();
    t.walk_to(25);
    if (HasFatalFailure()) return;
    ASSERT_EQ(a.phase(), "golden_hiden");
    t.act([](Player& q) { q.card(); });
    ASSERT_EQ(a.board().in_golden, 10);
    t.act([](Player& q) { q.card_ok(); });
    settle();
    for (Player* p : {&a, &b}) {
        int levels = 0;
        for (bool built : p->square(22).bo_building)
            levels += built ? 1 : 0;
        EXPECT_EQ(levels, 3) << "one of the villa, building and hotel is gone";
        EXPECT_TRUE(p->square(22).bo_building[0]) << "the land stays";
        EXPECT_EQ(p->game().turn, 1) << "the turn passed once, to the guest";
        EXPECT_EQ(p->phase(), "dice");
        EXPECT_EQ(p->received("F_destory_building_act"), 1);
        EXPECT_FALSE(p->game().g_golden->active_self());
    }
}

TEST_F(CityNetworkFaults, TheBonusThrowIsReadAndSentOnce) {
    t.start_with_deck(deck_drawing(13));
    if (HasFatalFailure()) return;
    t.walk_to(4);
    if (HasFatalFailure()) return;
    t.act([](Player& q) { q.card(); });
    t.act([](Player& q) { q.card_ok(); });
    ASSERT_EQ(a.phase(), "dice_bonus");
    const money before = a.cash(0);
    t.throw_dice();
    if (HasFatalFailure()) return;
    // The dice lie still on the thrower's board while the result travels: one message.
    settle();
    EXPECT_EQ(a.board(), b.board());
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->received("F_check_dice_bonus_act"), 1);
        EXPECT_EQ(p->game().turn, 1);
        const money prize = p->cash(0) - before;
        EXPECT_TRUE(prize >= 200000 && prize <= 1200000 && prize % 100000 == 0) << prize;
    }
}

TEST_F(CityNetworkFaults, TheLottoTheUfoAndTheIslandPlayAlikeOnBothBoards) {
    t.start_with_deck(deck_drawing(0));
    if (HasFatalFailure()) return;
    // Every move below waits until both boards agree at rest.
    // The host challenges the lotto once, guesses even and throws.
    t.walk_to(14);
    if (HasFatalFailure()) return;
    ASSERT_EQ(a.phase(), "lotto");
    t.act([](Player& q) { q.ok(); });
    ASSERT_EQ(a.phase(), "lotto_ready");
    t.act([](Player& q) { q.ok(); });
    ASSERT_EQ(a.phase(), "lotto_dice");
    t.throw_dice();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(a.phase() == "lotto" || a.phase() == "lotto_failure") << a.phase();
    if (a.phase() == "lotto") {
        t.act([](Player& q) { q.no(); });  // takes the doubled prize
    } else {
        t.act([](Player& q) { q.ok(); });
    }
    ASSERT_EQ(a.board().turn, 1);
    // The guest lands on the UFO and rides at its next turn, to the island.
    t.walk_to(7);
    if (HasFatalFailure()) return;
    t.act([](Player& q) { q.ok(); });
    t.walk_to(15);
    if (HasFatalFailure()) return;
    t.pass();
    ASSERT_EQ(a.phase(), "ufo_select");
    t.choose_square(21);
    if (HasFatalFailure()) return;
    EXPECT_EQ(a.location(1), 21);
    ASSERT_EQ(a.board().st_pantype, "island");
    t.act([](Player& q) { q.ok(); });
    t.walk_to(16);
    if (HasFatalFailure()) return;
    t.pass();
    // The guest's first try to leave the island.
    ASSERT_EQ(a.phase(), "desert_dice_ready");
    t.act([](Player& q) { q.ok(); });
    t.throw_dice();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(a.phase() == "desert_success" || a.phase() == "desert_failure") << a.phase();
    t.act([](Player& q) { q.ok(); });
    EXPECT_EQ(a.board(), b.board());
    for (Player* q : {&a, &b})
        EXPECT_FALSE(q->warned("ignored relay message"));
}

TEST_F(CityNetworkFaults, ASecondTapWithinARoundTripSendsNothing) {
    struct Row {
        int square;
        std::string after;  // the phase the one answer leads to
        int turn_after;
    };
    // The lotto's OK opens the guess, whose OK is even; the island's OK ends the turn.
    for (const Row& r : {Row{14, "lotto_ready", 0}, Row{21, "dice", 1}}) {
        SCOPED_TRACE(r.square);
        Service s = in_process_service();
        Player pa(s, 1), pb(s, 2);
        Table tt(pa, pb);
        tt.start_with_deck(deck_drawing(0));
        if (HasFatalFailure()) return;
        tt.walk_to(r.square);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pa.board().dialog);
        // Two taps on OK before the first answer comes back.
        Player& p = tt.on_turn();
        p.game().f_press_ok();
        p.game().f_press_ok();
        tt.step(30);
        ASSERT_TRUE(tt.step_until([&] { return tt.settled(); }));
        for (Player* q : {&pa, &pb}) {
            EXPECT_EQ(q->phase(), r.after);
            EXPECT_EQ(q->game().turn, r.turn_after);
            EXPECT_EQ(q->received("f_press_info"), 2) << "the throw's and this dialog's";
        }
    }
}

TEST_F(CityNetworkFaults, OnlyThePlayerOnTurnChoosesASquareOnceThroughTheRelay) {
    t.start_with_deck(deck_drawing(7));
    if (HasFatalFailure()) return;
    t.walk_to(4);
    if (HasFatalFailure()) return;
    t.act([](Player& q) { q.card(); });
    t.act([](Player& q) { q.card_ok(); });
    ASSERT_EQ(a.phase(), "select_boom");
    const Board before = a.board();
    // The other player's tap chooses nothing, here or there.
    t.other().tap_square(23);
    t.step(20);
    EXPECT_EQ(a.board(), before);
    EXPECT_EQ(b.board(), before);
    EXPECT_EQ(a.received("F_pan_start_act"), 0);
    // Names that are no square of the board.
    for (const std::string text :
         {"F_pan_start_act:pan28", "F_pan_start_act:pan07", "F_pan_start_act:col4",
          "F_pan_start_act:pan-1", "F_pan_start_act:pan3^pan4"}) {
        SCOPED_TRACE(text);
        t.on_turn().send(text);
        t.step(5);
        EXPECT_EQ(a.board(), before);
        EXPECT_EQ(b.board(), before);
        for (Player* p : {&a, &b})
            EXPECT_TRUE(p->warned("ignored relay message \"" + text + "\""));
    }
    // The player on turn taps twice within a round trip: one choice goes out.
    Player& p = t.on_turn();
    p.game().f_pan_start(p.square_point(23));
    p.game().f_pan_start(p.square_point(22));
    t.step(10);
    settle();
    for (Player* q : {&a, &b}) {
        EXPECT_EQ(q->received("F_pan_start_act"), 6);
        EXPECT_EQ(q->board().chosen, 23);
        EXPECT_TRUE(q->board().dialog);
    }
    t.act([](Player& q) { q.ok(); });
    settle();
    for (Player* q : {&a, &b}) {
        EXPECT_EQ(q->square(23).in_boom, 2);
        EXPECT_EQ(q->game().turn, 1);
    }
}

TEST_F(CityNetworkFaults, MessagesArrivingDuringAWalkWaitUntilItEnds) {
    t.start_with_deck(deck_drawing(0));
    if (HasFatalFailure()) return;
    t.throw_dice(1);
    if (HasFatalFailure()) return;
    // The thrower's device walks and buys while the other hears nothing; then everything
    // reaches the other at once, the purchase during its own walk.
    Player& p = t.on_turn();
    Player& late = t.other();
    auto step_alone = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i)
            p.step();
        ASSERT_TRUE(done()) << t.warnings();
    };
    p.ok();
    step_alone([&] { return p.phase() == "check_pan"; });
    p.level(1);
    step_alone([&] { return p.game().in_price > games::city::level_price(p.square(1).pro, 0); });
    p.city_ok();
    step_alone([&] { return p.square(1).in_owner == 0; });
    ASSERT_EQ(late.phase(), "show_dice");
    late.step(1);
    ASSERT_EQ(late.phase(), "move_mal") << "the answer arrived and the walk began";
    settle();
    EXPECT_EQ(a.board(), b.board());
    for (Player* q : {&a, &b}) {
        EXPECT_EQ(q->square(1).in_owner, 0);
        EXPECT_TRUE(q->square(1).bo_building[1]);
        EXPECT_FALSE(q->warned("ignored relay message"));
    }
}

TEST_F(CityNetworkFaults, DeveloperKeysThatChangeOneBoardDoNothingInNetworkPlay) {
    t.start_with_deck(deck_drawing(0));
    if (HasFatalFailure()) return;
    const Board before = a.board();
    for (const std::string keys : {"l", "q", "!", "@", "42"}) {
        SCOPED_TRACE(keys);
        for (Player* p : {&a, &b})
            for (char k : keys) {
                p->type(k);
                t.step(1);
            }
        t.step(5);
        EXPECT_EQ(a.board(), before);
        EXPECT_EQ(b.board(), before);
    }
    // The developer panel's buttons (a two-player game has no panels to tap it open with).
    for (Player* p : {&a, &b}) {
        p->game().f_press_cheat0();
        p->game().f_press_cheat_money(1);
        p->game().f_press_cheat_building(0);
        p->game().f_press_cheat_dice(6);
    }
    t.step(5);
    EXPECT_EQ(a.board(), before);
    EXPECT_EQ(b.board(), before);
    // "w" shows every device the sender's phase.
    t.other().type('w');
    t.step(5);
    for (Player* p : {&a, &b})
        EXPECT_EQ(p->received("Phase"), 1);
    EXPECT_EQ(a.board(), before);
}

}  // namespace
}  // namespace city_net_testing
