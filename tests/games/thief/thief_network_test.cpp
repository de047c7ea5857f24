// Catch the thief between two devices over the network and against the computer: the host's
// die and deal, picks by name from the drawer's device, the faces each device shows, and
// careless, early or hostile messages that both devices refuse or keep alike.
#include <algorithm>
#include <set>

#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/thief/thief_fixture.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace thief_net_testing {
namespace {

using games::thief::c_game_4_thief_;
using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::Service;
using net_testing::session_of;
using thief_testing::card_of;

/// What both devices must agree on: the phase, the turns, the thief, each hand as a set of
/// card names (each device orders its view of a hand as it likes) and the seat labels.
struct Board {
    std::string phase;
    int turn = 0, turn_next = 0, dice = 0;
    std::vector<std::set<std::string>> hands;
    std::vector<std::string> labels;
    bool operator==(const Board&) const = default;
};

class ThiefPlayer : public net_testing::Player {
  public:
    ThiefPlayer(const Service& s, std::uint64_t seed) : Player(s, seed, "4") {}

    c_game_4_thief_& game() { return game_as<c_game_4_thief_>(); }
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
    Board board() {
        c_game_4_thief_& g = game();
        Board b{g.phase, g.turn, g.turn_next, g.in_dice, {}, {}};
        for (auto& hand : g.g_decks) {
            b.hands.emplace_back();
            for (auto& c : hand)
                b.hands.back().insert(c ? c->name() : "?");
        }
        for (auto& l : g.te_exs)
            b.labels.push_back(l ? l->text : "");
        return b;
    }
    static bool at_rest(const Board& b) { return b.phase == "touch" || b.phase == "end"; }
    int seat() { return game().playerindex; }

    /// Clicks a card of the hand drawn from, where it shows on this device's screen.
    void pick(std::size_t index = 0) {
        auto& hand = game().g_decks.at(static_cast<std::size_t>(game().turn_next));
        ASSERT_FALSE(hand.empty());
        thief_testing::click_object(device(), scene(), *hand[index % hand.size()]);
    }
    /// A modified client sends a text of its own through the relay.
    void send(const std::string& text) { cn().F_press_send_data(text); }

    /// Nothing of another seat's hand shows face up here, and the own hand only on the own
    /// turn (or as it was left at the end): what this device's player may see.
    void expect_no_peeking() {
        c_game_4_thief_& g = game();
        for (int s = 0; s < g.entry; ++s)
            for (auto& card : g.g_decks[static_cast<std::size_t>(s)]) {
                auto* c = card_of(card);
                if (!c || c->bo_vanishing) continue;
                const bool own_turn = s == seat() && (s == g.turn || g.phase == "end");
                ASSERT_TRUE(!c->bo_front || own_turn)
                    << nickname() << " shows seat " << s << "'s " << card->name()
                    << " wrongly, turn " << g.turn;
            }
    }
};

using Table = net_testing::Table<ThiefPlayer>;

/// Both devices through the start and the deal to the first pick.
void start(Table& t) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.settled() && t.a().board().phase == "touch"; }))
        << t.warnings();
}

/// One pick of the drawer, then both devices until they agree again, neither showing a hand
/// it may not show at any frame.
void draw(Table& t, std::size_t index) {
    const Board before = t.a().board();
    t.on_turn().pick(index);
    ASSERT_TRUE(t.step_until([&] {
        t.a().expect_no_peeking();
        t.b().expect_no_peeking();
        return ::testing::Test::HasFatalFailure() || (t.settled() && !(t.a().board() == before));
    })) << "stuck after a pick"
        << t.warnings();
    t.step(net_testing::kThinkingFrames);
}

void play_to_the_end(Table& t) {
    for (std::size_t i = 0; i < 200 && t.a().board().phase != "end"; ++i) {
        draw(t, i * 7);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(t.a().board().phase, "end");
}

/// A whole game to its loser: the seats, the same boards, both reports naming the winner.
template <class Results>
void play_whole_game(Table& t, Results results) {
    ThiefPlayer& a = t.a();
    ThiefPlayer& b = t.b();
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_NE(a.seat(), b.seat());
    EXPECT_EQ(a.hearts(), kHearts - 1);
    EXPECT_EQ(b.hearts(), kHearts - 1);
    // A device that has reported leaves the service, and the other then blanks that seat:
    // the names are those seated at the start.
    const std::vector<std::string> seats = a.cn().st_nicks;
    play_to_the_end(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.board(), b.board());
    const int loser = a.game().looser;
    ASSERT_TRUE(loser == 0 || loser == 1);
    EXPECT_EQ(a.board().labels[static_cast<std::size_t>(loser)], "LOOSE");
    EXPECT_EQ(a.board().labels[static_cast<std::size_t>(1 - loser)], "WIN !");
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const std::string winner = seats.at(static_cast<std::size_t>(1 - loser));
    const auto records = results();
    net_testing::expect_each_device_reports(records, session_of(a, winner));
}

TEST(ThiefNetwork, TwoDevicesPlayToTheLoserThroughTheInProcessService) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 1), b(s, 2);
    Table t(a, b);
    play_whole_game(t, [&] { return s.hub->service().match_results(a.cb().roomToken); });
}

TEST(ThiefNetwork, TwoDevicesPlayToTheLoserThroughPartyd) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    const Service s = net_testing::partyd_service(partyd);
    ThiefPlayer a(s, 3), b(s, 4);
    Table t(a, b);
    t.slow();
    play_whole_game(t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

TEST(ThiefNetwork, SeatOneSeesItsOwnTableAtTheBottomWithItsTextsUpright) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 5), b(s, 6);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    for (ThiefPlayer* p : {&a, &b}) {
        auto* cam = engine::Camera::main(p->scene());
        const int own = p->seat();
        const engine::Object* slot = p->game().g_poss[static_cast<std::size_t>(own)][0].get();
        const glm::vec3 at =
            cam->world_to_screen_point(slot->transform().position(), p->device().screen_size());
        EXPECT_LT(at.y, 360) << "seat " << own << "'s first slot shows at " << at.y;
        for (auto& l : p->game().te_exs) {
            const float z = l->object().transform().euler_angles().z;
            EXPECT_NEAR(std::fmod(z + 1, 360.0f), 1, 0.5) << "seat " << own << " label at " << z;
        }
    }
}

TEST(ThiefNetwork, TapsBeforeThePickComesBackDrawOneCard) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 7), b(s, 8);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    ThiefPlayer& drawer = t.on_turn();
    const Board before = a.board();
    const int from = before.turn_next;
    // Three different cards in three frames, and more during the flight.
    for (std::size_t k = 0; k < 3; ++k) {
        drawer.pick(k);
        t.step(1);
    }
    for (int frame = 0; frame < 6; ++frame) {
        drawer.pick(frame);
        t.step(2);
    }
    ASSERT_TRUE(t.step_until([&] { return t.settled() && !(a.board() == before); }))
        << t.warnings();
    t.step(60);
    EXPECT_EQ(a.board(), b.board());
    EXPECT_EQ(a.board().hands[static_cast<std::size_t>(from)].size(),
              before.hands[static_cast<std::size_t>(from)].size() - 1)
        << "one card left the hand drawn from";
    for (ThiefPlayer* p : {&a, &b}) {
        EXPECT_FALSE(p->warned("f_select_card")) << "the later taps sent nothing";
        for (int seat = 0; seat < 2; ++seat)
            for (auto& card : p->game().g_decks[static_cast<std::size_t>(seat)])
                EXPECT_EQ(card_of(card)->turn, seat) << "each card is listed in its own hand";
    }
}

struct hostile_case {
    const char* name;
    /// Who sends: the drawer, the other player, or the host.
    enum { drawer, other, host } from;
    /// The message; "{own}" stands for a card of the drawer's own hand, "{next}" for one of
    /// the hand drawn from.
    std::string text;
};

void PrintTo(const hostile_case& c, std::ostream* os) {
    *os << c.name;
}

class ThiefHostile : public ::testing::TestWithParam<hostile_case> {};

TEST_P(ThiefHostile, BothDevicesRefuseItAlike) {
    const hostile_case c = GetParam();
    const Service s = in_process_service();
    ThiefPlayer a(s, 9), b(s, 10);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    c_game_4_thief_& g = t.on_turn().game();
    std::string text = c.text;
    auto fill = [&](const std::string& key, int seat) {
        if (auto at = text.find(key); at != std::string::npos)
            text.replace(at, key.size(), g.g_decks[static_cast<std::size_t>(seat)][0]->name());
    };
    fill("{own}", g.turn);
    fill("{next}", g.turn_next);
    ThiefPlayer& sender = c.from == hostile_case::drawer  ? t.on_turn()
                          : c.from == hostile_case::other ? t.other()
                          : a.seat() == 0                 ? a
                                                          : b;
    const Board before = a.board();
    sender.send(text);
    t.step(120);
    EXPECT_EQ(a.board(), before) << text;
    EXPECT_EQ(b.board(), before) << text;
    EXPECT_TRUE(a.warned("ignored relay message") && b.warned("ignored relay message")) << text;
    // The game goes on: the drawer's own pick still counts.
    draw(t, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ThiefHostile,
    ::testing::Values(
        hostile_case{"OtherPlayersPick", hostile_case::other, "f_select_card:{next}"},
        hostile_case{"PickFromOwnHand", hostile_case::drawer, "f_select_card:{own}"},
        hostile_case{"NoSuchCard", hostile_case::drawer, "f_select_card:card_39"},
        hostile_case{"PaddedIndex", hostile_case::drawer, "f_select_card:card_01"},
        hostile_case{"NotACardName", hostile_case::drawer, "f_select_card:g_arrow"},
        hostile_case{"ExtraField", hostile_case::drawer, "f_select_card:{next}^1"},
        hostile_case{"SecondThief", hostile_case::host, "rollingdice:3"},
        hostile_case{"SecondShortSeat", hostile_case::host, "in_tmp:1"},
        hostile_case{"SecondDeal", hostile_case::host,
                     "l_tmp:0^0^1^1^2^2^3^3^4^4^5^5^6^6^7^7^8^8^9^9^10^10^11^11^12^12^13^13^14^"
                     "14^15^15^16^16^17^17^18^18^19"},
        hostile_case{"UnknownKey", hostile_case::host, "f_steal:card_0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThiefNetwork, AHostsDealComingEarlyIsKeptAndAMessageDuringAFlightWaits) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 11), b(s, 12);
    Table t(a, b);
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    // The host runs ahead through its roll, fade and deal while the guest's device stalls:
    // the guest gets the thief, the short seat and the deal at once, in its roll.
    ThiefPlayer& host = a.seat() == 0 ? a : b;
    ThiefPlayer& guest = &host == &a ? b : a;
    for (int i = 0; i < 400 && !host.game().f_dealt(); ++i)
        host.step();
    ASSERT_TRUE(host.game().f_dealt());
    ASSERT_TRUE(t.step_until([&] { return t.settled() && a.board().phase == "touch"; }))
        << t.warnings();
    EXPECT_EQ(guest.game().in_dice, host.game().in_dice);
    // A deal sent again during a flight neither ends the flight's wait nor deals.
    t.on_turn().pick(0);
    t.step(3);
    ASSERT_EQ(guest.game().phase, "select_card");
    host.send("l_tmp:" + std::string("1^2"));
    t.step(2);
    EXPECT_EQ(guest.game().phase, "select_card") << "the flight still flies";
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    EXPECT_EQ(a.board(), b.board());
    EXPECT_TRUE(guest.warned("ignored relay message \"l_tmp"));
}

TEST(ThiefNetwork, APickFromADeviceAheadWaitsForThisDevicesOwnPick) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 21), b(s, 22);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    ThiefPlayer& first = t.on_turn();
    ThiefPlayer& second = t.other();
    const Board before = a.board();
    first.pick(0);
    first.step(2);
    // The next drawer's device runs on through the draw's waits to its own pick and picks,
    // while the first device still stands at its flight.
    for (int i = 0; i < 600 && !(second.phase() == "touch" && second.on_turn()); ++i)
        second.step();
    ASSERT_TRUE(second.on_turn() && second.phase() == "touch");
    second.pick(0);
    second.step(3);
    ASSERT_EQ(second.phase(), "select_card");
    ASSERT_NE(first.phase(), "touch");
    ASSERT_TRUE(t.step_until([&] { return t.settled() && a.board().turn == before.turn; }))
        << t.warnings();
    EXPECT_EQ(a.board(), b.board());
    EXPECT_FALSE(first.warned("f_select_card")) << "the early pick applied at this pick";
}

TEST(ThiefNetwork, EveryDeviceMixesItsViewOfTheHandsAfterADraw) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 13), b(s, 14);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    ThiefPlayer& guest = a.seat() == 1 ? a : b;
    // The hand that keeps its cards through a draw: the drawer's when its draw pairs, else
    // the one drawn from; either way, the guest's view must not keep its order.
    auto order = [&](int seat) {
        std::vector<std::string> out;
        for (auto& c : guest.game().g_decks[static_cast<std::size_t>(seat)])
            out.push_back(c->name());
        return out;
    };
    bool mixed = false;
    for (int round = 0; round < 3 && !mixed; ++round) {
        const int from = a.board().turn_next;
        std::vector<std::string> before = order(from);
        const std::string taken = guest.game().g_decks[static_cast<std::size_t>(from)][0]->name();
        draw(t, 0);
        if (::testing::Test::HasFatalFailure()) return;
        std::erase(before, taken);
        mixed = order(from) != before;
    }
    EXPECT_TRUE(mixed) << "seat 1's device keeps the order it knows the cards by";
}

TEST(ThiefNetwork, TheRemainingPlayerWinsWhenTheOtherLeavesOnEitherTurn) {
    for (bool leaver_on_turn : {true, false}) {
        const Service s = in_process_service();
        ThiefPlayer a(s, 15), b(s, 16);
        Table t(a, b);
        start(t);
        if (::testing::Test::HasFatalFailure()) return;
        net_testing::expect_the_other_wins_a_leave(t, s, leaver_on_turn);
    }
}

TEST(ThiefNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 17), b(s, 18);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    net_testing::expect_a_time_out_decides(t, s, 4000);
}

TEST(ThiefNetwork, TheDeveloperKeyShowsNoHandInNetworkPlay) {
    const Service s = in_process_service();
    ThiefPlayer a(s, 19), b(s, 20);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    t.other().device().input().type_text("q");
    t.step(3);
    t.a().expect_no_peeking();
    t.b().expect_no_peeking();
}

TEST(ThiefComputer, TheHumanPlaysOnEitherSeatAndNeverSeesTheComputersHand) {
    net_testing::play_on_either_seat<ThiefPlayer>([](ThiefPlayer& p, int human) {
        for (int i = 0; i < 3000 && p.phase() != "touch"; ++i)
            p.step();
        const int computer = 1 - human;
        for (int i = 0; i < 20000 && p.phase() != "end"; ++i) {
            p.expect_no_peeking();
            if (::testing::Test::HasFatalFailure()) return;
            if (p.phase() == "touch" && p.game().turn == human && i % 20 == 0) p.pick(i);
            // Taps on the computer's turn do nothing.
            if (p.phase() == "touch" && p.game().turn == computer && i % 20 == 0) p.pick(i);
            p.step();
        }
        ASSERT_EQ(p.phase(), "end");
        for (int i = 0; i < 1200 && !p.reported(); ++i)
            p.step();
        EXPECT_TRUE(p.reported());
        const int loser = p.game().looser;
        EXPECT_EQ(p.board().labels[static_cast<std::size_t>(loser)], "LOOSE");
    });
}

TEST(ThiefComputer, TheMenuNetworkButtonLeadsToAComputerGame) {
    ThiefPlayer p(in_process_service(), 1);
    net_testing::start_alone_from_menu(p, "bu_game4");
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(p.hearts(), kHearts - 1);
    for (int i = 0; i < 3000 && p.phase() != "touch"; ++i)
        p.step();
    EXPECT_EQ(p.phase(), "touch");
}

}  // namespace
}  // namespace thief_net_testing
