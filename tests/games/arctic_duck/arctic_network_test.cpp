// Arctic duck between two devices and against the computer: whole games to the loser with the
// same floor on both devices after every push, messages checked on arrival, a double touch,
// a fall at the end of the time bar, a leave and a time-out, and the computer player on either
// seat.
#include <algorithm>

#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/arctic_duck/arctic_network_fixture.hpp"

namespace arctic_testing {
namespace {

using net_testing::kHearts;
using net_testing::Service;
using net_testing::session_of;

using Match = net_testing::Match<ArcticPlayer>;

class ArcticDuckNetwork : public ::testing::Test, protected Match {};

/// Every block but the pushed one went down by the settling's 0 or 0.05 (never the one-device
/// neighbours' 0.2), or sank.
void expect_settled_by_a_step(const std::vector<float>& before, const std::vector<float>& after,
                              int pushed) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (static_cast<int>(i) == pushed || after[i] <= -5) continue;
        const float drop = before[i] - after[i];
        EXPECT_TRUE(std::abs(drop) < 1e-4f || std::abs(drop - 0.05f) < 1e-4f)
            << "block " << i << " fell " << drop;
    }
}

void play_whole_game(ArcticTable& t,
                     const std::function<std::vector<server::MatchRecord>()>& results) {
    ArcticPlayer& a = t.a();
    ArcticPlayer& b = t.b();
    start_to_play(t);
    if (::testing::Test::HasFatalFailure()) return;
    for (ArcticPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->hearts(), kHearts - 1);
        EXPECT_EQ(p->game().playerindex, p->game().f_own_seat());
        EXPECT_EQ(p->info(), p->cn().st_nicks[0] + " Player\nTouch a Block and Add Power!");
    }
    // Gentle pushes and firmer ones, each player in turn: the floors agree after each.
    for (int k = 0; k < 6; ++k) {
        const auto before = a.board();
        const int b = push_on_both(t, k % 2 ? kGentle : 0.4f);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(a.game().turn, (k + 1) % 2);
        expect_settled_by_a_step(before.heights, a.board().heights, b);
    }
    // The player on turn takes the middle block from under the duck, once it is not red.
    while (!a.each(0).b_touchable) {
        push_on_both(t, kGentle);
        if (::testing::Test::HasFatalFailure()) return;
    }
    const int loser = a.game().turn;
    const std::string winner = a.cn().st_nicks[static_cast<std::size_t>(1 - loser)];
    const backend::SessionId winner_session = session_of(a, winner);
    EXPECT_NE(winner_session, 0u);
    push_on_both(t, kHard, 0);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return a.game().bo_end && b.game().bo_end; }));
    EXPECT_EQ(a.board().heights, b.board().heights);
    for (ArcticPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->game().phase, "death");
        EXPECT_TRUE(p->return_button_shown());
        EXPECT_TRUE(p->shows_winner(winner)) << p->end_banner();
        const std::string loser_name = a.cn().st_nicks[static_cast<std::size_t>(loser)];
        EXPECT_EQ(p->info(), loser_name + " Player\nDefeat");
    }
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const auto records = results();
    net_testing::expect_each_device_reports(records, winner_session);
}

TEST_F(ArcticDuckNetwork, TwoDevicesPlayToTheLoserThroughTheInProcessService) {
    play_whole_game(t, [&] { return service.hub->service().match_results(a.cb().roomToken); });
}

TEST(ArcticDuckNetworkPartyd, TwoDevicesPlayToTheLoser) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    Service service = net_testing::partyd_service(partyd);
    ArcticPlayer a(service, 1), b(service, 2);
    ArcticTable t(a, b);
    t.slow();
    play_whole_game(t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

struct Row {
    const char* what;
    std::string sender;
    std::string text;
};

std::string zeros(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += i ? "^0" : "0";
    return out;
}

TEST_F(ArcticDuckNetwork, ForgedMessagesAreIgnoredAndLogged) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    ArcticPlayer& on = t.on_turn();
    ArcticPlayer& off = t.other();
    const std::string host = a.cn().st_nicks[0], guest = a.cn().st_nicks[1];
    const std::string twelve = "1^2^3^4^5^6^7^8^9^10^11^";
    int red = 0;
    while (!a.red(red))
        ++red;
    const Row idle[] = {
        {"red blocks from the guest", guest, "f_set_touchable_act:" + twelve + "12"},
        {"eleven red blocks", host, "f_set_touchable_act:1^2^3^4^5^6^7^8^9^10^11"},
        {"red block 37", host, "f_set_touchable_act:" + twelve + "37"},
        {"red block -1", host, "f_set_touchable_act:" + twelve + "-1"},
        {"a touch off turn", off.nickname(), "f_pan_start_act:bx20"},
        {"a touch on no block", on.nickname(), "f_pan_start_act:bx99"},
        {"a touch on the duck", on.nickname(), "f_pan_start_act:g_duck"},
        {"a touch on two blocks", on.nickname(), "f_pan_start_act:bx20^bx21"},
        {"a touch on a red block", on.nickname(), "f_pan_start_act:" + a.block(red).name()},
        {"a release with nothing held", on.nickname(), "f_pan_end_act:0.5"},
        {"heights with no push", on.nickname(), "f_shoot_ice_pos:" + zeros(37)},
        {"a duck with no push", on.nickname(), "duck_move:" + zeros(6)},
        {"a last pose with no push", on.nickname(), "f_shoot_end:" + zeros(6)},
        {"a fall with no push", on.nickname(), "f_end:0"},
    };
    net_testing::expect_refused_on_both(t, idle, a.board());
    // A block is held: the release must come from the player on turn with one power 0..1.
    const int held = on.free_block();
    ASSERT_GE(held, 0);
    on.touch(engine::InputEvent::Type::TouchDown, on.block_at(held));
    ASSERT_TRUE(
        t.step_until([&] { return a.game().phase == "selected" && b.game().phase == "selected"; }));
    const Row holding[] = {
        {"a release off turn", off.nickname(), "f_pan_end_act:0.5"},
        {"a release of power 2", on.nickname(), "f_pan_end_act:2"},
        {"a release of power -0.1", on.nickname(), "f_pan_end_act:-0.1"},
        {"a release of power nan", on.nickname(), "f_pan_end_act:nan"},
        {"a release of two powers", on.nickname(), "f_pan_end_act:0.5^0.5"},
        {"a release with no power", on.nickname(), "f_pan_end_act:"},
    };
    auto holding_board = [&](ArcticPlayer& p) {
        auto b = p.board();
        b.duck = glm::vec3(0);
        return b;
    };
    for (const Row& r : holding) {
        SCOPED_TRACE(r.what);
        const auto before = holding_board(a);
        for (ArcticPlayer* p : {&a, &b})
            p->cn().F_receive_data(r.sender, r.text);
        t.step(3);
        EXPECT_EQ(holding_board(a), before);
        EXPECT_EQ(holding_board(b), before);
        EXPECT_TRUE(a.warned(r.text) && b.warned(r.text));
    }
    on.touch(engine::InputEvent::Type::TouchUp, on.block_at(held));
    ASSERT_TRUE(t.step_until([&] {
        return a.game().phase == "shoot" && b.game().phase == "shoot" &&
               a.board().heights == b.board().heights;
    }));
    // While the push settles: the owner's simulation, whole and finite, from the owner only.
    const std::vector<float> heights = a.board().heights;
    const Row settling[] = {
        {"heights from the other", off.nickname(), "f_shoot_ice_pos:" + zeros(37)},
        {"36 heights", on.nickname(), "f_shoot_ice_pos:" + zeros(36)},
        {"a height not a number", on.nickname(), "f_shoot_ice_pos:nan^" + zeros(36)},
        {"a duck from the other", off.nickname(), "duck_move:0^-3^0^0^0^0"},
        {"a duck of five numbers", on.nickname(), "duck_move:0^-3^0^0^0"},
        {"an infinite duck", on.nickname(), "duck_move:0^inf^0^0^0^0"},
        {"a last pose from the other", off.nickname(), "f_shoot_end:0^-3^0^0^0^0"},
        {"a fall from the other", off.nickname(),
         "f_end:" + std::to_string(off.game().playerindex)},
        {"a fall naming the other", on.nickname(),
         "f_end:" + std::to_string(off.game().playerindex)},
        {"a fall of seat 2", on.nickname(), "f_end:2"},
    };
    for (const Row& r : settling) {
        SCOPED_TRACE(r.what);
        for (ArcticPlayer* p : {&a, &b})
            p->cn().F_receive_data(r.sender, r.text);
        t.step(2);
        for (ArcticPlayer* p : {&a, &b}) {
            EXPECT_EQ(p->board().heights, heights);
            EXPECT_GT(p->duck_y(), 0);
            EXPECT_FALSE(p->game().bo_end);
            EXPECT_TRUE(p->warned(r.text));
        }
    }
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    EXPECT_EQ(a.game().turn, off.game().playerindex);
}

TEST_F(ArcticDuckNetwork, ASecondTouchBeforeThePushCameBackPushesNothingMore) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    ArcticPlayer& p = t.on_turn();
    const int first = p.free_block();
    const int second = p.free_block(first);
    ASSERT_GE(second, 0);
    const auto before = a.board();
    const int turn = before.turn;
    // The first block held with the mouse; in the frame of its release a finger touches the
    // second, before the release has come back from the relay.
    using T = engine::InputEvent::Type;
    p.device().input().push({T::MouseDown, engine::Key::None, 0, 0, p.block_at(first), {}});
    ASSERT_TRUE(p.step_until([&] { return p.power() >= kHard; }, 90));
    ASSERT_EQ(p.game().phase, "selected");
    p.device().input().push({T::MouseUp, engine::Key::None, 0, 0, p.block_at(first), {}});
    p.device().input().push({T::TouchDown, engine::Key::None, 0, 0, p.block_at(second), {}});
    p.step();
    p.step(30);
    p.touch(T::TouchUp, p.block_at(second));
    ASSERT_TRUE(t.step_until([&] { return t.settled() && a.game().turn != turn; })) << t.warnings();
    t.step(400);
    for (ArcticPlayer* q : {&a, &b}) {
        EXPECT_EQ(q->game().turn, 1 - turn) << "the turn passed once";
        EXPECT_TRUE(q->each(first).f_gone());
        EXPECT_FALSE(q->each(second).f_gone());
        EXPECT_FALSE(q->warned("f_pan_start_act")) << "no second touch went out";
        EXPECT_FALSE(q->warned("f_pan_end_act"));
    }
    EXPECT_EQ(a.board(), b.board());
}

TEST_F(ArcticDuckNetwork, ATouchBeforeTheTurnsRedBlocksCameBackLeavesTheTurnPlayable) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    ArcticPlayer& host = a.game().playerindex == 0 ? a : b;
    ArcticPlayer& guest = a.game().playerindex == 0 ? b : a;
    push_on_both(t, kGentle);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(guest.on_turn());
    // The guest pushes; the host's turn begins and its red blocks are on their way round the
    // relay.
    guest.press(guest.block_at(guest.free_block()), kGentle);
    ASSERT_TRUE(t.step_until([&] { return host.game().turn == 0; })) << t.warnings();
    // The guest has them already: a block they make red still looks free on the host.
    const auto host_reds = host.board().touchable;
    ASSERT_TRUE(guest.step_until([&] { return guest.board().touchable != host_reds; }, 30));
    int turned_red = -1;
    for (int i = host.blocks() - 1; i > 0 && turned_red < 0; --i)
        if (!guest.each(i).b_touchable && host.each(i).b_touchable && !host.each(i).f_gone() &&
            engine::Physics::pick(host.scene(), host.block_at(i)) == &host.block(i))
            turned_red = i;
    ASSERT_GE(turned_red, 0);
    // The host's player touches it at once and lets go: it turned red, nothing is pushed.
    host.press_for(host.block_at(turned_red), 20);
    t.step(30);
    ASSERT_EQ(host.game().turn, 0);
    ASSERT_TRUE(host.red(turned_red));
    // The turn is still the host's to play, well within its time.
    const int free = host.free_block();
    ASSERT_GE(free, 0);
    host.press(host.block_at(free), kGentle);
    ASSERT_TRUE(t.step_until([&] { return t.settled() && a.game().turn == 1; }, 600))
        << "the host could not push any more this turn" << t.warnings();
    EXPECT_EQ(a.board(), b.board());
}

TEST_F(ArcticDuckNetwork, AFallAtTheEndOfTheTimeBarNamesOneLoserOnBoth) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    ArcticPlayer& owner = t.on_turn();
    ArcticPlayer& other = t.other();
    const int loser = owner.game().playerindex;
    const std::string winner = other.nickname();
    const int b = owner.free_block();
    ASSERT_GE(b, 0);
    owner.press(owner.block_at(b), kGentle);
    ASSERT_TRUE(t.step_until(
        [&] { return owner.game().phase == "shoot" && other.game().phase == "shoot"; }));
    // The other device's time bar runs out first; it waits for the owner's last word.
    auto bar = [](ArcticPlayer& p) { return p.game().a_time->normalized_time(); };
    for (int i = 0; i < 400 && bar(other) < 1.05f; ++i)
        other.step();
    other.step(10);
    EXPECT_EQ(other.game().phase, "shoot");
    // On the owner's device the duck drops over the edge just as its bar ends.
    for (int i = 0; i < 400 && bar(owner) < 0.995f; ++i)
        owner.step();
    owner.game().g_duck->transform().set_position({0, -0.5f, 0});
    ASSERT_TRUE(t.step_until([&] { return owner.game().bo_end && other.game().bo_end; }))
        << t.warnings();
    for (ArcticPlayer* p : {&owner, &other}) {
        EXPECT_EQ(p->game().turn, loser);
        EXPECT_TRUE(p->shows_winner(winner)) << p->end_banner();
    }
    // However long they wait, no turn passes and nobody else loses.
    t.step(300);
    EXPECT_EQ(owner.game().turn, loser);
    EXPECT_EQ(other.game().turn, loser);
    EXPECT_FALSE(owner.warned("f_end")) << "one fall sent";
}

TEST(ArcticDuckNetworkLeave, TheOtherPlayerWinsALeaveOnEitherTurn) {
    for (bool leaver_on_turn : {true, false}) {
        Match m;
        start_to_play(m.t);
        if (::testing::Test::HasFatalFailure()) return;
        net_testing::expect_the_other_wins_a_leave(m.t, m.service, leaver_on_turn);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(ArcticDuckNetworkLeave, APlayerWhoLeavesDuringThePushLosesOnTheOtherDevice) {
    // The other device waits for the pusher's last pose, which never comes.
    Match m;
    start_to_play(m.t);
    if (::testing::Test::HasFatalFailure()) return;
    ArcticPlayer& pusher = m.t.on_turn();
    ArcticPlayer& stayer = m.t.other();
    pusher.press(pusher.block_at(pusher.free_block()), kGentle);
    ASSERT_TRUE(m.t.step_until([&] { return stayer.game().phase == "shoot"; }));
    net_testing::expect_the_other_wins_a_leave(m.t, m.service, true);
}

TEST_F(ArcticDuckNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    start_to_play(t);
    if (HasFatalFailure()) return;
    net_testing::expect_a_time_out_decides(t, service, 6000);
}

TEST(ArcticDuckComputer, TheHumanPlaysOnEitherSeatToTheEnd) {
    int picks = 0;
    net_testing::play_on_either_seat<ArcticPlayer>(
        [&](ArcticPlayer& p, int human) {
            c_game_2_iceblock& g = p.game();
            EXPECT_EQ(p.hearts(), kHearts - 1);
            EXPECT_EQ(g.playerindex, human);
            int human_pushes = 0;
            for (int i = 0; i < 60000 && !g.f_decided(); ++i) {
                if (g.turn == human && g.phase == "select") {
                    // A few gentle pushes, then the human takes the middle block away.
                    const bool last = human_pushes >= 4 && p.each(0).b_touchable;
                    const auto before = p.board().heights;
                    const int b = last ? 0 : p.free_block();
                    ASSERT_GE(b, 0);
                    p.press(p.block_at(b), last ? kHard : kGentle);
                    ASSERT_EQ(g.phase, "shoot");
                    expect_settled_by_a_step(before, p.board().heights, b);
                    ++human_pushes;
                    continue;
                }
                const std::string phase = g.phase;
                p.step();
                if (g.turn == human || phase != "select" || g.phase != "selected") continue;
                // The computer chose a block in play.
                ++picks;
                ASSERT_TRUE(g.g_touched);
                EXPECT_FALSE(g.f_block(g.g_touched.get())->f_gone());
            }
            ASSERT_TRUE(g.f_decided());
            const int winner = 1 - g.turn;
            EXPECT_TRUE(p.shows_winner(p.cn().st_nicks[static_cast<std::size_t>(winner)]))
                << p.end_banner();
            ASSERT_TRUE(p.step_until([&] { return p.reported(); }, 1200));
        },
        [](net_testing::Player& p) { net_testing::start_alone_from_menu(p, "bu_game2"); });
    EXPECT_GT(picks, 0);
}

}  // namespace
}  // namespace arctic_testing
