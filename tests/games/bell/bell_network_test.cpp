// Dice bell between two devices over the network and against the computer: the host's deal
// and roll, moves from either seat, rings racing turns, and hostile or careless messages that
// both devices refuse alike.
#include <algorithm>

#include "engine/core/input.hpp"
#include "engine/core/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace bell_net_testing {
namespace {

using games::bell::c_game_3_bell;
using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::Service;

/// What both devices must agree on: the phase, the turn, the die, the rings, every deck and
/// pile by card names, and the seat labels.
struct Board {
    // Holds "player" plus a seat number while that seat may act, "bell" while a ring is being
    // settled, and "end" once the game is over.
    std::string phase;
    int turn = 0;
    int dice = 0;
    // Compared as well, so two tables with the same cards still differ when one device has counted
    // a ring the other has not.
    int rings = 0;
    // The outer index is the seat. The inner lists keep the order of the cards with the top one
    // last, so equal cards in a different order make the boards unequal.
    std::vector<std::vector<std::string>> decks, piles;
    std::vector<std::string> labels;
    // The defaulted comparison covers each field in the struct, so a field added above joins every
    // board check by itself.
    bool operator==(const Board&) const = default;
};

// Each device has its own scene objects, so pointers cannot be compared across devices; card names
// can.
std::vector<std::vector<std::string>> names_of(
    const std::vector<std::vector<engine::Ref<engine::Object>>>& lists) {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : lists) {
        out.emplace_back();
        // An empty reference becomes "?" instead of being skipped, so the list keeps its length
        // and a lost card shows up as a difference.
        for (const auto& c : l)
            out.back().push_back(c ? c->name() : "?");
    }
    return out;
}

class BellPlayer : public net_testing::Player {
  public:
    BellPlayer(const Service& s, std::uint64_t seed) : Player(s, seed, "3") {}

    c_game_3_bell& game() { return game_as<c_game_3_bell>(); }
    // Returns a snapshot by value, so a board taken before a move stays as it was while the device
    // runs on.
    Board board() {
        c_game_3_bell& g = game();
        // The values are matched to the fields by position, so this list must follow the order in
        // which Board declares them. The labels start empty and are filled below.
        Board b{g.phase, g.turn, g.in_dice, g.in_rings, names_of(g.g_decks), names_of(g.g_shows),
                {}};
        // By seat: seen from seat 1 the labels stand the other way round.
        for (int seat = 0; seat < static_cast<int>(g.te_exs.size()); ++seat) {
            // With playerindex 1 and entry 2, seat 0 reads te_exs[1] and seat 1 reads te_exs[0];
            // otherwise the index is the seat itself. Without the swap, two devices that agree
            // would give unequal boards.
            const int shown = g.playerindex == 1 && g.entry == 2 ? 1 - seat : seat;
            const auto& l = g.te_exs[static_cast<std::size_t>(shown)];
            // A missing label still adds an empty text, so the position in the list remains the
            // seat number.
            b.labels.push_back(l ? l->text : "");
        }
        return b;
    }
    static bool at_rest(const Board& b) {
        // A search from position 0 can match only at the start, so "player0" and "player1" pass
        // and "bell" does not. The end counts as rest too, or a wait for the next turn would run
        // on after the last move.
        return b.phase.rfind("player", 0) == 0 || b.phase == "end";
    }
    int seat() { return game().playerindex; }
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }

    /// Clicks where a scene object shows on this device's screen.
    void tap_object(const std::string& name) {
        engine::Object* o = scene().find(name);
        // A failed assertion leaves only this function. Tests that tap through helpers therefore
        // ask HasFatalFailure() before they go on.
        ASSERT_NE(o, nullptr) << name;
        auto* cam = engine::Camera::main(scene());
        // The click is given to the input without running a frame; the caller steps afterwards.
        // This lets a test make both devices act before either one has moved on.
        device().input().click(glm::vec2(
            cam->world_to_screen_point(o->transform().position(), device().screen_size())));
    }
    // The name is built from this device's own seat, not from the turn: at seat 1 it taps
    // "p_deck_player1" even while seat 0 is on turn.
    void turn_card() { tap_object("p_deck_player" + std::to_string(seat())); }
    void ring() { tap_object("bell_player" + std::to_string(seat())); }
    /// A modified client sends a text of its own through the relay.
    void send(const std::string& text) { cn().F_press_send_data(text); }
};

using Table = net_testing::Table<BellPlayer>;

/// Both devices through the start, the deal and the first roll, their decks cut to n cards a
/// seat alike, so that a whole game stays short.
void start_short(Table& t, int cards) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    // The cut has to wait until both devices have settled: only then do they hold the same full
    // decks, and taking the same number from each leaves them equal.
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    for (BellPlayer* p : {&t.a(), &t.b()})
        for (auto& deck : p->game().g_decks)
            while (static_cast<int>(deck.size()) > cards) {
                // Cards go from the front, the bottom of the deck, so the top cards stay as dealt.
                // The object is destroyed first, because erasing the entry drops the reference
                // used to reach it.
                p->scene().destroy(*deck.front());
                deck.erase(deck.begin());
            }
}

/// The player on turn rings when the table is right, else turns a card, to the end.
void play_to_the_end(Table& t) {
    // The limit of 400 moves keeps a game that never finishes from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 400 && t.a().board().phase != "end"; ++i) {
        t.act([](BellPlayer& p) {
            if (p.game().F_check_card())
                p.ring();
            else
                p.turn_card();
        });
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(t.a().board().phase, "end");
}

TEST(BellNetwork, TwoDevicesPlayTheHostsDealToTheSameWinner) {
    const Service s = in_process_service();
    BellPlayer a(s, 1), b(s, 2);
    Table t(a, b);
    t.start();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    // The host dealt: both devices hold one deck in the same order, and no seat is the same.
    EXPECT_EQ(a.board(), b.board());
    // Half of the 76 cards in the game. This is checked before the cut below, so the board
    // comparison above covers the whole deal.
    EXPECT_EQ(a.board().decks[0].size(), 38u);
    EXPECT_NE(a.seat(), b.seat());
    EXPECT_EQ(a.hearts(), kHearts - 1);
    for (BellPlayer* p : {&a, &b})
        for (auto& deck : p->game().g_decks)
            while (deck.size() > 5) {
                p->scene().destroy(*deck.front());
                deck.erase(deck.begin());
            }
    play_to_the_end(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.board(), b.board());
    // Reaching "end" does not mean the result has been reported, so the reports get a wait of
    // their own.
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }, 1200));
}

TEST(BellNetwork, TheRemainingPlayerWinsWhenTheOtherLeavesOnEitherTurn) {
    for (bool leaver_on_turn : {true, false}) {
        // Each pass has its own service and players, so the game left in the first pass cannot
        // affect the second.
        Service service = in_process_service();
        BellPlayer a(service, 1), b(service, 2);
        Table t(a, b);
        t.start();
        ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
        net_testing::expect_the_other_wins_a_leave(t, service, leaver_on_turn);
    }
}

TEST(BellNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    Service service = in_process_service();
    BellPlayer a(service, 1), b(service, 2);
    Table t(a, b);
    t.start();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    net_testing::expect_a_time_out_decides(t, service, 6000);
    // Nothing rolls on after the end (on the device still in the game).
    BellPlayer& stayer = a.in_game() ? a : b;
    auto* die = stayer.game().g_dice->get_component<engine::MeshRenderer>();
    // The die shows its face through its material's texture, so an unchanged texture over the next
    // 60 frames means that no roll was shown.
    const auto face = die->material().texture;
    for (int i = 0; i < 60; ++i) {
        stayer.step();
        ASSERT_EQ(die->material().texture, face);
    }
}

TEST(BellNetwork, ARingAndATurnInTheSameFrameEndOnOneTable) {
    const Service s = in_process_service();
    BellPlayer a(s, 3), b(s, 4);
    Table t(a, b);
    start_short(t, 10);
    if (::testing::Test::HasFatalFailure()) return;
    // Each device acts at once: the player on turn turns a card while the other rings.
    for (int round = 0; round < 4 && a.board().phase != "end"; ++round) {
        // No frame runs between the two clicks, so neither device can have seen the other's move
        // when it makes its own.
        t.on_turn().turn_card();
        t.other().ring();
        ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
        // Further frames after both have settled give a late message time to take effect before
        // the boards are compared.
        t.step(net_testing::kThinkingFrames);
        EXPECT_EQ(a.board(), b.board()) << "round " << round;
    }
}

TEST(BellNetwork, AMoveArrivingWhileTheOtherDeviceSettlesARingWaitsForIt) {
    const Service s = in_process_service();
    BellPlayer a(s, 13), b(s, 14);
    Table t(a, b);
    start_short(t, 10);
    if (::testing::Test::HasFatalFailure()) return;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        t.other().ring();
        ASSERT_TRUE(
            t.step_until([&] { return a.board().phase == "bell" && b.board().phase == "bell"; }));
        // One device settles the ring sooner than the other and its player moves at once.
        BellPlayer& fast = round % 2 == 0 ? a : b;
        // Only the fast device is stepped here, so the other one stays in its "bell" phase. The
        // fast side is a in rounds 0 and 2 and b in round 1.
        for (int i = 0; i < 600 && !BellPlayer::at_rest(fast.board()); ++i)
            fast.step();
        if (fast.board().phase == "end") break;
        // Either move will do, as both reach a device that is still settling: a card if the ring
        // left this player on turn, otherwise a ring.
        if (fast.on_turn()) {
            fast.turn_card();
        } else {
            fast.ring();
        }
        // These frames run on the fast device alone, so its click is handled before the slow one
        // is stepped again.
        fast.step(3);
        ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
        t.step(net_testing::kThinkingFrames);
        ASSERT_EQ(a.board(), b.board());
    }
}

TEST(BellNetwork, GainedCardsJoinTheRingersDeckOnTopInTurningOrder) {
    const Service s = in_process_service();
    BellPlayer a(s, 15), b(s, 16);
    Table t(a, b);
    start_short(t, 12);
    if (::testing::Test::HasFatalFailure()) return;
    // With turns alternating, 20 of them take at most 10 cards from a seat. The decks hold 12, so
    // none runs out during the search for a right table.
    for (int i = 0; i < 20 && !a.game().F_check_card(); ++i) {
        t.act([](BellPlayer& p) { p.turn_card(); });
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(a.game().F_check_card());
    // The names are noted before the ring, while the cards still lie on the table.
    std::vector<std::string> turned;
    for (const auto& c : a.game().g_cards)
        turned.push_back(c->name());
    BellPlayer& ringer = t.other();
    const int seat = ringer.seat();
    const std::size_t before = a.board().decks[static_cast<std::size_t>(seat)].size();
    ringer.ring();
    ringer.step(3);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    const Board now = a.board();
    EXPECT_EQ(now, b.board());
    const auto& deck = now.decks[static_cast<std::size_t>(seat)];
    ASSERT_EQ(deck.size(), before + turned.size());
    // Compares just the end of the deck, which is its top. With 10 cards before and 4 turned, the
    // deck must hold 14 and its last four names must be the turned ones in order.
    EXPECT_EQ(std::vector<std::string>(deck.end() - static_cast<long>(turned.size()), deck.end()),
              turned);
    // The ringer was off turn when it rang, so this shows that a right ring also brings the turn
    // to its seat.
    EXPECT_EQ(now.turn, seat);
}

TEST(BellNetwork, ADoubleTapTurnsOneCard) {
    const Service s = in_process_service();
    BellPlayer a(s, 5), b(s, 6);
    Table t(a, b);
    start_short(t, 10);
    if (::testing::Test::HasFatalFailure()) return;
    BellPlayer& p = t.on_turn();
    const int seat = p.seat();
    p.turn_card();
    // Three frames make these two separate taps, with the second made before the table is waited
    // on to settle.
    p.step(3);
    p.turn_card();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    t.step(30);
    EXPECT_EQ(a.board(), b.board());
    const Board now = a.board();
    EXPECT_EQ(now.piles[static_cast<std::size_t>(seat)].size(), 1u);
    EXPECT_EQ(now.piles[static_cast<std::size_t>(1 - seat)].size(), 0u);
}

TEST(BellNetwork, MessagesAModifiedClientSendsChangeNeitherBoard) {
    const Service s = in_process_service();
    BellPlayer a(s, 7), b(s, 8);
    Table t(a, b);
    start_short(t, 10);
    if (::testing::Test::HasFatalFailure()) return;
    // Both roles are picked once for the whole list. They stay true because no message may change
    // the turn.
    BellPlayer& waiting = t.other();
    BellPlayer& turn = t.on_turn();
    const std::string own_bell = "bell_player" + std::to_string(waiting.seat());
    const std::string other_bell = "bell_player" + std::to_string(turn.seat());
    // Builds a well-formed deal, with every card name followed by "^", so its form gives no reason
    // to refuse it. It is sent from both devices, since even the host may not deal twice.
    const std::string deck = [&] {
        std::string d = "deck:";
        for (const auto& n : games::bell::deck_names())
            d += n + "^";
        return d;
    }();
    // Off turn, another's bell, bad counts and fields, a second deal, dice from the guest.
    const std::vector<std::pair<BellPlayer*, std::string>> cases = {
        {&waiting, "f_show_card:0"},
        {&waiting, "f_bell:" + other_bell + "^0"},
        {&waiting, "f_bell:" + own_bell},
        {&waiting, "f_bell:" + own_bell + "^99"},
        {&waiting, "f_bell:bell_player7^0"},
        {&turn, "f_show_card:x"},
        {&turn, "f_show_card:0^0"},
        {&turn, "dice:3"},
        {&turn, "zzz:1"},
        {&a, deck},
        {&b, deck},
    };
    // Taken once and not per message, so a change that appears only some frames later still fails
    // the comparisons that follow.
    const Board before = a.board();
    for (const auto& [sender, text] : cases) {
        sender->send(text);
        t.step(5);
        EXPECT_EQ(a.board(), before) << text;
        EXPECT_EQ(b.board(), before) << text;
    }
}

TEST(BellComputer, TheHumanPlaysAgainstTheComputerToTheEnd) {
    net_testing::play_on_either_seat<BellPlayer>([](BellPlayer& p, int human) {
        c_game_3_bell& g = p.game();
        for (int i = 0; i < 3000 && g.phase.rfind("player", 0) != 0; ++i)
            p.step();
        // The total is checked before the cut, while the piles are still empty and both decks
        // together hold all 76 cards.
        EXPECT_EQ(g.deck_size(0) + g.deck_size(1), 76);
        for (auto& deck : g.g_decks)
            while (deck.size() > 6) {
                p.scene().destroy(*deck.front());
                deck.erase(deck.begin());
            }
        // The human turns a card on its own turn and never rings: the computer rings right
        // tables, and one of the two runs out.
        int computer_moves = 0;
        for (int i = 0; i < 60000 && g.phase != "end"; ++i) {
            if (g.phase == "player" + std::to_string(human) && !g.f_mark_visible()) {
                p.turn_card();
                p.step(3);
            }
            // Counts frames in which the computer is on turn, not single moves; the check below
            // only needs it to be above zero.
            if (g.phase == "player" + std::to_string(p.cn().aiturn)) ++computer_moves;
            p.step();
        }
        ASSERT_EQ(g.phase, "end");
        EXPECT_GT(computer_moves, 0);
        for (int i = 0; i < 600 && !p.reported(); ++i)
            p.step();
        EXPECT_TRUE(p.reported());
    });
}

TEST(BellComputer, TablesLabelsCountersAndTheDieShowTheGameOnEitherSeat) {
    const glm::vec4 yellow{1, 0.85f, 0.15f, 1}, black{0.05f, 0.05f, 0.05f, 1};
    net_testing::play_on_either_seat<BellPlayer>([&](BellPlayer& p, int human) {
        c_game_3_bell& g = p.game();
        for (int i = 0; i < 3000 && g.phase.rfind("player", 0) != 0; ++i)
            p.step();
        for (auto& deck : g.g_decks)
            while (deck.size() > 3) {
                p.scene().destroy(*deck.front());
                deck.erase(deck.begin());
            }
        // Gives back a copy of the colour, so each call reads the table as it is in that frame. A
        // seat or material index out of range throws.
        auto table_colour = [&](int seat, std::size_t material) {
            return g.g_tables.at(static_cast<std::size_t>(seat))
                ->get_component<engine::MeshRenderer>()
                ->materials.at(material)
                .color;
        };
        int lit_turns = 0;
        for (int i = 0; i < 60000 && g.phase != "end"; ++i) {
            if (g.phase.rfind("player", 0) == 0) {
                ++lit_turns;
                EXPECT_EQ(table_colour(g.turn, 1), yellow) << "the table on turn is lit";
                EXPECT_NE(table_colour(1 - g.turn, 1), yellow);
                if (g.turn == human && !g.f_mark_visible()) {
                    p.turn_card();
                    p.step(3);
                }
            }
            p.step();
            // Stops at the first mismatch, which could otherwise be reported again on each of up
            // to 60000 frames.
            if (::testing::Test::HasFailure()) return;
        }
        ASSERT_EQ(g.phase, "end");
        EXPECT_GT(lit_turns, 0);
        // The seat without cards is the one that is out. If seat 0 still has some, it must be seat
        // 1, as the game has ended.
        const int out = g.deck_size(0) == 0 ? 0 : 1;
        for (std::size_t m = 0; m < 2; ++m)
            EXPECT_EQ(table_colour(out, m), black) << "the out seat's table turns black";
        // The lower label is the human's own seat's, the upper one the computer's.
        auto text_of = [&](const char* name) {
            return p.scene().find(name)->get_component<engine::ui::Text>()->text;
        };
        // The expectation depends on who is out, not on the seat number: with the human at seat 1
        // and seat 0 out, "ex_2_0" reads "WIN!" and "ex_2_1" reads "OUT".
        EXPECT_EQ(text_of("ex_2_0"), human == out ? "OUT" : "WIN!");
        EXPECT_EQ(text_of("ex_2_1"), human == out ? "WIN!" : "OUT");
        engine::Object* counter = p.scene().find("te_deck_player" + std::to_string(out));
        EXPECT_EQ(counter->get_component<engine::TextMesh>()->text, "0");
        // The die rests on its last face.
        auto* die = g.g_dice->get_component<engine::MeshRenderer>();
        const auto face = die->material().texture;
        for (int i = 0; i < 120; ++i) {
            p.step();
            ASSERT_EQ(die->material().texture, face) << "the die changes after the end";
        }
    });
}

TEST(BellComputer, AWrongRingOnTheComputersTurnLeavesItOneMove) {
    // The seat the computer gets can differ from seed to seed, so seeds 1 to 23 are tried until it
    // has seat 0. The first such game is played and ends the test; the failure at the bottom is
    // reached only if there was none.
    for (std::uint64_t seed = 1; seed < 24; ++seed) {
        BellPlayer p(in_process_service(), seed);
        net_testing::start_alone(p);
        if (::testing::Test::HasFatalFailure()) return;
        if (p.cn().aiturn != 0) continue;
        c_game_3_bell& g = p.game();
        for (int i = 0; i < 3000 && g.phase != "player0"; ++i)
            p.step();
        ASSERT_EQ(g.phase, "player0");
        // Nothing shows yet: the human's ring is wrong, the turn stays with the computer.
        p.ring();
        for (int i = 0; i < 3000 && g.phase != "player1"; ++i)
            p.step();
        ASSERT_EQ(g.phase, "player1");
        // A second move by the computer would leave 2 cards here, and a turn lost to the wrong
        // ring would leave none.
        EXPECT_EQ(g.pile_size(0), 1) << "the computer turned one card";
        // Past the computer's longest wait it has not moved on the human's turn.
        p.step(200);
        EXPECT_EQ(g.phase, "player1");
        EXPECT_EQ(g.pile_size(0), 1);
        return;
    }
    FAIL() << "the computer never took seat 0";
}

TEST(BellNetwork, OneGameThroughPartyd) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    const Service s = net_testing::partyd_service(partyd);
    BellPlayer a(s, 11), b(s, 12);
    Table t(a, b);
    t.slow();
    // Four cards a seat keep the game against the separate server process to a few moves.
    start_short(t, 4);
    if (::testing::Test::HasFatalFailure()) return;
    play_to_the_end(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.board(), b.board());
}

}  // namespace
}  // namespace bell_net_testing
