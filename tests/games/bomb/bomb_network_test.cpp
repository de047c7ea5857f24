// The password bomb between two devices and against the computer: whole games to the winner
// with the same pads on both devices, the host's deal and the presses checked on arrival, one
// OK at a time, the developer's "q" in network play, a leave and a time-out, and the computer
// player's confirmations.
#include <algorithm>

#include "engine/core/input.hpp"
#include "engine/core/transform.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/bomb/bomb_network_fixture.hpp"

namespace bomb_testing {
namespace {

using net_testing::kHearts;
using net_testing::Service;
using net_testing::session_of;

using Match = net_testing::Match<BombPlayer>;

class BombNetwork : public ::testing::Test, protected Match {};

float layout_turn(BombPlayer& p) {
    return std::fmod(p.game().g_parent->transform().local_euler_angles().z + 360.0f, 360.0f);
}

void expect_seated(BombPlayer& a, BombPlayer& b) {
    EXPECT_EQ(a.cn().st_nicks, b.cn().st_nicks);
    for (BombPlayer* p : {&a, &b}) {
        SCOPED_TRACE(p->nickname());
        EXPECT_EQ(p->hearts(), kHearts - 1);
        EXPECT_EQ(p->game().playerindex, p->game().f_own_seat());
        EXPECT_NEAR(layout_turn(*p), p->game().playerindex == 1 ? 180 : 0, 0.01f)
            << "seat 1 sees the pads turned round";
        for (int seat = 0; seat < 2; ++seat) {
            engine::Object* nick = p->pad(seat)->object().find_child("te_nick");
            EXPECT_EQ(nick->get_component<engine::ui::Text>()->text,
                      p->cn().st_nicks[static_cast<std::size_t>(seat)]);
            // The same tiles on both devices, in the same colours.
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(p->black(seat, k), a.black(seat, k));
        }
        EXPECT_FALSE(p->cn().g_match->active_self());
    }
}

void play_whole_game(BombTable& t,
                     const std::function<std::vector<server::MatchRecord>()>& results) {
    BombPlayer& a = t.a();
    BombPlayer& b = t.b();
    start_to_the_deal(t);
    if (::testing::Test::HasFatalFailure()) return;
    expect_seated(a, b);
    // The winner's device leaves the service once it has reported, and the other device then
    // blanks the winner's seat: the names are those seated at the start.
    const std::vector<std::string> seats = a.cn().st_nicks;
    // Each player finds one digit a turn, then misses: seat 0 solves its code first.
    for (int turns = 0; turns < 40 && !a.game().f_ended(); ++turns) {
        find_digit(t);
        if (::testing::Test::HasFatalFailure()) return;
        if (!a.game().f_ended()) miss(t);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(a.game().f_ended() && b.game().f_ended());
    EXPECT_EQ(a.board(), b.board());
    const int winner = a.game().turn;
    EXPECT_EQ(winner, 0);
    for (BombPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->pad(1 - winner), nullptr) << "the loser's bomb went off";
        EXPECT_FALSE(p->cn().im_time_gage->active_self()) << "the decided game stops its gauge";
        EXPECT_TRUE(p->return_shown());
        EXPECT_TRUE(p->shows_winner(seats.at(static_cast<std::size_t>(winner)))) << p->end_banner();
    }
    // The winner's device may still send, as a forged or a late message: nothing moves.
    const auto end = a.board();
    const std::string name_of_winner = seats.at(static_cast<std::size_t>(winner));
    for (const char* late : {"f_num_change:1", "f_enter:"})
        for (BombPlayer* p : {&a, &b}) {
            p->cn().F_receive_data(name_of_winner, late);
            p->step();
            EXPECT_EQ(p->board(), end) << late;
            EXPECT_TRUE(p->warned(late));
        }
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const auto records = results();
    net_testing::expect_each_device_reports(records, session_of(a, name_of_winner));
}

TEST_F(BombNetwork, TwoDevicesPlayToTheWinnerThroughTheInProcessService) {
    play_whole_game(t, [&] { return service.hub->service().match_results(a.cb().roomToken); });
}

TEST(BombNetworkPartyd, TwoDevicesPlayToTheWinner) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    Service service = net_testing::partyd_service(partyd);
    BombPlayer a(service, 1), b(service, 2);
    BombTable t(a, b);
    t.slow();
    play_whole_game(t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

std::string deal_text(const std::vector<int>& nums, const std::string& rr) {
    std::string text = "f_ready_number:";
    for (int n : nums)
        text += std::to_string(n) + "^";
    return text + rr;
}

std::vector<int> a_deal() {
    std::vector<int> d;
    for (int i = 0; i < 26; ++i)
        d.push_back(25 - i);
    return d;
}

TEST_F(BombNetwork, ForgedDealsAndPressesAreIgnoredAndLogged) {
    a.open();
    b.open();
    ASSERT_TRUE(
        t.step_until([&] { return !a.cn().st_nicks.empty() && !b.cn().st_nicks.empty(); }, 6000));
    BombPlayer& host = a.cn().st_nicks[0] == a.nickname() ? a : b;
    BombPlayer& guest = &host == &a ? b : a;
    // The guest alone goes on until it plays and waits for the host's deal.
    for (int i = 0; i < 600 && !guest.playing(); ++i)
        guest.step();
    ASSERT_TRUE(guest.playing());
    guest.step(5);
    ASSERT_FALSE(guest.dealt());
    std::vector<int> twice = a_deal();
    twice[4] = twice[5];
    std::vector<int> short_deal = a_deal();
    short_deal.pop_back();
    struct Row {
        const char* what;
        std::string sender;
        std::string text;
    };
    const Row deals[] = {
        {"from the guest", guest.nickname(), deal_text(a_deal(), "0")},
        {"a tile twice", host.nickname(), deal_text(twice, "0")},
        {"25 tiles", host.nickname(), deal_text(short_deal, "0")},
        {"a coin 2", host.nickname(), deal_text(a_deal(), "2")},
        {"no coin", host.nickname(), deal_text(a_deal(), "")},
        {"a tile 26", host.nickname(), "f_ready_number:26^" + deal_text(a_deal(), "0").substr(18)},
        {"a press before the deal", host.nickname(), "f_enter:"},
    };
    for (const Row& r : deals) {
        SCOPED_TRACE(r.what);
        guest.cn().F_receive_data(r.sender, r.text);
        guest.step();
        EXPECT_FALSE(guest.dealt());
        EXPECT_TRUE(guest.warned(r.text)) << "written to the log";
    }
    ASSERT_TRUE(t.step_until([&] { return a.dealt() && b.dealt() && t.settled(); }))
        << t.warnings();
    const auto dealt = a.board();
    guest.cn().F_receive_data(host.nickname(), deal_text(a_deal(), "0"));
    guest.step();
    EXPECT_EQ(guest.board(), dealt) << "a second deal changes nothing";
    EXPECT_TRUE(guest.warned("dealt already"));
    BombPlayer& on = t.on_turn();
    BombPlayer& off = t.other();
    const Row presses[] = {
        {"off turn, a dial", off.nickname(), "f_num_change:1"},
        {"off turn, an OK", off.nickname(), "f_enter:"},
        {"a step of 2", on.nickname(), "f_num_change:2"},
        {"a step of +1", on.nickname(), "f_num_change:+1"},
        {"no step", on.nickname(), "f_num_change:"},
        {"two steps", on.nickname(), "f_num_change:1^1"},
        {"an OK with a field", on.nickname(), "f_enter:1"},
    };
    net_testing::expect_refused_on_both(t, presses, dealt);
}

TEST_F(BombNetwork, ADeviceSendsOneOkAtATime) {
    start_to_the_deal(t);
    if (HasFatalFailure()) return;
    BombPlayer& p = t.on_turn();
    const int seat = p.game().turn;
    dial(t, p.code(seat));
    if (HasFatalFailure()) return;
    // Two fingers on OK in one frame: the second would confirm the next slot's "?".
    p.two_fingers(p.ok_button(), p.ok_button());
    ASSERT_TRUE(t.step_until([&] { return t.settled() && t.a().slot(seat) == 1; })) << t.warnings();
    t.step(20);
    EXPECT_EQ(t.a().board(), t.b().board());
    EXPECT_EQ(p.game().turn, seat) << "one right digit, the turn kept";
    EXPECT_EQ(p.slot(seat), 1);
    EXPECT_EQ(p.shown(seat), "?");
    // A wrong OK and, in the same frame, a dial: the dial waits for the OK, which passes the
    // turn, so it is never sent.
    dial(t, (p.code(seat) + 1) % 13);
    if (HasFatalFailure()) return;
    p.two_fingers(p.ok_button(), p.button(true));
    ASSERT_TRUE(t.step_until([&] { return t.settled() && t.a().game().turn != seat; }))
        << t.warnings();
    t.step(20);
    EXPECT_EQ(t.a().board(), t.b().board());
    EXPECT_EQ(p.shown(1 - seat, 0), "?") << "the next player's pad was not dialled";
    for (BombPlayer* q : {&t.a(), &t.b()})
        EXPECT_FALSE(q->warned("f_num_change")) << "nothing was sent off turn";
    EXPECT_FALSE(p.game().f_enter_pending());
}

TEST_F(BombNetwork, ThePlayerOnTurnDialsOnlyTheOwnPad) {
    start_to_the_deal(t);
    if (HasFatalFailure()) return;
    BombPlayer& p = t.on_turn();
    const int seat = p.game().turn;
    c_game_7_bomb_g* other = p.pad(1 - seat);
    const auto before = p.board();
    // The other player's pad lies on the same screen, its buttons shown: a finger on them dials
    // nothing, and its OK passes no turn.
    for (engine::Object* o : {other->f_button(0, true), other->f_button(0, false),
                              other->object().find_child("bu_ok")}) {
        SCOPED_TRACE(o->name());
        p.click_widget(o);
        t.step(30);
        EXPECT_EQ(a.board(), before);
        EXPECT_EQ(b.board(), before);
    }
}

TEST_F(BombNetwork, TheDevelopersQDoesNothingInNetworkPlay) {
    start_to_the_deal(t);
    if (HasFatalFailure()) return;
    const auto before = a.board();
    a.device().input().type_text("q");
    t.step(30);
    EXPECT_EQ(a.board(), before);
    EXPECT_EQ(b.board(), before);
    EXPECT_FALSE(a.game().f_decided());
    EXPECT_TRUE(a.warned("\"q\" does nothing in network play"));
}

TEST(BombNetworkLeave, TheOtherPlayerWinsALeaveOnEitherTurn) {
    for (bool leaver_on_turn : {true, false}) {
        Match m;
        start_to_the_deal(m.t);
        if (::testing::Test::HasFatalFailure()) return;
        net_testing::expect_the_other_wins_a_leave(m.t, m.service, leaver_on_turn);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST_F(BombNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    start_to_the_deal(t);
    if (HasFatalFailure()) return;
    net_testing::expect_a_time_out_decides(t, service, 3000);
}

/// The computer's confirmations in a game against it, checked as they are made: never a value
/// below its last found digit, never a tile already revealed.
struct ComputerWatch {
    int confirmations = 0;
    void check(BombPlayer& p) {
        c_game_7_bomb& g = p.game();
        const int ai = p.cn().aiturn;
        const bool on = g.turn == ai && g.f_playing();
        c_game_7_bomb_g* pad = p.pad(ai);
        const int slot = pad ? pad->in_current_slot : 0;
        const std::vector<int> seen = g.l_ai_nums;
        const int last = g.in_ai_last;
        p.step();
        if (!on || !p.pad(ai)) return;
        const bool found = p.pad(ai)->in_current_slot != slot;
        if (!found && g.turn == ai) return;
        // Found, the digit is the code's; missed, the dial still shows it.
        const int value = found ? pad->in_codes[static_cast<std::size_t>(slot)]
                                : std::stoi(pad->f_num(slot)->text);
        const int code =
            games::bomb::f_signed_code(value, c_game_7_bomb::f_black(*pad->f_num(slot)));
        ++confirmations;
        EXPECT_GE(value, last) << "below its last found digit";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), code), 0) << "a tile already revealed";
    }
};

TEST(BombComputer, TheHumanPlaysOnEitherSeatToTheWinner) {
    net_testing::play_on_either_seat<BombPlayer>([](BombPlayer& p, int human) {
        ASSERT_TRUE(p.step_until([&] { return p.dealt(); }, 600));
        EXPECT_EQ(p.hearts(), kHearts - 1) << "a computer game takes its heart too";
        EXPECT_EQ(p.game().playerindex, human);
        EXPECT_NEAR(layout_turn(p), human == 1 ? 180 : 0, 0.01f);
        EXPECT_EQ(
            p.pad(human)->object().find_child("te_nick")->get_component<engine::ui::Text>()->text,
            p.nickname());
        ComputerWatch watch;
        for (int i = 0; i < 40000 && !p.game().f_ended(); ++i) {
            if (p.game().turn != human) {
                watch.check(p);
                continue;
            }
            // The human finds a digit and then misses, pressing the own pad.
            const int value = p.code(human);
            p.dial(human, value);
            p.ok(human);
            if (!p.game().f_ended()) {
                // The computer's pad takes no press from the human.
                if (c_game_7_bomb_g* ai = p.pad(1 - human)) {
                    const std::string before = ai->f_num(ai->in_current_slot)->text;
                    p.game().f_press_up(1 - human);
                    EXPECT_EQ(ai->f_num(ai->in_current_slot)->text, before);
                }
                p.dial(human, (p.code(human) + 1) % 13);
                p.ok(human);
            }
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(p.game().f_ended());
        EXPECT_GT(watch.confirmations, 0);
        EXPECT_EQ(p.pad(1 - p.game().turn), nullptr);
        EXPECT_TRUE(p.shows_winner(p.cn().st_nicks[static_cast<std::size_t>(p.game().turn)]));
        ASSERT_TRUE(p.step_until([&] { return p.reported(); }, 1200));
    });
}

}  // namespace
}  // namespace bomb_testing
