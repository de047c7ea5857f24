// Pirate roulette between two devices and against the computer: whole games to the loser with
// the same holes, losing hole and drum on both devices, messages checked on arrival, a choice
// during the fear clip, the developer's "q" in network play, a leave and a time-out, and the
// computer player on either seat with its sweeps.
#include <set>

#include "engine/core/input.hpp"
#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/roulette/roulette_network_fixture.hpp"

namespace roulette_testing {
namespace {

using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::Service;
using net_testing::session_of;

using Match = net_testing::Match<RoulettePlayer>;

// The two players a and b, their table t and the service come from Match, and gtest builds a new
// fixture for each test. Tests that need several matches, a separate server or a single player use
// plain TEST and build their own.
class RouletteNetwork : public ::testing::Test, protected Match {};

// Shared by the in-process service and the separate server process. They differ in how the stored
// match records are fetched, so the caller passes that in; it is called once, after both devices
// have reported.
void play_whole_game(RouletteTable& t,
                     const std::function<std::vector<server::MatchRecord>()>& results) {
    RoulettePlayer& a = t.a();
    RoulettePlayer& b = t.b();
    start_to_play(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.game().in_theone, b.game().in_theone) << "the host's losing hole on both";
    for (RoulettePlayer* p : {&a, &b}) {
        // Both players have paid one heart for the game by the time play begins.
        EXPECT_EQ(p->hearts(), kHearts - 1);
        EXPECT_EQ(p->game().playerindex, p->game().f_own_seat());
        EXPECT_EQ(p->info(), p->cn().st_nicks[0] + "\nNext player. Select a hole!");
    }
    // Three safe shots, then the player on turn finds the losing hole.
    for (int k = 0; k < 3; ++k) {
        // The hole is picked from a's board even when b is on turn, which works because both
        // boards agree between moves.
        shot(t, a.safe_hole());
        if (::testing::Test::HasFatalFailure()) return;
        // The turn alternates from seat 0: it is 1, 0 and 1 after the three shots.
        EXPECT_EQ(a.game().turn, (k + 1) % 2);
    }
    // Whoever drives a knife into the losing hole loses, so the player on turn before the last
    // shot is the loser: seat 1 here, with seat 0 the winner.
    const int loser = a.game().turn;
    const std::string winner = a.cn().st_nicks[static_cast<std::size_t>(1 - loser)];
    // Match records name the winner by session id, not by nickname.
    const backend::SessionId winner_session = session_of(a, winner);
    EXPECT_NE(winner_session, 0u);
    shot(t, a.game().in_theone);
    if (::testing::Test::HasFatalFailure()) return;
    // The two devices may reach the end on different frames, so the boards are compared once both
    // are there.
    ASSERT_TRUE(t.step_until([&] { return a.phase() == "end" && b.phase() == "end"; }));
    EXPECT_EQ(a.board(), b.board());
    for (RoulettePlayer* p : {&a, &b}) {
        EXPECT_TRUE(p->return_button_shown());
        EXPECT_TRUE(p->shows_winner(winner)) << p->end_banner();
    }
    // The loser's device may still send, as a forged or a late message: nothing moves.
    const auto end = a.board();
    const std::string on_turn = a.cn().st_nicks[static_cast<std::size_t>(loser)];
    // A choice, a shot and a turn of the drum, each handed straight to the receiving side under
    // the loser's name. The board must stay as it was and the refusal must be logged on both
    // devices.
    for (const char* late : {"selecthole:3^3", "shoot:", "roulette_rot:0^40^0"})
        for (RoulettePlayer* p : {&a, &b}) {
            p->cn().F_receive_data(on_turn, late);
            p->step();
            EXPECT_EQ(p->board(), end) << late;
            EXPECT_TRUE(p->warned(late));
        }
    // Each device reports for itself, so the records are read after both have done so.
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const auto records = results();
    net_testing::expect_each_device_reports(records, winner_session);
}

TEST_F(RouletteNetwork, TwoDevicesPlayToTheLoserThroughTheInProcessService) {
    // The room token is read when the function is called, after the game has begun, not when it is
    // passed in.
    play_whole_game(t, [&] { return service.hub->service().match_results(a.cb().roomToken); });
}

TEST(RouletteNetworkPartyd, TwoDevicesPlayToTheLoser) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    Service service = net_testing::partyd_service(partyd);
    RoulettePlayer a(service, 1), b(service, 2);
    RouletteTable t(a, b);
    t.slow();
    play_whole_game(t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

// The two devices are stepped separately here, so that one is through the whole ending while the
// other still stands before it.
TEST_F(RouletteNetwork, AWinnerWhoLeavesWhileTheOtherDeviceStillShowsThePirateStillWins) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    // Both references are fixed now, since on_turn() and other() go by the turn at the time they
    // are called.
    RoulettePlayer& shooter = t.on_turn();
    RoulettePlayer& winner = t.other();
    const std::string name = winner.nickname();
    const backend::SessionId winner_session = session_of(a, name);
    const int n = a.game().in_theone;
    shooter.bring_to_front(n);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    t.act([n](RoulettePlayer& q) { q.tap_hole(n); });
    if (HasFatalFailure()) return;
    // Pressed directly and not through act(), which would bring both devices to the same board and
    // close the gap this test needs.
    shooter.press_ok();
    ASSERT_TRUE(t.step_until(
        [&] { return shooter.phase() != "selecthole" && winner.phase() != "selecthole"; }));
    // The winner's device runs ahead through the knife, the pirate and the end, reports and
    // leaves while the shooter's device has not yet played its pirate out.
    for (int i = 0; i < 600 && !winner.game().f_decided(); ++i)
        winner.step();
    // These two checks establish the situation: the winner's device has decided the game, the
    // shooter's has not.
    ASSERT_TRUE(winner.game().f_decided());
    ASSERT_FALSE(shooter.game().f_decided());
    for (int i = 0; i < 600 && !winner.reported(); ++i)
        winner.step();
    winner.leave_by_back_dialog();
    for (int i = 0; i < 120 && winner.in_game(); ++i)
        winner.step();
    ASSERT_FALSE(winner.in_game());
    // Now just the shooter's device runs. It has both its own ending and the other's leave to deal
    // with, and either must give the same winner.
    for (int i = 0; i < 600 && !shooter.reported(); ++i)
        shooter.step();
    ASSERT_TRUE(shooter.reported());
    EXPECT_TRUE(shooter.shows_winner(name)) << shooter.end_banner();
    for (const auto& r : service.hub->service().match_results(shooter.cb().roomToken))
        EXPECT_EQ(r.winners, std::vector<std::uint64_t>{winner_session});
}

TEST_F(RouletteNetwork, TheOtherDrumStopsWhereTheDragEnded) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    RoulettePlayer& p = t.on_turn();
    RoulettePlayer& q = t.other();
    // Many quick moves within a tenth of a second: most angles are never sent, the last is.
    std::vector<glm::vec2> path;
    for (int i = 0; i <= 5; ++i)
        path.push_back({200.0f + 100.0f * static_cast<float>(i), 300});
    p.drag(path);
    // A drag across the full width of 1280 turns the drum by 100 degrees, and moving right lowers
    // the angle. These 500 pixels give about -39.06 degrees.
    EXPECT_NEAR(wrapped(p.game().f_drum_angle()), -500.0f / 1280 * 100, 0.01f);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }, 120)) << t.warnings();
    // The difference is wrapped, so angles a full turn apart count as equal.
    EXPECT_NEAR(wrapped(q.game().f_drum_angle() - p.game().f_drum_angle()), 0, 0.01f);
}

TEST_F(RouletteNetwork, ForgedMessagesAreIgnoredAndLogged) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    RoulettePlayer& on = t.on_turn();
    RoulettePlayer& off = t.other();
    const std::string host = a.cn().st_nicks[0];
    // Chosen and shot first, so that the messages below can also name a hole that is already
    // taken.
    const int taken = a.safe_hole();
    shot(t, taken);
    if (HasFatalFailure()) return;
    // The turn has passed: "on" is now off turn.
    const std::string now_on = off.nickname(), now_off = on.nickname();
    // Picked after the shot, so it differs from the taken hole.
    const int free_hole = a.safe_hole();
    const std::string f = std::to_string(free_hole), tk = std::to_string(taken);
    struct Row {
        const char* what;
        std::string sender;
        std::string text;
    };
    // Most rows break a single rule so that the refusal can be put down to it. A losing hole is
    // accepted once and from the host, angles come in three finite fields, and a choice names the
    // same free hole twice. The sender of the second row is whichever player is not the host.
    const Row rows[] = {
        {"a second losing hole", host, "in_theone:5"},
        {"a losing hole from the guest", host == now_on ? now_off : now_on, "in_theone:6"},
        {"angles off turn", now_off, "roulette_rot:0^30^0"},
        {"two angles", now_on, "roulette_rot:0^30"},
        {"an angle not a number", now_on, "roulette_rot:0^nan^0"},
        {"an infinite angle", now_on, "roulette_rot:0^inf^0"},
        {"a choice off turn", now_off, "selecthole:" + f + "^" + f},
        {"hole 24", now_on, "selecthole:24^24"},
        {"hole -1", now_on, "selecthole:-1^-1"},
        {"two names for a hole", now_on, "selecthole:" + f + "^" + tk},
        {"a name only", now_on, "selecthole:" + f},
        {"a taken hole", now_on, "selecthole:" + tk + "^" + tk},
        {"a shot with no knife", now_on, "shoot:"},
        {"a shot with a field", now_on, "shoot:1"},
    };
    const auto before = a.board();
    net_testing::expect_refused_on_both(t, rows, before);
    // A shot off turn with a knife placed is refused as well.
    t.act([free_hole](RoulettePlayer& q) {
        // The hole must face the players before a finger can reach it.
        q.bring_to_front(free_hole);
        q.tap_hole(free_hole);
    });
    if (HasFatalFailure()) return;
    // A knife is now placed, so the sender being off turn is what is left to refuse the shot.
    const auto placed = a.board();
    for (RoulettePlayer* p : {&a, &b})
        p->cn().F_receive_data(now_off, "shoot:");
    // Runs on for 60 frames, so that a shot wrongly accepted would have time to show on the board.
    t.step(60);
    EXPECT_EQ(a.board(), placed);
    EXPECT_EQ(b.board(), placed);
}

// The shot hole and the selected hole are separate values. If the end of the fear clip judged by
// the selected one, the choice that arrives meanwhile would end the game for a knife that is
// merely placed.
TEST_F(RouletteNetwork, AChoiceDuringTheFearClipIsNotTheShotThatDecides) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    RoulettePlayer& first = t.on_turn();
    RoulettePlayer& second = t.other();
    const int theone = a.game().in_theone;
    first.bring_to_front(a.safe_hole());
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    // Still the hole that was brought to the front, because nothing has been taken in between.
    const int safe = a.safe_hole();
    t.act([safe](RoulettePlayer& q) { q.tap_hole(safe); });
    if (HasFatalFailure()) return;
    first.press_ok();
    // While the pirate still shivers, the next player's choice of the losing hole arrives.
    ASSERT_TRUE(t.step_until([&] { return a.phase() == "fear" && b.phase() == "fear"; }));
    const std::string choice =
        "selecthole:" + std::to_string(theone) + "^" + std::to_string(theone);
    // Sent as a message and not as a tap, so that it arrives during the clip whatever the second
    // player's screen would allow.
    second.cn().F_press_send_data(choice);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    for (RoulettePlayer* p : {&a, &b}) {
        EXPECT_EQ(p->phase(), "selecthole") << "the pirate flew out for a knife not driven in";
        EXPECT_EQ(p->game().in_selectedhole, theone);
        EXPECT_TRUE(p->game().g_knife);
        EXPECT_FALSE(p->game().f_decided());
    }
}

TEST_F(RouletteNetwork, TapsRightAfterOkSendNoSecondChoiceOrShot) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    RoulettePlayer& p = t.on_turn();
    const int first = a.safe_hole();
    p.bring_to_front(first);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    t.act([first](RoulettePlayer& q) { q.tap_hole(first); });
    if (HasFatalFailure()) return;
    int second = -1;
    // Looks for another harmless hole within 60 degrees of the front, so that the tap after OK
    // lands on a hole that could be chosen. No hole has been taken yet, so that needs no check.
    for (int i = 0; i < kHoles && second < 0; ++i)
        if (i != first && i != a.game().in_theone &&
            std::abs(wrapped(p.hole_heading(i) - 180)) < 60)
            second = i;
    ASSERT_GE(second, 0);
    // OK, and at once a tap on another hole and on OK's place again.
    testing_support::click_uncovered(p.device(), p.game().g_ok.get());
    p.step(2);
    // OK must be gone before the taps below, or a second press could send a second shot.
    EXPECT_FALSE(p.ok_shown()) << "OK hides at once";
    p.tap_hole(second);
    // Clicks the bare screen position, since the button itself is hidden by now.
    p.device().input().click({1130, 110});
    // Agreement alone does not show that the shot has been played, so the wait also asks for the
    // hole to be taken.
    ASSERT_TRUE(t.step_until([&] { return t.settled() && a.game().bo_holes[first]; }))
        << t.warnings();
    for (RoulettePlayer* q : {&a, &b}) {
        EXPECT_TRUE(q->game().bo_holes[static_cast<std::size_t>(first)]);
        EXPECT_FALSE(q->game().bo_holes[static_cast<std::size_t>(second)]);
        // A second choice or shot that had been sent would be refused and logged on arrival, so a
        // log without such a warning on both devices shows that none was sent.
        EXPECT_FALSE(q->warned("selecthole")) << "nothing was chosen after OK";
        EXPECT_FALSE(q->warned("shoot")) << "one shot sent";
    }
}

TEST_F(RouletteNetwork, TheDevelopersQDoesNothingInNetworkPlay) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    const auto before = a.board();
    a.device().input().type_text("q");
    // Typed on one device, then both run on, so that an effect passed over the network would show
    // on the other board too.
    t.step(30);
    EXPECT_EQ(a.board(), before);
    EXPECT_EQ(b.board(), before);
    EXPECT_TRUE(a.warned("\"q\" does nothing in network play"));
}

TEST(RouletteNetworkLeave, TheOtherPlayerWinsALeaveOnEitherTurn) {
    for (bool leaver_on_turn : {true, false}) {
        // A leave ends the match, so each round needs a new one.
        Match m;
        start_to_play(m.t);
        if (::testing::Test::HasFatalFailure()) return;
        net_testing::expect_the_other_wins_a_leave(m.t, m.service, leaver_on_turn);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST_F(RouletteNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    net_testing::expect_a_time_out_decides(t, service, 3000);
}

TEST(RouletteComputer, TheHumanPlaysOnEitherSeatToTheEnd) {
    // Counted over both seats. The last check makes sure that the tests on the computer's choices
    // have run at all.
    int choices = 0;
    net_testing::play_on_either_seat<RoulettePlayer>([&](RoulettePlayer& p, int human) {
        c_game_0_roulette& g = p.game();
        EXPECT_EQ(p.hearts(), kHearts - 1);
        EXPECT_EQ(g.playerindex, human);
        // The limit counts passes, not frames: a step of the computer's turn is one pass, and so
        // is a whole human shot.
        for (int i = 0; i < 60000 && !g.f_decided(); ++i) {
            if (g.turn == human && g.phase == "selecthole") {
                // The human never chooses the losing hole while another is free.
                const int n = p.free_holes() > 1 ? p.safe_hole() : g.in_theone;
                p.shoot(n);
                if (::testing::Test::HasFatalFailure()) return;
                continue;
            }
            // Remembered before the single step, so that a change during the other seat's turn
            // marks the frame in which the computer chose.
            const int chosen = g.in_selectedhole;
            p.step();
            if (g.turn == human || g.in_selectedhole == chosen) continue;
            // The computer chose: a free hole facing the players, after sweeps that ended.
            ++choices;
            // The players look at the side of the drum with negative z, where a hole's heading is
            // near 180 degrees.
            EXPECT_LT(
                g.t_holes[static_cast<std::size_t>(g.in_selectedhole)]->transform().position().z,
                0);
            EXPECT_FALSE(g.bo_holes[static_cast<std::size_t>(g.in_selectedhole)]);
            EXPECT_FALSE(p.ok_shown()) << "OK is the human's";
        }
        ASSERT_TRUE(g.f_decided());
        EXPECT_EQ(g.phase, "end");
        // The turn does not pass on after the deciding shot, so the seat still on turn is the
        // loser.
        const int winner = 1 - g.turn;
        EXPECT_TRUE(p.shows_winner(p.cn().st_nicks[static_cast<std::size_t>(winner)]))
            << p.end_banner();
        ASSERT_TRUE(p.step_until([&] { return p.reported(); }, 1200));
    });
    EXPECT_GT(choices, 0);
}

// Goes through seeds until a sweep to each side and a turn without one have been seen, and stops
// early once the set holds all three.
TEST(RouletteComputer, SweepsOfEitherSignAndOfNoneAllEnd) {
    struct {
        std::set<int> signs;  // -1, 0, +1
    } watch;
    for (std::uint64_t seed = 1; seed < 12 && watch.signs.size() < 3; ++seed) {
        RoulettePlayer p(in_process_service(), seed);
        net_testing::start_alone(p);
        if (::testing::Test::HasFatalFailure()) return;
        c_game_0_roulette& g = p.game();
        const int human = 1 - p.cn().aiturn;
        // The computer's turn from its start: how far the drum turned before it chose.
        auto computer_turn = [&](int before) {
            // Two waits of 1.5 s and 200 degrees at 80 a second make 5.5 s at most, so the limit
            // of 60 * 10 frames, ten seconds at 60 a second, leaves room to spare.
            const float began = g.f_drum_angle();
            // Two waits of at most 1.5 s and a sweep of at most 200 degrees at 80 a second.
            ASSERT_TRUE(
                p.step_until([&] { return g.in_selectedhole != before || g.f_decided(); }, 60 * 10))
                << "the computer never chose";
            const float swept = wrapped(g.f_drum_angle() - began);
            // A net turn under a hundredth of a degree counts as no sweep.
            watch.signs.insert(std::abs(swept) < 0.01f ? 0 : swept < 0 ? -1 : 1);
            ASSERT_TRUE(p.step_until(
                [&] { return (g.turn == human && g.phase == "selecthole") || g.f_decided(); },
                600));
        };
        // If the computer begins, no hole has been selected yet, and -1 stands for that.
        if (g.turn != human) computer_turn(-1);
        // free_holes() counts the losing hole too, so more than one free hole means that
        // safe_hole() still finds one.
        for (int shots = 0; shots < 8 && !g.f_decided() && p.free_holes() > 1; ++shots) {
            const int n = p.safe_hole();
            p.bring_to_front(n);
            p.tap_hole(n);
            p.press_ok();
            // Waits just until the knife is in, not until the next choice is possible as shoot()
            // does, so that the drum's angle is read at the start of the computer's turn.
            ASSERT_TRUE(p.step_until([&] { return g.in_shothole == n; }, 120));
            computer_turn(n);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(watch.signs, (std::set<int>{-1, 0, 1}));
}

TEST(RouletteComputer, ALeaveDuringTheComputersTurnEndsItsTurnToo) {
    net_testing::play_on_either_seat<RoulettePlayer>([](RoulettePlayer& p, int human) {
        c_game_0_roulette& g = p.game();
        // If the human begins, a harmless shot hands the turn to the computer.
        if (g.turn == human) {
            p.shoot(p.safe_hole());
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(g.turn, 1 - human);
        // The computer thinks; the game ends by a leave before it can shoot.
        p.step(20);
        // The leave is given under the computer's nickname, so the human must be the winner.
        g.F_leave(p.cn().st_nicks[static_cast<std::size_t>(1 - human)], false);
        p.step();
        // Copies taken right after the leave, to compare with the state after the wait.
        const auto holes = g.bo_holes;
        const int chosen = g.in_selectedhole;
        // Eight seconds of frames at 60 a second are longer than the computer's waits and sweep
        // together, so a turn still running would have ended in a shot by then.
        p.step(60 * 8);
        EXPECT_EQ(g.phase, "end");
        EXPECT_EQ(g.bo_holes, holes) << "no shot after the end";
        EXPECT_EQ(g.in_selectedhole, chosen);
        EXPECT_TRUE(p.return_button_shown());
        EXPECT_TRUE(p.shows_winner(p.nickname())) << p.end_banner();
    });
}

TEST(RouletteComputer, TheMenuNetworkButtonLeadsToAComputerGame) {
    RoulettePlayer p(in_process_service(), 1);
    net_testing::start_alone_from_menu(p, "bu_game0");
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(p.hearts(), kHearts - 1);
    c_game_0_roulette& g = p.game();
    const int human = 1 - p.cn().aiturn;
    // The computer may have the first turn, so the human's is waited for.
    ASSERT_TRUE(p.step_until([&] { return g.turn == human && g.phase == "selecthole"; }, 1200));
    p.shoot(p.safe_hole());
    if (::testing::Test::HasFatalFailure()) return;
    // shoot() returns as soon as the next player can choose, so the turn is still the computer's
    // here.
    EXPECT_EQ(g.turn, 1 - human);
}

}  // namespace
}  // namespace roulette_testing
