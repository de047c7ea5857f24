// Memory cards between two devices over the network and against the computer opponent: a whole
// game with the same cards, scores and winner on both, refused messages, messages that wait
// while a try is settled, double taps, leaves, and the computer player's memory.
#include <algorithm>

#include "engine/core/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/memory/memory_network_fixture.hpp"

namespace memory_testing {
namespace {

using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::Service;

using net_testing::session_of;

// Plays whole games and staged moments on real game scenes, either on two devices joined through a
// service or on one device against the computer, and compares the boards afterwards. The start
// helpers build on each other: network start, first banner, first try; a test enters at the stage
// it needs. Tests that need the devices out of step drive one with its own step() while the other
// stands still, then let the table step until both are settled. Helpers use fatal assertions,
// which leave only the helper itself, so callers look for a fatal failure before they go on.
// Refused input is judged by a board that stays equal to a snapshot taken before it.
void expect_seated(MemoryPlayer& a, MemoryPlayer& b) {
    EXPECT_EQ(a.cn().st_nicks, b.cn().st_nicks);
    EXPECT_EQ(a.game().in_numbers, b.game().in_numbers) << "one deal on both";
    for (MemoryPlayer* p : {&a, &b}) {
        const auto& nicks = p->cn().st_nicks;
        ASSERT_EQ(nicks.size(), 2u);
        EXPECT_EQ(p->hearts(), kHearts - 1);
        for (int seat = 0; seat < 2; ++seat)
            EXPECT_EQ(p->text_of("Canvas/g_ui/g_01/" + std::to_string(seat) + "/playername"),
                      nicks[static_cast<std::size_t>(seat)]);
        EXPECT_FALSE(p->cn().g_match->active_self());
        EXPECT_FALSE(p->cn().g_waiting->active_self());
    }
}

/// Both devices until the first banner is up with the cards face down.
void to_first_turn(MemoryTable& t) {
    // Playing alone is not enough here: the cards may still be turning down. The wait ends only
    // once the banner is up and the table is settled, so a snapshot or a tap made afterwards does
    // not race the opening.
    ASSERT_TRUE(t.step_until([&] {
        return t.a().playing() && t.b().playing() && t.a().banner_shown() && t.settled();
    })) << t.warnings();
}

/// Both devices through the network start to the first banner.
void start_to_first_turn(MemoryTable& t) {
    t.start();
    // A failed ASSERT inside start() returns from start() alone; without this check the wait below
    // would run on a table that never started.
    if (::testing::Test::HasFatalFailure()) return;
    to_first_turn(t);
}

/// To the first banner, taken away by the player on turn.
void to_first_try(MemoryTable& t) {
    // Leaves the player on turn with no banner and no card turned yet, which is where tests that
    // press cards begin.
    start_to_first_turn(t);
    if (::testing::Test::HasFatalFailure()) return;
    t.act([](MemoryPlayer& p) { p.press_banner(); });
}

using Match = net_testing::Match<MemoryPlayer>;

// The match is a base class, so a test body reaches a, b, t and service as its own members, and a
// new match is built for every test.
class MemoryNetwork : public ::testing::Test, protected Match {};

// Shared by the in-process and the separate-process tests. The match records come in as a callback
// because they can be asked for only after the game, when both devices have reported.
void play_whole_game(MemoryTable& t,
                     const std::function<std::vector<server::MatchRecord>()>& results) {
    MemoryPlayer& a = t.a();
    MemoryPlayer& b = t.b();
    start_to_first_turn(t);
    if (::testing::Test::HasFatalFailure()) return;
    expect_seated(a, b);
    // The winner's device leaves the service once it has reported, and the other device then
    // blanks the winner's seat: the names are those seated at the start.
    const std::vector<std::string> seats = a.cn().st_nicks;
    EXPECT_EQ(a.game().g_info_text->text, a.cn().st_nicks[0] + " Player Turn over 2 cards");
    play_to_the_end(t);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return a.result_shown() && b.result_shown(); }));
    EXPECT_EQ(a.board(), b.board());
    // There are 21 pairs, an odd number, so two seats can't tie: 10 to 11 names seat 1, 11 to 10
    // names seat 0. The choice below therefore needs no case for a shared win.
    const int s0 = a.score(0), s1 = a.score(1);
    EXPECT_EQ(s0 + s1, games::memory::kPairs);
    const std::string winner = seats.at(s1 > s0 ? 1 : 0);
    for (MemoryPlayer* p : {&a, &b}) {
        EXPECT_EQ(p->text_of("Canvas/g_result/Text_color_ani"), winner + " Player wins !!");
        EXPECT_FALSE(p->cn().im_time_gage->active_self()) << "the decided game stops its gauge";
    }
    // The result panel may be up before the report has gone out. Reading the records before both
    // devices have reported could find one of them missing.
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const auto records = results();
    net_testing::expect_each_device_reports(records, session_of(a, winner));
}

TEST_F(MemoryNetwork, TwoDevicesPlayToTheResultThroughTheInProcessService) {
    // The room token is read when the lambda runs, at the end of the game, and not when it is
    // made, as no device has even started at that point.
    play_whole_game(t, [&] { return service.hub->service().match_results(a.cb().roomToken); });
}

TEST(MemoryNetworkPartyd, TwoDevicesPlayToTheResult) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    Service service = net_testing::partyd_service(partyd);
    MemoryPlayer a(service, 1), b(service, 2);
    MemoryTable t(a, b);
    t.slow();
    play_whole_game(t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

/// 42 pair numbers, each twice, as a deal's fields.
std::string deal_text(std::vector<int> numbers) {
    // The separator goes before every number but the first, so {0, 0, 1} becomes
    // "in_numbers:0^0^1" and 42 numbers carry 41 separators.
    std::string text = "in_numbers:";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? "^" : "") + std::to_string(numbers[i]);
    return text;
}

// The plain sorted deal 0, 0, 1, 1, up to 20, 20. It keeps every rule of a deal, so a test can
// break exactly one rule by changing one entry.
std::vector<int> a_deal() {
    std::vector<int> d;
    for (int p = 0; p < games::memory::kPairs; ++p)
        d.insert(d.end(), {p, p});
    return d;
}

TEST_F(MemoryNetwork, ForgedDealsAndTapsAreIgnoredAndLogged) {
    // The devices are opened by hand instead of through the table's start, which would carry both
    // past the deal that this test has to get in front of.
    a.open();
    b.open();
    // Both seated; then the guest alone goes on until it waits for the host's deal.
    ASSERT_TRUE(
        t.step_until([&] { return !a.cn().st_nicks.empty() && !b.cn().st_nicks.empty(); }, 6000));
    // Seat 0 is the host, whose device sends the deal. Which of a and b sits there is not fixed,
    // so it is looked up by nickname.
    MemoryPlayer& host = a.cn().st_nicks[0] == a.nickname() ? a : b;
    MemoryPlayer& guest = &host == &a ? b : a;
    // Only the guest is stepped. The host stands still and sends nothing, so the guest reaches the
    // game scene and stays there without a deal.
    for (int i = 0; i < 600 && !guest.playing(); ++i)
        guest.step();
    ASSERT_TRUE(guest.playing());
    guest.step(5);
    ASSERT_FALSE(guest.game().bo_ready_card);
    std::vector<int> three_zeros = a_deal();
    // Entry 2 was the first 1, so the deal now starts 0, 0, 0, 1: still 42 numbers, all in range,
    // but 0 comes three times and 1 only once.
    three_zeros[2] = 0;
    std::vector<int> out_of_range = a_deal();
    // The highest pair number is 20, so 21 is the first value past the range. The count of 42
    // stays right.
    out_of_range[41] = 21;
    std::vector<int> short_deal = a_deal();
    short_deal.pop_back();
    struct Row {
        const char* what;
        std::string sender;
        std::string text;
    };
    // Each row is wrong in one respect. The guest's deal is well formed and fails by its sender
    // alone. In the last row, substr(12) drops the 11 characters of "in_numbers:" and the first 0,
    // so the x stands in for that number and the count is still 42.
    const Row deals[] = {
        {"from the guest", guest.nickname(), deal_text(a_deal())},
        {"41 cards", host.nickname(), deal_text(short_deal)},
        {"43 cards", host.nickname(), deal_text(a_deal()) + "^0"},
        {"a pair number 21", host.nickname(), deal_text(out_of_range)},
        {"one number three times", host.nickname(), deal_text(three_zeros)},
        {"not a number", host.nickname(), "in_numbers:x" + deal_text(a_deal()).substr(12)},
    };
    for (const Row& r : deals) {
        SCOPED_TRACE(r.what);
        // The message is handed straight to the receiving method under a chosen sender name, so it
        // does not depend on what the host's own device would be willing to send.
        guest.cn().F_receive_data(r.sender, r.text);
        guest.step();
        EXPECT_FALSE(guest.game().bo_ready_card);
        EXPECT_TRUE(guest.warned(r.text)) << "written to the log";
    }
    // Now the host is stepped again too and its real deal arrives. Reaching the first turn shows
    // that the refused deals did not block the good one.
    to_first_turn(t);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(a.game().in_numbers, b.game().in_numbers) << "the host's own deal came through";
    // This time the sender and the form are both right; what is wrong is the moment, as a deal is
    // already on the table. Had it been taken, the guest's numbers would differ from the host's.
    guest.cn().F_receive_data(host.nickname(), deal_text(a_deal()));
    guest.step();
    EXPECT_EQ(guest.game().in_numbers, host.game().in_numbers) << "a second deal changes nothing";
    MemoryPlayer& on = t.on_turn();
    MemoryPlayer& off = t.other();
    t.act([](MemoryPlayer& p) { p.press_banner(); });
    // Taken once the banner is gone, when a proper card tap from the player on turn would be
    // accepted. A refused tap is then refused for its own flaw and not because of the banner.
    const auto before = a.board();
    // Cards are numbered 0 to 41, so 42 and -1 lie just outside on either side. "03" would read as
    // card 3 if leading zeros were let through. The off-turn rows carry a sound text and fail by
    // the sender only.
    const Row taps[] = {
        {"off turn", off.nickname(), "F_press_card_act:3"},
        {"off turn, the banner", off.nickname(), "F_press_touch_act:"},
        {"card 42", on.nickname(), "F_press_card_act:42"},
        {"card -1", on.nickname(), "F_press_card_act:-1"},
        {"card 03", on.nickname(), "F_press_card_act:03"},
        {"two cards", on.nickname(), "F_press_card_act:3^4"},
        {"no card", on.nickname(), "F_press_card_act:"},
    };
    net_testing::expect_refused_on_both(t, taps, before);
}

TEST_F(MemoryNetwork, ATapArrivingWhileTheOtherDeviceSettlesWaitsForIt) {
    to_first_try(t);
    if (::testing::Test::HasFatalFailure()) return;
    MemoryPlayer& fast = t.on_turn();
    MemoryPlayer& slow = t.other();
    const int first = fast.first_on_table();
    t.act([first](MemoryPlayer& p) { p.press_card(first); });
    // The pair on the player's own device, which settles it while the other one waits.
    fast.press_card(fast.partner(first));
    // Right now one card is turned, so the loop can't end before the second tap. It ends when the
    // count is back at 0 and the device is ready for another try.
    for (int i = 0; i < 600 && !(fast.game().in_touchcard == 0 && fast.between_tries()); ++i)
        fast.step();
    // A pair keeps the turn, so game().turn is still this player's seat and its first pair makes
    // the score 1.
    ASSERT_EQ(fast.score(fast.game().turn), 1);
    const int next = fast.first_on_table();
    fast.press_card(next);
    // A few frames for the tap to leave this device. Both the pair's second card and the next card
    // are now on their way to a device that has not moved.
    fast.step(3);
    // The other device now gets the pair and, while it settles, the next card.
    for (int i = 0; i < 10; ++i)
        slow.step();
    // Two turned cards mean the try is still being settled. The next card's tap must neither be
    // lost nor count as a third card of this try.
    ASSERT_EQ(slow.game().in_touchcard, 2) << "the other device settles the pair";
    ASSERT_TRUE(t.step_until([&] { return t.settled(); })) << t.warnings();
    EXPECT_EQ(a.board(), b.board());
    // The pair was cleared to 0 and the held tap then counted as the first card of a new try. A
    // lost tap would leave 0 here.
    EXPECT_EQ(slow.game().in_touchcard, 1);
    EXPECT_FALSE(slow.card(next).f_face_down()) << "the held tap was applied after the pair";
}

TEST_F(MemoryNetwork, TheFirstTapWaitsOnALateDeviceUntilItsCardsLieFaceDown) {
    t.start();
    if (HasFatalFailure()) return;
    // The host is on turn first; its device runs on alone while the other lags behind.
    MemoryPlayer& host = a.cn().st_nicks.at(0) == a.nickname() ? a : b;
    MemoryPlayer& late = &host == &a ? b : a;
    auto turning = [](MemoryPlayer& p) {
        for (int i = 0; i < kCards; ++i)
            if (p.card(i).bo_flipping) return true;
        return false;
    };
    // Gathered over every frame of the opening, because a clock that showed for a single frame
    // while cards turned would be missed by a check at the end.
    bool clock_while_turning = false;
    for (int i = 0; i < 900 && !(host.banner_shown() && !turning(host)); ++i) {
        host.step();
        clock_while_turning |= turning(host) && host.cn().im_time_gage->active_self();
    }
    ASSERT_TRUE(host.banner_shown());
    EXPECT_FALSE(clock_while_turning) << "the first turn's clock starts when the cards are down";
    // The gauge may come up a few frames after the cards have come to rest, so it gets a short
    // grace period before it is required.
    for (int i = 0; i < 30 && !host.cn().im_time_gage->active_self(); ++i)
        host.step();
    EXPECT_TRUE(host.cn().im_time_gage->active_self());
    host.press_banner();
    // The press is not taken as done at once: the host steps until its own overlay has gone, as a
    // card pressed under the banner would not be reached.
    for (int i = 0; i < 120 && host.banner_shown(); ++i)
        host.step();
    const int first = host.first_on_table();
    host.press_card(first);
    // A card can count as face up while it is still turning, so the loop waits for both: the front
    // showing and no card in motion.
    for (int i = 0; i < 120 && (host.card(first).f_face_down() || turning(host)); ++i)
        host.step();
    ASSERT_FALSE(host.card(first).f_face_down());
    // The late device gets the banner's answer and the tap before its own cards are down.
    ASSERT_TRUE(t.step_until([&] { return t.settled() && late.game().in_touchcard == 1; }))
        << t.warnings();
    EXPECT_EQ(a.board(), b.board());
    EXPECT_FALSE(late.card(first).f_face_down());
}

TEST_F(MemoryNetwork, ADeviceAnswersTheBannerOnceAndSendsTwoTapsATryNeverOneCardTwice) {
    start_to_first_turn(t);
    if (::testing::Test::HasFatalFailure()) return;
    MemoryPlayer& on = t.on_turn();
    MemoryPlayer& off = t.other();
    on.two_fingers(on.game().g_touch.get());
    on.step(2);
    ASSERT_TRUE(t.step_until([&] { return t.settled() && !a.banner_shown(); })) << t.warnings();
    // Counted in the other device's log, since that shows what was really sent. The sender's own
    // board would look the same after a second message that was ignored.
    EXPECT_EQ(off.received("F_press_touch_act:"), 1);
    // x and y carry different pictures, so the try ends as a miss and brings up the next banner,
    // which the wait below relies on. z is a further card lying after y.
    auto [x, y] = on.a_miss();
    const int z = on.first_on_table(y + 1);
    // Two fingers on one card, then the same card again and two more, before any echo.
    on.two_fingers(on.scene().find(card_path(x)));
    on.step(2);
    on.press_card(x);
    on.step(2);
    on.press_card(y);
    on.step(2);
    on.press_card(z);
    on.step(2);
    ASSERT_TRUE(t.step_until([&] { return t.settled() && a.banner_shown(); })) << t.warnings();
    // Six presses went in: x from two fingers, x again, y and z make five, and only x and y may
    // leave the device. The other device's card z stays face down as a result.
    EXPECT_EQ(off.received("F_press_card_act:"), 2);
    EXPECT_EQ(off.received("F_press_card_act:" + std::to_string(x)), 1);
    EXPECT_TRUE(off.card(z).f_face_down());
    EXPECT_EQ(a.board(), b.board());
}

TEST_F(MemoryNetwork, DeveloperKeysDoNothingInNetworkPlay) {
    start_to_first_turn(t);
    if (::testing::Test::HasFatalFailure()) return;
    const auto before = a.board();
    for (const char* key : {"1", "2", "w", "q", "r"}) {
        a.device().input().type_text(key);
        t.step(3);
    }
    // A key might act late or send a message that takes time to arrive, so the table runs on
    // before the boards are compared.
    t.step(40);
    EXPECT_EQ(a.board(), before);
    EXPECT_EQ(a.board(), b.board());
}

TEST(MemoryNetworkLeave, TheRemainingPlayerWinsAndPlayStopsWhenTheOtherLeaves) {
    for (bool during_a_try : {false, true}) {
        SCOPED_TRACE(during_a_try ? "while the stayer's miss is settled" : "between turns");
        // A new match for each case, as the first one ends with a player gone. t refers into m, so
        // both live for one pass of the loop.
        Match m;
        MemoryTable& t = m.t;
        to_first_try(t);
        if (::testing::Test::HasFatalFailure()) return;
        MemoryPlayer& stayer = t.on_turn();
        MemoryPlayer& leaver = t.other();
        // Copies are kept because the names are needed after one device has left the game.
        const std::string left = stayer.nickname(), gone = leaver.nickname();
        if (during_a_try) {
            auto [x, y] = stayer.a_miss();
            t.act([x](MemoryPlayer& p) { p.press_card(x); });
            stayer.press_card(y);
            // Two turned cards mean the miss is on the stayer's board but not yet turned back, so
            // the leave falls into the middle of a try.
            ASSERT_TRUE(t.step_until([&] { return stayer.game().in_touchcard == 2; }));
        }
        leaver.leave_by_back_dialog();
        ASSERT_TRUE(t.step_until([&] { return stayer.reported() && !leaver.in_game(); }))
            << t.warnings();
        EXPECT_EQ(stayer.game().phase, "end");
        EXPECT_EQ(stayer.game().st_winnners, std::vector<std::string>{left});
        EXPECT_TRUE(stayer.chat_has(gone + ": Left the game."));
        EXPECT_TRUE(stayer.shows_winner(left)) << stayer.result_line();
        EXPECT_TRUE(stayer.return_button_shown());
        // A miss begun before the leave still turns its cards back. The snapshot must wait for
        // that, or the cards' own movement would look like an accepted tap.
        ASSERT_TRUE(t.step_until([&] { return stayer.between_tries(); }));
        // Nothing moves any more: the banner's overlay and the cards refuse taps, which the
        // result panel may cover.
        const auto after = stayer.board();
        engine::Object* tapped = stayer.banner_shown()
                                     ? stayer.game().g_touch.get()
                                     : stayer.scene().find(card_path(stayer.first_on_table()));
        stayer.device().input().click(
            tapped->get_component<engine::ui::RectTransform>()->screen_position());
        stayer.step(120);
        EXPECT_EQ(stayer.board(), after);
    }
}

TEST_F(MemoryNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    start_to_first_turn(t);
    if (HasFatalFailure()) return;
    net_testing::expect_a_time_out_decides(t, service, 6000);
}

/// A lone device whose quick match brings in the computer, started until its first banner.
void start_alone(MemoryPlayer& p) {
    p.open();
    for (int i = 0; i < 3000 && !p.playing(); ++i)
        p.step();
    ASSERT_TRUE(p.playing()) << p.waiting_text();
    ASSERT_TRUE(p.cn().bo_ai);
    // The turn is -1 until the first one begins, so this waits past the deal and the opening view
    // of the fronts.
    ASSERT_TRUE(p.step_until([&] { return p.game().turn >= 0; }));
}

/// The human's seat in a computer game.
int human_seat(MemoryPlayer& p) {
    // The seats are 0 and 1: with the computer on 1 the human has 0, and the other way round.
    return 1 - p.cn().aiturn;
}

/// Plays the human's turns until the game ends: a pair while not ahead, else a miss.
void play_against_the_computer(MemoryPlayer& p) {
    const int human = human_seat(p);
    for (int i = 0; i < 200000 && !p.result_shown(); ++i) {
        // Outside the human's turn, or while a try is being settled, the loop falls through to a
        // single step. A try started then would have its taps refused.
        if (p.game().turn == human && p.between_tries()) {
            if (p.banner_shown()) {
                p.tap(p.game().g_touch.get());
                continue;
            }
            // The human takes a pair only when level or behind, so it is never more than one
            // ahead. At 10 to 9 two pairs are left and a miss can still be found; once 20 pairs
            // are gone the human is at best level at 10 to 10 and takes the last pair, so a miss
            // is never looked for among two matching cards.
            const bool ahead = p.score(human) > p.score(1 - human);
            const int lead = ahead ? p.a_miss().first : p.first_on_table();
            const int second = ahead ? p.a_miss().second : p.partner(lead);
            p.try_cards(lead, second);
            if (::testing::Test::HasFatalFailure()) return;
            continue;
        }
        p.step();
    }
}

TEST(MemoryNetworkWaiting, TheWaitingScreenShowsTheTwoSeatsAndAReadableQuickMatch) {
    MemoryPlayer p(in_process_service(), 1);
    p.open();
    engine::Object* plate = nullptr;
    // The plate is looked up anew in every frame, as it may not exist yet or may exist while a
    // parent is still switched off.
    for (int i = 0; i < 600 && !(plate && plate->active_in_hierarchy()); ++i) {
        p.step();
        plate = p.scene().find("im_quickmatch_plate");
    }
    ASSERT_TRUE(plate && plate->active_in_hierarchy()) << "no matching gauge";
    EXPECT_FALSE(p.playing());
    EXPECT_EQ(p.scene().find("Canvas/g_ui/g_23"), nullptr) << "no panels of seats 3 and 4";
    EXPECT_NE(p.scene().find("Canvas/g_ui/g_01/1"), nullptr);
    // The white caption stands whole on the dark plate, not on the white cards.
    engine::Object* caption = p.scene().find("quickmatch")->find_child("Label");
    // Corners 0 and 2 lie opposite each other and serve as the lower and upper bounds. Each corner
    // of the caption must lie between them on both axes.
    const auto box = plate->get_component<engine::ui::RectTransform>()->screen_corners();
    for (glm::vec2 c : caption->get_component<engine::ui::RectTransform>()->screen_corners()) {
        EXPECT_GE(c.x, box[0].x);
        EXPECT_LE(c.x, box[2].x);
        EXPECT_GE(c.y, box[0].y);
        EXPECT_LE(c.y, box[2].y);
    }
    const glm::vec4 dark = plate->get_component<engine::ui::Image>()->color;
    // The three colour channels together stay below 1, less than a third each on average, while
    // the alpha above 0.8 keeps bright cards from showing through.
    EXPECT_LT(dark.x + dark.y + dark.z, 1.0f);
    EXPECT_GT(dark.w, 0.8f);
    EXPECT_EQ(caption->get_component<engine::ui::Text>()->color, glm::vec4(1));
}

TEST(MemoryComputer, TheHumanPlaysOnEitherSeatToTheResult) {
    bool seen[2] = {false, false};
    // Seeds 1 to 15 are tried until the human has had both seats. A game that gives a seat already
    // played is dropped right after its start, so only two are played out.
    for (std::uint64_t seed = 1; seed < 16 && !(seen[0] && seen[1]); ++seed) {
        MemoryPlayer p(in_process_service(), seed);
        start_alone(p);
        if (::testing::Test::HasFatalFailure()) return;
        const int human = human_seat(p);
        if (seen[human]) continue;
        seen[human] = true;
        SCOPED_TRACE("the human on seat " + std::to_string(human));
        EXPECT_EQ(p.hearts(), kHearts - 1) << "a computer game takes its heart too";
        EXPECT_EQ(p.cn().st_nicks[static_cast<std::size_t>(human)], p.nickname());
        EXPECT_EQ(p.game().g_info_text->text, p.cn().st_nicks[0] + " Player Turn over 2 cards");
        play_against_the_computer(p);
        ASSERT_TRUE(p.result_shown());
        EXPECT_EQ(p.score(0) + p.score(1), games::memory::kPairs);
        // The human never gets more than one pair ahead, so of 21 pairs the computer must have
        // found at least 10.
        EXPECT_GT(p.score(p.cn().aiturn), 0) << "the computer found pairs too";
        // The result and the panels go by the nicknames.
        const auto& nicks = p.cn().st_nicks;
        EXPECT_EQ(p.result_line(), nicks[p.score(1) > p.score(0) ? 1 : 0] + " Player wins !!");
        for (int seat = 0; seat < 2; ++seat)
            EXPECT_EQ(p.text_of("Canvas/g_ui/g_01/" + std::to_string(seat) + "/playername"),
                      nicks[static_cast<std::size_t>(seat)]);
        ASSERT_TRUE(p.step_until([&] { return p.reported(); }));
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the computer took the same seat in every game";
}

TEST(MemoryComputer, DeveloperKeysWaitForTheDeal) {
    MemoryPlayer p(in_process_service(), 1);
    p.open();
    // The computer is seated and the names are shown: no deal yet.
    ASSERT_TRUE(p.step_until([&] { return !p.cn().st_nicks.empty(); }, 3000)) << p.waiting_text();
    ASSERT_TRUE(p.cn().bo_ai);
    ASSERT_FALSE(p.game().bo_ready_card);
    for (const char* key : {"w", "1", "2", "q", "r"}) {
        p.device().input().type_text(key);
        p.step();
    }
    // A key that got through would show here: one that passes the turn would move it off -1, and
    // one that ends the game would bring up the result.
    EXPECT_EQ(p.game().turn, -1);
    EXPECT_FALSE(p.result_shown());
    ASSERT_TRUE(p.step_until([&] { return p.game().turn >= 0; }));
    EXPECT_EQ(p.game().turn, 0) << "the first turn is seat 0's";
    EXPECT_EQ(p.score(0) + p.score(1), 0);
    // Once dealt, a computer game takes them.
    p.device().input().type_text("2");
    p.step();
    EXPECT_EQ(p.score(1), 1);
}

TEST(MemoryComputer, ItsMemoryRisesWithEveryTurnOverAndFadesAtEveryTurnChange) {
    // A game where the computer plays second.
    std::unique_ptr<MemoryPlayer> p;
    for (std::uint64_t seed = 1; seed < 16; ++seed) {
        p = std::make_unique<MemoryPlayer>(in_process_service(), seed);
        start_alone(*p);
        if (::testing::Test::HasFatalFailure()) return;
        if (p->cn().aiturn == 1) break;
    }
    ASSERT_EQ(p->cn().aiturn, 1);
    p->take_turn();
    auto [a, b] = p->a_miss();
    p->try_cards(a, b);
    ASSERT_EQ(p->game().turn, 1);
    struct Row {
        const char* what;
        int card;
        int rate;
    };
    // The control: a card that nobody has turned must still stand at 0, which shows that the
    // fading does not take a rate below zero.
    const int never = p->first_on_table(b + 1);
    for (const Row& r : {Row{"turned by the human in the last try", a, 40},
                         Row{"its pair card, turned too", b, 40}, Row{"never turned", never, 0}})
        EXPECT_EQ(p->card(r.card).ai_rate, r.rate) << r.what;
    // The computer's try: the cards it turns, and the human's next turn between.
    std::vector<int> picked;
    for (int i = 0; i < 1200 && p->game().turn == 1; ++i) {
        p->step();
        // The turned cards are listed only while the try lasts, so they are gathered frame by
        // frame. A card's object is named by its index, which is what stoi reads.
        for (int k = 0; k < p->game().in_touchcard; ++k) {
            const int c =
                std::stoi(p->game().in_touchcards[static_cast<std::size_t>(k)]->object().name());
            // The same card is seen in many frames and must be noted once, as exactly two are
            // expected at the end.
            if (std::find(picked.begin(), picked.end(), c) == picked.end()) picked.push_back(c);
        }
    }
    ASSERT_EQ(p->game().turn, 0) << "the computer missed";
    ASSERT_EQ(picked.size(), 2u);
    p->take_turn();
    // Two cards with different pictures that neither side has turned so far. Asking for a miss
    // again could return a and b, and turning those would raise the very rates checked below.
    int c = -1, d = -1;
    for (int i = 0; i < kCards && d < 0; ++i) {
        if (p->card(i).f_removed() || std::find(picked.begin(), picked.end(), i) != picked.end() ||
            i == a || i == b)
            continue;
        if (c < 0) {
            c = i;
        } else if (p->pair_number(i) != p->pair_number(c)) {
            d = i;
        }
    }
    p->try_cards(c, d);
    ASSERT_EQ(p->game().turn, 1);
    // A rate loses 10 at each turn change. The human's card a stood at 40 after its first change
    // and has been through two more, so 20; the computer's cards have been through two changes in
    // all, so 30.
    for (int k : picked)
        EXPECT_EQ(p->card(k).ai_rate, 30) << "turned by the computer, one human turn between";
    EXPECT_EQ(p->card(a).ai_rate, 20);
    // A card it remembers fully is always its second card.
    for (int i = 0; i < kCards; ++i)
        p->card(i).ai_rate = 100;
    const int score = p->score(1);
    // Stops at three more pairs or as soon as the turn is lost. A pair keeps the turn, so a turn
    // still at 1 means no try went wrong.
    ASSERT_TRUE(
        p->step_until([&] { return p->score(1) >= score + 3 || p->game().turn != 1; }, 3000));
    EXPECT_EQ(p->game().turn, 1) << "every try a pair";
}

}  // namespace
}  // namespace memory_testing
