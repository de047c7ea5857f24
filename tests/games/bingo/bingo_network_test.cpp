// Bingo between two devices over the network and against the computer: the host's boards and
// numbers, each device's presses on its own board, a device that runs behind the host,
// double taps, late, forged and hostile messages that both devices refuse alike, leaves, and
// the computer's game.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/bingo/bingo_fixture.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace bingo_net_testing {
namespace {

using bingo_testing::card_of;
using bingo_testing::face_alpha;
using bingo_testing::filled;
using bingo_testing::unfilled_with;
using games::bingo::c_game_5_bingo;
using games::bingo::kBoardCards;
using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::Service;
using net_testing::session_of;

/// What both devices must agree on: the phase, the number shown, both boards' numbers and
/// filled cards, and the seat labels' texts.
struct Board {
    std::string phase;
    int number = -1;
    std::vector<int> numbers;
    std::vector<bool> fills;
    std::vector<std::string> labels;
    bool operator==(const Board&) const = default;
};

class BingoPlayer : public net_testing::Player {
  public:
    BingoPlayer(const Service& s, std::uint64_t seed) : Player(s, seed, "5") {}

    c_game_5_bingo& game() { return game_as<c_game_5_bingo>(); }
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
    int seat() { return game().playerindex; }
    Board board() {
        c_game_5_bingo& g = game();
        Board b{g.phase, g.in_number, {}, {}, {}};
        for (int seat = 0; seat < g.entry; ++seat)
            for (int i = 0; i < kBoardCards; ++i) {
                auto* c = card_of(g.f_bc(seat, i));
                b.numbers.push_back(c ? c->in_number : -1);
                b.fills.push_back(c && c->bo_fill);
            }
        for (auto& l : g.te_exs)
            b.labels.push_back(l ? l->text : "");
        return b;
    }
    static bool at_rest(const Board& b) { return b.phase == "player" || b.phase == "end"; }

    /// Clicks a card of a board where it shows on this device's screen.
    void tap(int seat, int i) {
        engine::Object* card = game().f_bc(seat, i);
        ASSERT_NE(card, nullptr);
        bingo_testing::click_object(device(), scene(), *card);
    }
    /// Clicks the own card that carries the number shown, if there is one; true when it did.
    bool tap_the_number() {
        if (phase() != "player") return false;
        engine::Object* card = unfilled_with(game(), seat(), game().in_number);
        if (card) bingo_testing::click_object(device(), scene(), *card);
        return card != nullptr;
    }
    /// A card of the own board that does not carry the number shown.
    int other_than_the_number(int seat) {
        for (int i = 0; i < kBoardCards; ++i)
            if (card_of(game().f_bc(seat, i))->in_number != game().in_number) return i;
        return -1;
    }
    /// A modified client sends a text of its own through the relay.
    void send(const std::string& text) { cn().F_press_send_data(text); }
    float mark_alpha(int seat) { return game().im_oxs.at(static_cast<std::size_t>(seat))->color.w; }
    /// No number changes by the clock from now on (the host's draws are the test's).
    void hold_timer() { game().fl_change_time = 1e9f; }
};

using Table = net_testing::Table<BingoPlayer>;

BingoPlayer& host(Table& t) {
    return t.a().seat() == 0 ? t.a() : t.b();
}
BingoPlayer& guest(Table& t) {
    return t.a().seat() == 0 ? t.b() : t.a();
}

/// Both devices through the start and the reveal into play.
void start(Table& t) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.settled() && t.a().board().phase == "player"; }))
        << t.warnings();
}

/// Both devices into play, and no number changes by the clock from then on.
void start_held(Table& t) {
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    t.a().hold_timer();
    t.b().hold_timer();
}

/// The text of a press of a card, as its owner's device would send it.
std::string press_text(c_game_5_bingo& g, int seat, int i, int n0) {
    auto* c = card_of(g.f_bc(seat, i));
    return "f_press_act:" + std::to_string(seat) + "^" + std::to_string(c->in_number) + "^" +
           std::to_string(n0) + "^False^" + g.f_bc(seat, i)->name();
}

/// Both players press their numbers as they show, the second device running `ratio` frames to
/// the first one's `ratio` + 1 (a slower device stepped at half the frames: 1), until both
/// have ended. Against a service in another process the frames pause for `pause` of wall time
/// each: unpaced, a press's round trip can span two numbers, and the press comes back stale.
void play_to_the_end(Table& t, int slower_every = 1,
                     std::chrono::microseconds pause = std::chrono::microseconds(0)) {
    for (int i = 0; i < 60 * 900 && !(t.a().phase() == "end" && t.b().phase() == "end"); ++i) {
        if (i % 7 == 0) t.a().tap_the_number();
        if (i % 9 == 0) t.b().tap_the_number();
        t.a().step();
        if (i % (slower_every + 1) == 0) t.b().step();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    ASSERT_EQ(t.a().phase(), "end");
    ASSERT_EQ(t.b().phase(), "end");
}

/// A whole game to its winner: both devices the same boards, the winner's label, both reports
/// naming the winner.
template <class Results>
void play_whole_game(Table& t, Results results, int slower_every,
                     std::chrono::microseconds pause = std::chrono::microseconds(0)) {
    BingoPlayer& a = t.a();
    BingoPlayer& b = t.b();
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_NE(a.seat(), b.seat());
    EXPECT_EQ(a.hearts(), kHearts - 1);
    EXPECT_EQ(b.hearts(), kHearts - 1);
    const std::vector<std::string> seats = a.cn().st_nicks;
    play_to_the_end(t, slower_every, pause);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); })) << t.warnings();
    EXPECT_EQ(a.board(), b.board());
    int winner = -1;
    for (int seat = 0; seat < 2; ++seat)
        if (a.game().f_bongocheck0(seat) >= 3) winner = seat;
    ASSERT_TRUE(winner == 0 || winner == 1);
    EXPECT_EQ(a.board().labels[static_cast<std::size_t>(winner)], "WIN!");
    const std::string name = seats.at(static_cast<std::size_t>(winner));
    EXPECT_TRUE(a.shows_winner(name) && b.shows_winner(name)) << a.end_banner();
    EXPECT_TRUE(a.return_button_shown() && b.return_button_shown());
    const auto records = results();
    net_testing::expect_each_device_reports(records, session_of(a, name));
    EXPECT_FALSE(a.warned("ignored relay message") || b.warned("ignored relay message"))
        << t.warnings();
}

TEST(BingoNetwork, TwoDevicesPlayToTheWinnerOneAtHalfTheOthersFrames) {
    const Service s = in_process_service();
    BingoPlayer a(s, 1), b(s, 2);
    Table t(a, b);
    play_whole_game(
        t, [&] { return s.hub->service().match_results(a.cb().roomToken); }, 1);
}

TEST(BingoNetwork, TwoDevicesPlayToTheWinnerThroughPartyd) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    const Service s = net_testing::partyd_service(partyd);
    BingoPlayer a(s, 3), b(s, 4);
    Table t(a, b);
    t.slow();
    play_whole_game(
        t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); }, 0,
        std::chrono::milliseconds(2));
}

TEST(BingoNetwork, ADeviceBehindTheHostShowsItsNumbersAndRunsItsRevealToTheEnd) {
    const Service s = in_process_service();
    BingoPlayer a(s, 5), b(s, 6);
    Table t(a, b);
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    BingoPlayer& h = host(t);
    BingoPlayer& g = guest(t);
    // The host reveals its boards, draws its first numbers and its player presses, one wrong
    // card and one right one, while the guest's device stands still in its reveal.
    ASSERT_TRUE(t.step_until([&] { return g.phase() == "showdeck"; }));
    for (int i = 0; i < 400 && !(h.phase() == "player" && h.game().in_number >= 0); ++i)
        h.step();
    ASSERT_EQ(h.phase(), "player");
    ASSERT_EQ(g.phase(), "showdeck");
    h.hold_timer();
    h.tap(0, h.other_than_the_number(0));
    h.step(3);
    for (int i = 0; i < 600 && !h.tap_the_number(); ++i) {
        h.game().f_change();
        h.step(3);
    }
    h.step(3);
    ASSERT_EQ(filled(h.game(), 0).size(), 1u);
    // The guest catches up: its reveal and fades run through, then the numbers and presses
    // apply on its card and its boards.
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    EXPECT_EQ(a.board(), b.board());
    ASSERT_TRUE(g.game().g_dice);
    auto* r = g.game().g_dice->get_component<engine::MeshRenderer>();
    auto pic = g.device().resources().load<engine::Sprite>("texture/5/" +
                                                           std::to_string(g.game().in_number));
    EXPECT_EQ(r->materials[1].texture, pic->image) << "the card shows the host's number";
    for (int seat = 0; seat < 2; ++seat)
        for (int i = 0; i < kBoardCards; ++i)
            EXPECT_GE(face_alpha(g.game().f_bc(seat, i)), 0.45f) << "every card revealed";
    t.step(100);
    EXPECT_LE(g.mark_alpha(0), 0) << "the X mark faded";
    EXPECT_FALSE(g.warned("ignored relay message")) << t.warnings();
}

TEST(BingoNetwork, TapsBeforeThePressComesBackSendNothingMore) {
    const Service s = in_process_service();
    BingoPlayer a(s, 7), b(s, 8);
    Table t(a, b);
    start_held(t);
    if (::testing::Test::HasFatalFailure()) return;
    BingoPlayer& h = host(t);
    BingoPlayer& g = guest(t);
    // The host shows a number on the guest's board.
    const int n = card_of(h.game().f_bc(g.seat(), 4))->in_number;
    h.send("f_change_act:" + std::to_string(n));
    ASSERT_TRUE(t.step_until([&] { return t.settled() && g.game().in_number == n; }));
    const int wrong = g.other_than_the_number(g.seat());
    // The same card three times and a wrong one, in the frames before the echo: a slow relay
    // (the guest's device hears nothing while its network layer does not poll).
    g.cn().set_enabled(false);
    for (int k = 0; k < 3; ++k) {
        g.tap(g.seat(), 4);
        g.step(2);
    }
    g.tap(g.seat(), wrong);
    g.step(2);
    EXPECT_TRUE(filled(g.game(), g.seat()).empty()) << "nothing applies before the echo";
    g.cn().set_enabled(true);

    ASSERT_TRUE(t.step_until([&] { return t.settled() && !filled(a.game(), g.seat()).empty(); }));
    t.step(30);
    EXPECT_EQ(a.board(), b.board());
    for (BingoPlayer* p : {&a, &b}) {
        EXPECT_EQ(filled(p->game(), g.seat()), std::vector<int>{4}) << "one fill";
        EXPECT_LE(p->mark_alpha(g.seat()), 0) << "no penalty";
        EXPECT_EQ(p->game().f_previous_number(), n) << "one draw after the fill";
    }
    // Once it has come back, a tap counts again (right or wrong by the next number).
    g.tap(g.seat(), wrong);
    ASSERT_TRUE(t.step_until(
        [&] { return g.mark_alpha(g.seat()) > 0.5f || filled(g.game(), g.seat()).size() == 2; }));
}

struct hostile_row {
    std::string what, sender, text;
};

TEST(BingoNetwork, ForgedAndStaleMessagesAreRefusedOnBothDevices) {
    const Service s = in_process_service();
    BingoPlayer a(s, 9), b(s, 10);
    Table t(a, b);
    start_held(t);
    if (::testing::Test::HasFatalFailure()) return;
    BingoPlayer& h = host(t);
    BingoPlayer& g = guest(t);
    c_game_5_bingo& game = h.game();
    const std::string hn = h.nickname(), gn = g.nickname();
    const int gs = g.seat();
    const int now = game.in_number;
    const int before_now = game.f_previous_number();
    // A number neither showing nor the one before.
    int stale = 0;
    while (stale == now || stale == before_now)
        ++stale;
    // Cards of the guest's board: one that carries a number other than the one showing.
    int other = -1;
    for (int i = 0; i < kBoardCards && other < 0; ++i)
        if (card_of(game.f_bc(gs, i))->in_number != now) other = i;
    ASSERT_GE(other, 0);
    const std::string other_name = game.f_bc(gs, other)->name();
    std::string eighteen;
    for (int k = 0; k < 18; ++k)
        eighteen += "3^";
    const std::string seat = std::to_string(gs);
    const std::vector<hostile_row> rows = {
        {"second boards from the host", hn, "f_ready_card_act:" + eighteen},
        {"boards from the guest", gn, "f_ready_card_act:" + eighteen},
        {"a number from the guest", gn, "f_change_act:" + std::to_string(stale)},
        {"a number out of range", hn, "f_change_act:22"},
        {"a negative number", hn, "f_change_act:-1"},
        {"a padded number", hn, "f_change_act:03"},
        {"a press on the other's board", hn, press_text(game, gs, other, now)},
        {"a card that claims the number showing", gn,
         "f_press_act:" + seat + "^" + std::to_string(now) + "^" + std::to_string(now) + "^False^" +
             other_name},
        {"a frame's name", gn,
         "f_press_act:" + seat + "^" + std::to_string(now) + "^" + std::to_string(now) + "^False^" +
             std::to_string(other) + "_e_player" + seat},
        {"another board's card name", gn,
         "f_press_act:" + seat + "^" + std::to_string(card_of(game.f_bc(1 - gs, 0))->in_number) +
             "^" + std::to_string(now) + "^False^" + game.f_bc(1 - gs, 0)->name()},
        {"a seat out of range", gn, "f_press_act:2^1^1^False^1_player2"},
        {"a stale press", gn, press_text(game, gs, other, stale)},
        {"a flag in other letters", gn,
         "f_press_act:" + seat + "^" + std::to_string(card_of(game.f_bc(gs, other))->in_number) +
             "^" + std::to_string(now) + "^true^" + other_name},
        {"a field short", gn, "f_press_act:" + seat + "^1^1^False"},
        {"an unknown key", hn, "f_fill_all:" + seat},
    };
    net_testing::expect_refused_on_both(t, rows, a.board());
    // Bingo runs no gauge: a "time_out" from either device names nobody.
    const Board before = a.board();
    for (BingoPlayer* p : {&a, &b})
        for (const std::string& from : {hn, gn})
            p->cn().F_receive_data(from, "time_out:");
    t.step(3);
    for (BingoPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->board(), before);
        EXPECT_TRUE(p->st_winnners().empty());
        EXPECT_FALSE(p->game().f_decided());
        EXPECT_TRUE(p->warned("time_out"));
    }
}

TEST(BingoNetwork, NothingAppliesAfterTheEnd) {
    const Service s = in_process_service();
    BingoPlayer a(s, 11), b(s, 12);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    play_to_the_end(t, 0);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const Board ended = a.board();
    // The loser's right press, sent as the end crossed it, and the host's next number.
    c_game_5_bingo& g = a.game();
    const int loser = g.f_bongocheck0(0) >= 3 ? 1 : 0;
    BingoPlayer& lp = a.seat() == loser ? a : b;
    int card = -1;
    for (int i = 0; i < kBoardCards && card < 0; ++i)
        if (!card_of(g.f_bc(loser, i))->bo_fill) card = i;
    ASSERT_GE(card, 0);
    const int n = card_of(g.f_bc(loser, card))->in_number;
    host(t).send("f_change_act:" + std::to_string(n));
    t.step(3);
    lp.send(press_text(g, loser, card, n));
    t.step(60);
    EXPECT_EQ(a.board(), ended);
    EXPECT_EQ(b.board(), ended);
    EXPECT_EQ(s.hub->service().match_results(a.cb().roomToken).size(), 2u) << "one end each";
}

TEST(BingoNetwork, SeatOneSeesItsOwnBoardAtTheBottomWithItsTextsUpright) {
    const Service s = in_process_service();
    BingoPlayer a(s, 13), b(s, 14);
    Table t(a, b);
    start(t);
    if (::testing::Test::HasFatalFailure()) return;
    for (BingoPlayer* p : {&a, &b}) {
        SCOPED_TRACE("seat " + std::to_string(p->seat()));
        auto* cam = engine::Camera::main(p->scene());
        const glm::ivec2 screen = p->device().screen_size();
        auto at = [&](const engine::Object& o, glm::vec3 offset = glm::vec3(0)) {
            return glm::vec2(cam->world_to_screen_point(o.transform().position() + offset, screen));
        };
        const engine::Object& own = *p->game().f_bc(p->seat(), 4);
        EXPECT_LT(at(own).y, 360) << "the own board at the bottom";
        // The own cards' pictures and the number card read upright: their tops point up
        // the screen.
        for (const engine::Object* o :
             {&own, static_cast<const engine::Object*>(p->game().g_dice.get())}) {
            const glm::vec3 top = glm::vec3(o->transform().local_to_world()[2]);
            EXPECT_GT(at(*o, glm::normalize(top) * 10.0f).y, at(*o).y);
        }
        for (auto& l : p->game().te_exs) {
            const float z = l->object().transform().euler_angles().z;
            EXPECT_NEAR(std::fmod(z + 1, 360.0f), 1, 0.5) << "label at " << z;
        }
    }
}

TEST(BingoNetwork, TheRemainingPlayerWinsWhenTheOtherLeaves) {
    for (bool leaver_is_host : {true, false}) {
        const Service s = in_process_service();
        BingoPlayer a(s, 15), b(s, 16);
        Table t(a, b);
        start(t);
        if (::testing::Test::HasFatalFailure()) return;
        net_testing::expect_the_other_wins_a_leave(t, s, leaver_is_host);
    }
}

TEST(BingoComputer, TheComputerCanWinOnEitherSeatAndTheHumanPressesOnlyHisBoard) {
    net_testing::play_on_either_seat<BingoPlayer>([](BingoPlayer& p, int human) {
        for (int i = 0; i < 3000 && p.phase() != "player"; ++i)
            p.step();
        ASSERT_EQ(p.phase(), "player");
        c_game_5_bingo& g = p.game();
        const int computer = 1 - human;
        // The human presses his number once and taps the computer's board, which does
        // nothing; then he watches.
        for (int i = 0; i < 60 * 120 && !p.tap_the_number(); ++i)
            p.step();
        p.step(2);
        EXPECT_EQ(filled(g, human).size(), 1u) << "the loop-back applies the human's press";
        const std::vector<int> computer_before = filled(g, computer);
        p.tap(computer, 0);
        p.step(2);
        EXPECT_EQ(filled(g, computer), computer_before);
        for (int i = 0; i < 60 * 1200 && p.phase() != "end"; ++i)
            p.step();
        ASSERT_EQ(p.phase(), "end");
        EXPECT_GE(g.f_bongocheck0(computer), 3);
        EXPECT_EQ(g.te_exs[static_cast<std::size_t>(computer)]->text, "WIN!");
        EXPECT_LE(filled(g, human).size(), 1u) << "only the human fills his board";
        EXPECT_TRUE(p.shows_winner(p.cn().st_nicks[static_cast<std::size_t>(computer)]));
        for (int i = 0; i < 1200 && !p.reported(); ++i)
            p.step();
        EXPECT_TRUE(p.reported());
        // A press the computer still thinks about when the game ends changes nothing.
        const std::vector<int> ended = filled(g, computer);
        int open = -1;
        for (int i = 0; i < kBoardCards && open < 0; ++i)
            if (!card_of(g.f_bc(computer, i))->bo_fill) open = i;
        ASSERT_GE(open, 0);
        g.in_number = card_of(g.f_bc(computer, open))->in_number;
        g.bo_ai_thinking = false;
        g.start_routine(g.IE_ai(g.in_number));
        p.step(200);
        EXPECT_EQ(filled(g, computer), ended);
        EXPECT_EQ(p.phase(), "end");
    });
}

TEST(BingoComputer, TheMenuNetworkButtonLeadsToAComputerGame) {
    BingoPlayer p(in_process_service(), 1);
    net_testing::start_alone_from_menu(p, "bu_game5");
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(p.hearts(), kHearts - 1);
    for (int i = 0; i < 3000 && p.phase() != "player"; ++i)
        p.step();
    EXPECT_EQ(p.phase(), "player");
}

}  // namespace
}  // namespace bingo_net_testing
