// The life game between two devices over the network and against the computer: answers,
// throws, faces and spins of the player on turn reach both devices, hostile or careless
// messages change neither board, and a leave ends play after the turn under way.
#include <algorithm>

#include "engine/core/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace life_net_testing {
namespace {

using games::life::c_game_14_life;
using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::Service;

/// What both devices must agree on: the turn, every purse, square, flag and card number, and
/// the box or panel that waits for the player on turn.
struct Board {
    int turn = 0;
    std::vector<int> money, index, lotto;
    std::vector<std::string> finished, rest;
    bool box = false, lotto_open = false;
    std::string text;
    bool end = false;
    bool operator==(const Board&) const = default;
};

class LifePlayer : public net_testing::Player {
  public:
    LifePlayer(const Service& s, std::uint64_t seed) : Player(s, seed, "14") {}

    c_game_14_life& game() { return game_as<c_game_14_life>(); }
    engine::Object* info(const std::string& child) {
        engine::Object* canvas = scene().find("Canvas");
        return canvas ? canvas->find_child("g_info/" + child) : nullptr;
    }
    Board board() {
        c_game_14_life& g = game();
        Board b;
        b.turn = g.turn;
        for (const auto& p : g.l_players) {
            b.money.push_back(p.money);
            b.index.push_back(p.index);
            b.lotto.push_back(p.lotto_number);
            b.finished.push_back(p.finished);
            b.rest.push_back(p.rest);
        }
        b.box = g.g_info && g.g_info->active_self();
        b.lotto_open = g.g_lotto && g.g_lotto->active_self();
        b.text = info("g_info_text")->get_component<engine::ui::Text>()->text;
        b.end = g.end;
        return b;
    }
    /// Nothing is left to settle before the player on turn answers.
    static bool at_rest(const Board& b) { return b.box || b.lotto_open; }

    /// The player's answer: a lottery number when the panel asks, else the box's one button
    /// or no (no lottery card).
    void answer() {
        if (game().g_lotto->active_self()) {
            click_widget(scene().find("Canvas/g_lotto/2"));
            return;
        }
        engine::Object* no = info("g_info_bu_no");
        click_widget(no && no->active_in_hierarchy() ? no : info("g_info_bu_yes"));
    }
    void send(const std::string& text) { cn().F_press_send_data(text); }
    /// The box shows a square (its picture), as at a landing.
    bool landing_shown() {
        auto* im = info("g_info_image")->get_component<engine::ui::Image>();
        return board().box && im && im->color.w > 0;
    }
    /// Puts a seat's piece on a course index on this device.
    void place(int seat, int index) {
        game().l_players.at(static_cast<std::size_t>(seat)).index = index;
    }
};

using Table = net_testing::Table<LifePlayer>;

/// Both devices through the start and the intro to the first box, the pieces near the end.
void start_near_the_end(Table& t, int index) {
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }, 3000)) << t.warnings();
    for (LifePlayer* p : {&t.a(), &t.b()})
        for (int seat = 0; seat < 2; ++seat)
            p->place(seat, index);
}

void play_to_the_end(Table& t) {
    for (int i = 0; i < 400 && !t.a().board().end; ++i) {
        t.act([](LifePlayer& p) { p.answer(); });
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(t.a().board().end);
}

TEST(LifeNetwork, TwoDevicesPlayToTheSameRichestWinner) {
    const Service s = in_process_service();
    LifePlayer a(s, 1), b(s, 2);
    Table t(a, b);
    start_near_the_end(t, 40);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.hearts(), kHearts - 1);
    EXPECT_EQ(a.cn().st_nicks, b.cn().st_nicks);
    play_to_the_end(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.board(), b.board());
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }, 1200));
}

TEST(LifeNetwork, MessagesAModifiedClientSendsChangeNeitherBoard) {
    const Service s = in_process_service();
    LifePlayer a(s, 3), b(s, 4);
    Table t(a, b);
    start_near_the_end(t, 20);
    if (::testing::Test::HasFatalFailure()) return;
    LifePlayer& waiting = t.other();
    LifePlayer& turn = t.on_turn();
    const std::vector<std::pair<LifePlayer*, std::string>> cases = {
        {&waiting, "F_press_act:1"},  // off turn
        {&turn, "F_press_act:2"},     // no such answer
        {&turn, "F_press_act:1^1"},   // a field too many
        {&turn, "F_press_lotto_number_act:7"},
        {&turn, "rolling:400"},
        {&turn, "rolling:12.5"},
        {&turn, "f_dice_roll_act:1^2^3^11^60"},  // another power
        {&turn, "f_dice_roll_act:1^2^3^10^20"},  // a torque out of range
        {&turn, "dice:7^0^0^0"},
        {&turn, "dice:3^x^0^0"},
        {&turn, "zzz:1"},
    };
    const Board before = a.board();
    for (const auto& [sender, text] : cases) {
        sender->send(text);
        t.step(5);
        EXPECT_EQ(a.board(), before) << text;
        EXPECT_EQ(b.board(), before) << text;
    }
    // A message from the right seat for a later step is dropped there, on both devices alike:
    // the box still takes its answer.
    t.act([](LifePlayer& p) { p.answer(); });
    EXPECT_EQ(a.board(), b.board());
}

TEST(LifeNetwork, TheNextPlayersAnswerWaitsWhileTheOtherDeviceEndsTheTurn) {
    const Service s = in_process_service();
    LifePlayer a(s, 5), b(s, 6);
    Table t(a, b);
    start_near_the_end(t, 10);
    if (::testing::Test::HasFatalFailure()) return;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Up to the landing's box, which shows the square's picture.
        for (int i = 0; i < 12 && !t.on_turn().landing_shown(); ++i) {
            t.act([](LifePlayer& p) { p.answer(); });
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(t.on_turn().landing_shown());
        LifePlayer& mover = t.on_turn();
        LifePlayer& next = t.other();
        mover.answer();
        mover.step(3);
        // The next player's device ends the turn alone and its player answers the next turn's
        // first box at once; the mover's device, still at the landing, receives both answers.
        for (int i = 0; i < 3000 && !(next.on_turn() && LifePlayer::at_rest(next.board())); ++i)
            next.step();
        ASSERT_TRUE(next.on_turn());
        next.answer();
        next.step(3);
        ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
        ASSERT_EQ(a.board(), b.board());
    }
}

TEST(LifeNetwork, ALeaveEndsPlayAfterTheTurnUnderWay) {
    const Service s = in_process_service();
    LifePlayer a(s, 7), b(s, 8);
    Table t(a, b);
    start_near_the_end(t, 20);
    if (::testing::Test::HasFatalFailure()) return;
    LifePlayer& stays = t.on_turn();
    LifePlayer& leaves = t.other();
    const std::string stayer = stays.nickname();
    leaves.leave_by_back_dialog();
    ASSERT_TRUE(t.step_until([&] { return stays.game().phase == "end"; }, 1200));
    EXPECT_EQ(stays.game().st_winnners, std::vector<std::string>{stayer});
    // The stayer finishes the turn under way; no other turn begins.
    const int turn = stays.game().turn;
    for (int i = 0; i < 20; ++i) {
        if (stays.board().box) stays.answer();
        stays.step(120);
    }
    EXPECT_EQ(stays.game().turn, turn);
}

TEST(LifeComputer, TheHumanPlaysOnEitherSeatAgainstTheComputer) {
    net_testing::play_on_either_seat<LifePlayer>([](LifePlayer& p, int human) {
        for (int i = 0; i < 3000 && !p.board().box; ++i)
            p.step();
        // The panels go by the nicknames, as the prompts do.
        for (int seat = 0; seat < 2; ++seat)
            EXPECT_EQ(p.game()
                          .l_players[static_cast<std::size_t>(seat)]
                          .panel->find_child("title")
                          ->get_component<engine::ui::Text>()
                          ->text,
                      p.cn().st_nicks.at(static_cast<std::size_t>(seat)));
        p.place(0, 40);
        p.place(1, 40);
        // The human answers on its turn; the computer answers its own boxes.
        for (int i = 0; i < 60000 && !p.game().end; ++i) {
            if (p.game().turn == human && LifePlayer::at_rest(p.board())) {
                p.answer();
                p.step(3);
            }
            p.step();
        }
        ASSERT_TRUE(p.game().end);
        for (int i = 0; i < 600 && !p.reported(); ++i)
            p.step();
        EXPECT_TRUE(p.reported());
    });
}

TEST(LifeNetwork, OneGameThroughPartyd) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    const Service s = net_testing::partyd_service(partyd);
    LifePlayer a(s, 11), b(s, 12);
    Table t(a, b);
    t.slow();
    start_near_the_end(t, 44);
    if (::testing::Test::HasFatalFailure()) return;
    play_to_the_end(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(a.board(), b.board());
}

}  // namespace
}  // namespace life_net_testing
