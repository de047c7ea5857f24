// Yut between two devices over the network and against the computer opponent, from the scene's
// start in network mode to the result report: the network start, the nickname handshake, the
// leave handler, the turn time and the hearts.
#include <algorithm>

#include "engine/core/input.hpp"
#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/yut/yut_network_fixture.hpp"
#include "tests/games/yut/yut_relay_fields.hpp"

namespace yut_net_testing {
namespace {

using yut_testing_fields::twelve_angles;

using net_testing::session_of;

/// The seats, names and hearts of a game that has just begun between two devices.
void expect_seated(Player& a, Player& b) {
    EXPECT_EQ(a.cn().st_nicks, b.cn().st_nicks);
    for (Player* p : {&a, &b}) {
        const auto& nicks = p->cn().st_nicks;
        ASSERT_EQ(nicks.size(), 2u);
        EXPECT_NE(std::find(nicks.begin(), nicks.end(), p->nickname()), nicks.end());
        EXPECT_EQ(p->hearts(), kHearts - 1) << "one heart when play begins";
        EXPECT_EQ(p->game().turn, 0);
        EXPECT_EQ(p->phase(), "info_next");
        for (int seat = 0; seat < 2; ++seat)
            EXPECT_EQ(p->scene()
                          .find("Canvas/g_" + std::to_string(seat) + "/text_player")
                          ->get_component<engine::ui::Text>()
                          ->text,
                      nicks[static_cast<std::size_t>(seat)]);
        EXPECT_FALSE(p->cn().g_match->active_self());
        EXPECT_FALSE(p->cn().g_waiting->active_self());
        EXPECT_FALSE(p->cn().g_loading->active_self());
    }
}

/// A whole game between the two, then the report of both devices naming the winner.
void play_whole_game(Table& t, Player& a, Player& b,
                     const std::function<std::vector<server::MatchRecord>()>& results) {
    t.start();
    expect_seated(a, b);
    // The winner's device leaves the service once it has reported, and the other device then
    // blanks the winner's seat: the names are those seated at the start.
    const std::vector<std::string> seats = a.cn().st_nicks;
    t.play_to_the_end();
    if (::testing::Test::HasFatalFailure()) return;
    const int winner = a.game().turn;
    EXPECT_EQ(b.game().turn, winner);
    const std::string winner_nick = seats.at(static_cast<std::size_t>(winner));
    for (Player* p : {&a, &b}) {
        EXPECT_FALSE(p->cn().im_time_gage->active_self()) << "the won game stops its gauge";
        EXPECT_EQ(p->game().yut_players[static_cast<std::size_t>(winner)].markers_shown(), 4);
        EXPECT_EQ(p->scene().find("Canvas/im_info/Text")->get_component<engine::ui::Text>()->text,
                  winner_nick + " PLAYER WIN!");
    }
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const auto records = results();
    net_testing::expect_each_device_reports(records, session_of(a, winner_nick));
}

TEST(YutNetwork, TwoDevicesPlayToTheEndThroughTheInProcessService) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    // The lambda reads the room token when it is called, after the game, and not here, where the
    // two devices have no match yet.
    play_whole_game(t, a, b,
                    [&] { return service.hub->service().match_results(a.cb().roomToken); });
}

TEST(YutNetwork, TwoDevicesPlayToTheEndThroughPartyd) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    Service service = partyd_service(partyd);
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.slow();
    play_whole_game(t, a, b, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

TEST(YutNetwork, TheRemainingPlayerWinsWhenTheOtherLeavesOnEitherTurn) {
    // Both cases build their own service, devices and table, so the game left in the first cannot
    // influence the second.
    for (bool leaver_on_turn : {true, false}) {
        Service service = in_process_service();
        Player a(service, 1), b(service, 2);
        Table t(a, b);
        t.start();
        ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
        net_testing::expect_the_other_wins_a_leave(t, service, leaver_on_turn);
    }
}

TEST(YutNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    net_testing::expect_a_time_out_decides(t, service, 4000);
}

TEST(YutNetwork, APeersOffTurnMessagesAreRefusedByBothDevices) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    // A modified client sends what only the player on turn may send, and a careless one a
    // leave for somebody who never played here.
    Player& peer = t.other();
    // One snapshot of the first device serves for both comparisons below. That works because the
    // table has settled, so the two boards already agree.
    const Board before = a.board();
    // The text starts with the quote that closes the message in the warning. For "end:" the whole
    // line reads: ignored relay message "end:": the sender may not send it now.
    const std::string refused = "\": the sender may not send it now";
    struct Row {
        std::string text;
        std::string warning;
    };
    // The first four rows are well-formed messages from the wrong sender, and their warnings quote
    // the full text. The leave is refused for its content instead, and its warning quotes the
    // message name without the colon and the field.
    const Row rows[] = {
        {"F_info_hide_act:", "F_info_hide_act:" + refused},
        {"F_pan_start_act:640^300", "F_pan_start_act:640^300" + refused},
        {"F_check_yut_act:5^" + twelve_angles(), "F_check_yut_act:5^" + twelve_angles() + refused},
        {"end:", "end:" + refused},
        {"player_leave:stranger", "player_leave\": it names nobody seated in this game"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // The raw text goes straight to the relay call, past the screen controls of the peer's own
        // game, so the refusal has to come from the receiving side.
        peer.cn().F_press_send_data(r.text);
        // The frames give the message time to reach both devices, the sender included; comparing
        // at once could pass simply because nothing had arrived.
        t.step(30);
        EXPECT_EQ(a.board(), before);
        EXPECT_EQ(b.board(), before) << "the sender's own echo is refused too";
        for (Player* p : {&a, &b})
            EXPECT_TRUE(p->warned("ignored relay message \"" + r.warning));
    }
    // The player on turn plays on.
    t.act([](Player& p) { p.ok(); });
    EXPECT_EQ(a.phase(), "throw");
}

TEST(YutNetwork, APressOnAPanelPieceCountsOnlyWhileChoosingAndNeverOutlivesItsTurn) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    const int first = a.game().turn;
    auto press_everywhere = [&](bool taken) {
        t.on_turn().cn().F_press_send_data("F_press_button:");
        t.step(20);
        for (Player* p : {&a, &b}) {
            EXPECT_EQ(p->game().bo_button_touch, taken) << "in phase " << p->phase();
            if (!taken) {
                EXPECT_TRUE(p->warned("ignored relay message \"F_press_button:\""));
            }
        }
    };
    // A well-formed press from the seat on turn, while nothing is being chosen: the info box
    // and the throw refuse it on both devices.
    ASSERT_EQ(a.phase(), "info_next");
    press_everywhere(false);
    t.act([](Player& p) { p.ok(); });
    ASSERT_EQ(a.phase(), "throw");
    press_everywhere(false);
    // While a result is chosen it counts, and its turn's end clears it on both devices.
    for (int i = 0; i < 100 && a.game().turn == first; ++i) {
        if (a.phase() == "select_score") {
            press_everywhere(true);
            t.act([](Player& p) { p.touch_slot(p.slot_to_spend()); });
        } else {
            ASSERT_TRUE(t.play_one([&](Player&) { t.throw_sticks(); })) << a.phase();
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_NE(a.game().turn, first);
    for (Player* p : {&a, &b})
        EXPECT_FALSE(p->game().bo_button_touch);
    // The next player throws: the force circle shows (throw_sticks checks it).
    t.act([](Player& p) { p.ok(); });
    ASSERT_EQ(a.phase(), "throw");
    t.throw_sticks();
}

TEST(YutNetwork, DeveloperKeysThatChangeTheGameDoNothingInNetworkPlay) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start();
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    struct Row {
        const char* phase;  // where the key would act
        const char* key;
    };
    // Forced results, a skipped turn, a throw without closing the message, a win.
    const Row rows[] = {{"info_next", "q"}, {"info_next", "e"}, {"info_next", "y"},
                        {"throw", "3"},     {"throw", "6"},     {"throw", "e"}};
    // The order of the rows matters: the three for "info_next" come first, then one closed message
    // leads to "throw" for the remaining three. No step here leads back, so a later "info_next"
    // row would fail the phase assertion.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " in " + r.phase);
        if (a.phase() != r.phase) t.act([](Player& p) { p.ok(); });
        ASSERT_EQ(a.phase(), r.phase);
        const Board before = a.board();
        // The key is typed on the device on turn and on the waiting one, since neither may change
        // a shared game by itself.
        for (Player* p : {&a, &b})
            p->device().input().type_text(r.key);
        // A second of frames or so lets a change that leaked into the relay show on the other
        // device's board as well.
        t.step(60);
        EXPECT_EQ(a.board(), before);
        EXPECT_EQ(b.board(), before);
        for (Player* p : {&a, &b})
            EXPECT_TRUE(p->device().log().contains(std::string("developer key \"") + r.key +
                                                   "\" does nothing in network play"));
    }
}

TEST(YutNetwork, AMessageArrivingDuringAWalkWaitsUntilTheWalkEnds) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start();
    // Play until the player on turn spends a last result that captures nothing: the turn
    // passes when the walk ends.
    auto last_spend_passes_the_turn = [&] {
        c_game_9_yut& g = a.game();
        // With one result left there is nothing more to spend after this walk. The loop then asks
        // that all four pieces of the other seat are still in their panel (ui is true), which
        // leaves nobody on the board to capture and so no extra throw.
        if (g.phase != "select_score" || g.scores.size() != 1) return false;
        for (int k = 0; k < 4; ++k)
            if (!a.mal(1 - g.turn, k).ui) return false;
        return true;
    };
    // The loop plays single actions until the wanted position comes up; the limit of 100 keeps an
    // unlucky game from running on, and the assertion after it reports that case.
    for (int i = 0; i < 100 && !last_spend_passes_the_turn(); ++i) {
        ASSERT_TRUE(t.play_one([&](Player&) { t.throw_sticks(); })) << a.phase();
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(last_spend_passes_the_turn());
    // Both references are taken before the result is spent. Once the walk ends the turn passes,
    // and asking the table again would return the devices the other way round.
    Player& mover = t.on_turn();
    Player& next = t.other();
    mover.touch_slot(mover.slot_to_spend());
    ASSERT_TRUE(t.step_until([&] { return a.phase() == "move_mal" && b.phase() == "move_mal"; }));
    // The next player's device ends the walk first and its player closes the turn message
    // at once, while the mover's device is still walking.
    for (int i = 0; i < 600 && !(next.phase() == "info_next" && next.on_turn()); ++i)
        next.step();
    ASSERT_TRUE(next.on_turn());
    next.ok();
    next.step(5);
    const std::string arrival = next.nickname() + "이 보낸 F_info_hide_act:";
    bool arrived_during_walk = false;
    for (int i = 0; i < 600 && mover.phase() == "move_mal"; ++i) {
        mover.step();
        // The phase is read again after the step, so an arrival in the very frame that ends the
        // walk does not count as one during it.
        if (mover.phase() == "move_mal" && mover.device().log().contains(arrival))
            arrived_during_walk = true;
    }
    // Without this check the test would also pass when the message came in after the walk, which
    // would say nothing about waiting.
    EXPECT_TRUE(arrived_during_walk);
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    EXPECT_EQ(a.board(), b.board());
    EXPECT_EQ(mover.phase(), "throw") << "applied once the walk had ended";
    // The text stops before the closing quote, so a refusal for whatever reason would be found.
    EXPECT_FALSE(mover.warned("ignored relay message \"F_info_hide_act"));
}

/// Plays a computer game to its end: the human forces 3 and moves its first free piece.
void play_against_the_computer(Player& p) {
    for (int i = 0; i < 60000 && p.phase() != "info_victory"; ++i) {
        if (p.on_turn()) {
            // The phase is copied once, so one pass makes one move: closing a message may lead to
            // "throw", but the forced result waits for the next pass.
            const std::string ph = p.phase();
            // The prefix covers the turn, extra throw and piece messages alike. The victory
            // message shares it, but the loop condition ends the game before it could be closed.
            if (ph.rfind("info", 0) == 0 || ph == "-1") p.ok();
            if (ph == "throw") p.force(3);
            if (ph == "select_mal") p.touch_piece(p.first_free_piece());
            if (ph == "select_score") p.touch_slot(0);
            if (::testing::Test::HasFatalFailure()) return;
            p.step(2);
        }
        p.step();
    }
}

TEST(YutComputer, TheHumanPlaysOnEitherSeatAgainstTheComputer) {
    net_testing::play_on_either_seat<Player>([](Player& p, int human) {
        const auto& nicks = p.cn().st_nicks;
        ASSERT_EQ(nicks.size(), 2u);
        EXPECT_EQ(nicks[static_cast<std::size_t>(human)], p.nickname());
        EXPECT_EQ(nicks[static_cast<std::size_t>(p.cn().aiturn)], p.cn().nickname_ai);
        EXPECT_EQ(p.hearts(), kHearts - 1) << "a computer game takes its heart too";
        EXPECT_TRUE(p.device().log().contains("recieve_nicknames"));
        play_against_the_computer(p);
        // The loop above also ends when its frame limit runs out, so the phase tells a finished
        // game from one that got stuck.
        ASSERT_EQ(p.phase(), "info_victory");
        EXPECT_EQ(p.game().yut_players[static_cast<std::size_t>(p.game().turn)].markers_shown(), 4);
        for (int i = 0; i < 10 && !p.reported(); ++i)
            p.step();
        EXPECT_TRUE(p.reported());
    });
}

TEST(YutNetworkStart, TheMenuNetworkButtonLeadsToAComputerGameForOneHeart) {
    Player p(in_process_service(), 1);
    p.open("main");
    p.step();
    // The count is taken in the menu, before the first tap, so a heart taken by the menu as well
    // as by the game would show as two.
    const int hearts = p.hearts();
    p.tap("bu_game9");
    p.tap("bu_game_network");
    p.tap("Button_play");
    for (int i = 0; i < 3000 && !p.playing(); ++i)
        p.step();
    ASSERT_TRUE(p.playing()) << p.waiting_text();
    EXPECT_TRUE(p.cn().bo_ai) << "nobody else asked: quick match brought the computer";
    EXPECT_EQ(p.hearts(), hearts - 1) << "the menu takes none for a network start";
    EXPECT_EQ(p.phase(), "info_next");
}

TEST(YutNetworkStart, LeavingDuringTheWaitsTakesNoHeart) {
    Player p(in_process_service(), 1);
    p.open();
    p.step(120);
    // This pins the moment of leaving: had play begun within the 120 frames, a heart would rightly
    // be gone and the last check would mean nothing.
    ASSERT_FALSE(p.playing());
    p.leave_by_back_dialog();
    for (int i = 0; i < 600 && p.in_game(); ++i)
        p.step();
    EXPECT_EQ(p.scene().name(), "main");
    EXPECT_EQ(p.hearts(), kHearts);
}

TEST(YutNetworkStart, NoOpponentWithQuickMatchOffEndsWithAMessageAndTheWayBack) {
    Player p(in_process_service(), 1);
    p.open();
    for (int i = 0; i < 600 && !p.cn().g_loading->active_self(); ++i)
        p.step();
    ASSERT_TRUE(p.cn().g_loading->active_self()) << "a match was requested";
    // Quick match is switched off after the request has gone out, so the test covers a player who
    // changes the setting while the wait is already running.
    p.click_widget(&p.cn().quickmatch->object());
    p.step(2);
    ASSERT_FALSE(p.cn().quickmatch->is_on());
    // Ninety seconds of waiting for a player who never comes.
    for (int i = 0; i < 6000 && !p.game().f_start_failed(); ++i)
        p.step();
    ASSERT_TRUE(p.game().f_start_failed());
    EXPECT_EQ(p.waiting_text(), "No opponent was found. Go back to the main menu.");
    EXPECT_FALSE(p.cn().g_loading->active_self());
    EXPECT_FALSE(p.cn().bo_ai) << "no computer after the start ended";
    EXPECT_EQ(p.phase(), "ready");
    // Turning quick match on now brings nobody in.
    p.cn().quickmatch->set_is_on(true);
    p.step(5);
    EXPECT_FALSE(p.cn().bo_ai);
    p.click_widget(p.scene().find("Canvas_back/g_returnmenu/bu_returnmenu"));
    for (int i = 0; i < 600 && p.in_game(); ++i)
        p.step();
    EXPECT_EQ(p.scene().name(), "main");
    EXPECT_EQ(p.hearts(), kHearts);
}

TEST(YutNetworkStart, AStartThatCannotCompleteEndsAtOnce) {
    struct Case {
        const char* what;
        int players;
        const char* nickname;  // replaces the own nickname once logged in, when given
        const char* message;
    };
    // In the second case the colon is the trouble: it parts a message's name from its fields, as
    // in "start:me^you", and ^ parts the fields, so "me:you" could not be told apart inside such a
    // message.
    const Case cases[] = {
        {"four players fall back to the computer", 4, nullptr,
         "The game could not start. Go back to the main menu."},
        {"a nickname with a field separator", 2, "me:you",
         "A nickname holds a character that cannot be used (: or ^); the game could not start."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player p(in_process_service(), 1);
        p.device().settings().set_int("player", c.players);
        p.open();
        for (int i = 0; i < 600 && !p.cn().g_loading->active_self(); ++i)
            p.step();
        ASSERT_TRUE(p.cn().g_loading->active_self());
        // The loading sign is already showing, so the login is over and the account keeps its
        // proper nickname; the handshake alone meets the bad one.
        if (c.nickname) p.cn().nickname = c.nickname;
        for (int i = 0; i < 1500 && !p.game().f_start_failed(); ++i)
            p.step();
        ASSERT_TRUE(p.game().f_start_failed());
        // This start fails after the opponent has come in, unlike the one that runs out of waiting
        // time, so the empty name list and the full hearts show that nobody was seated.
        EXPECT_TRUE(p.cn().bo_ai) << "quick match brought the computer in";
        EXPECT_TRUE(p.cn().st_nicks.empty());
        EXPECT_EQ(p.waiting_text(), c.message);
        EXPECT_EQ(p.phase(), "ready");
        EXPECT_EQ(p.hearts(), kHearts);
        EXPECT_TRUE(p.scene().find("Canvas_back/g_returnmenu/bu_returnmenu") != nullptr);
    }
}

TEST(YutNetworkStart, ANicknameListIsTakenOnlyWhenItSeatsThisPlayerAmongDistinctNames) {
    Player p(in_process_service(), 1);
    p.open();
    p.step();
    // The name is set by hand and the messages are passed straight to the receiver, so the rows
    // need no second device.
    p.cn().nickname = "me";
    struct Row {
        const char* sender;
        const char* text;
        bool taken;
    };
    // The text after the colon splits at ^, so "start:me^" has two fields, the second an empty
    // name, and is refused even though the count is right.
    const Row rows[] = {
        {"you", "start:me^you^him", false},  // three names for two players
        {"you", "start:me", false},
        {"you", "start:you^him", false},  // this device's player is missing
        {"you", "start:me^me", false},
        {"you", "start:me^", false},
        {"him", "start:me^you", false},  // the sender is not among the players
        {"you", "start:you^me", true},
        {"", "start:me^you", true},  // this device's own list
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Clearing first keeps a list accepted in one row from making a refused row look accepted.
        // The last row's list stays for the check after the loop.
        p.cn().st_nicks.clear();
        p.game().F_recieve_data(r.sender, r.text);
        EXPECT_EQ(!p.cn().st_nicks.empty(), r.taken);
    }
    EXPECT_EQ(p.cn().st_nicks, (std::vector<std::string>{"me", "you"}));
    // Once play has begun the seats stay.
    p.cn().bo_network_gamestart = true;
    // The same sender and text were accepted in the table above, so the flag alone makes the
    // difference; taking it now would swap the two seats.
    p.game().F_recieve_data("you", "start:you^me");
    EXPECT_EQ(p.cn().st_nicks, (std::vector<std::string>{"me", "you"}));
}

}  // namespace
}  // namespace yut_net_testing
