// Bingo on one device: the boards and their reveal, how they lie for their players, presses
// judged right and wrong, the penalty, the lines and their frames, the end, and whole games
// to the winner for two to four seats.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "network/game/end_display.hpp"
#include "tests/games/bingo/bingo_fixture.hpp"

namespace bingo_testing {
namespace {

using games::bingo::kBoardCards;
using games::bingo::kNumbers;

/// A board of nine numbers, all different from those of the other test boards.
const std::vector<int> kPlain = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kOther = {9, 10, 11, 12, 13, 14, 15, 16, 17};

TEST_F(BingoTest, TheBoardsShowDuringTheRevealAndPlayBeginsRightAfterIt) {
    open_game("5", 3);
    c_game_5_bingo& g = game();
    ASSERT_EQ(phase(), "showdeck");
    for (int seat = 0; seat < 3; ++seat) {
        ASSERT_EQ(g.g_decks[static_cast<std::size_t>(seat)].size(), 9u);
        for (auto& card : g.g_decks[static_cast<std::size_t>(seat)]) {
            auto* c = card_of(card.get());
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->in_player, seat);
            EXPECT_TRUE(c->in_number >= 0 && c->in_number < kNumbers);
            EXPECT_LE(face_alpha(card.get()), 0.05f) << "the faces start clear";
        }
    }
    // A touch during the reveal fills nothing.
    click_object(device(), scene(), *g.f_bc(0, 0));
    int frames = 0;
    while (phase() == "showdeck" && frames < kRevealFrames)
        step(), ++frames;
    EXPECT_TRUE(filled(g, 0).empty());
    // The X marks start clear, so the number card comes in the frame after the reveal.
    EXPECT_LE(frames, 100);
    step();
    EXPECT_EQ(phase(), "player");
    ASSERT_TRUE(g.g_dice);
    EXPECT_GE(g.in_number, 0);
    for (auto& deck : g.g_decks)
        for (auto& card : deck)
            EXPECT_NEAR(face_alpha(card.get()), 0.5f, 0.06f) << "revealed about half clear";
    EXPECT_FLOAT_EQ(label_alpha(0), 1 - 0.015f * 2) << "labels fade once the boards are shown";
}

// How every card lies for the player of its seat: inside the screen, clear of every other
// card and of the number card, its picture upright and not mirrored for the seat's player,
// who sits at the bottom of the screen (seat 0 and, with four, seat 1) or at the top.
class BingoLayout : public BingoTest, public ::testing::WithParamInterface<int> {};

TEST_P(BingoLayout, EveryCardLiesInViewUprightForItsPlayerAndClearOfTheOthers) {
    const int players = GetParam();
    start(players);
    if (HasFatalFailure()) return;
    c_game_5_bingo& g = game();
    auto* cam = engine::Camera::main(scene());
    const glm::ivec2 screen = device().screen_size();
    struct box {
        glm::vec2 lo, hi;
    };
    auto on_screen = [&](const engine::Object& o, float half) {
        const glm::vec3 c = o.transform().position();
        const glm::vec2 a(cam->world_to_screen_point(c - glm::vec3(half, 0, half), screen));
        const glm::vec2 b(cam->world_to_screen_point(c + glm::vec3(half, 0, half), screen));
        return box{glm::min(a, b), glm::max(a, b)};
    };
    std::vector<box> boxes{on_screen(*g.g_dice, 56)};
    for (int seat = 0; seat < players; ++seat) {
        const bool near = seat == 0 || (players == 4 && seat == 1);
        for (int i = 0; i < kBoardCards; ++i) {
            SCOPED_TRACE("seat " + std::to_string(seat) + " card " + std::to_string(i));
            const engine::Object& card = *g.f_bc(seat, i);
            const box b = on_screen(card, 42);
            EXPECT_TRUE(b.lo.x >= 0 && b.lo.y >= 0 && b.hi.x <= screen.x && b.hi.y <= screen.y);
            for (const box& o : boxes)
                EXPECT_TRUE(b.hi.x <= o.lo.x || o.hi.x <= b.lo.x || b.hi.y <= o.lo.y ||
                            o.hi.y <= b.lo.y)
                    << "overlaps another card";
            boxes.push_back(b);
            // The picture's right (the card's x) and its top (its z) in the world.
            const glm::mat4 m = card.transform().local_to_world();
            const glm::vec3 right = glm::normalize(glm::vec3(m[0]));
            const glm::vec3 top = glm::normalize(glm::vec3(m[2]));
            const float toward = near ? 1.0f : -1.0f;
            EXPECT_NEAR(right.x, toward, 1e-3f) << "the picture reads from the seat's side";
            EXPECT_NEAR(top.z, toward, 1e-3f) << "the picture's top points away from its player";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, BingoLayout, ::testing::Values(2, 3, 4));

TEST_F(BingoTest, ARightPressFillsOnlyTheTouchedCardOfRepeatedNumbers) {
    start_with({{7, 7, 7, 1, 2, 3, 4, 5, 6}, kOther});
    if (HasFatalFailure()) return;
    show(7);
    press(0, 1);
    EXPECT_EQ(filled(game(), 0), std::vector<int>{1});
    EXPECT_EQ(face_alpha(game().f_bc(0, 1)), 1);
    EXPECT_EQ(edge_of(game(), 0, 1), edge::filled);
    EXPECT_EQ(edge_of(game(), 0, 0), edge::hidden);
    EXPECT_EQ(mark_alpha(0), 0) << "no X mark";
    EXPECT_EQ(phase(), "player") << "back to play a frame after the fill";
}

TEST_F(BingoTest, AnyBoardMayBePressedOnOneDevice) {
    start_with({kPlain, kOther});
    if (HasFatalFailure()) return;
    show(12);
    press(1, 3);
    EXPECT_EQ(filled(game(), 1), std::vector<int>{3});
}

TEST_F(BingoTest, ARightPressDrawsTheNextNumberAtOnce) {
    // The next number is drawn at random, and may repeat the one shown.
    start_with({{3, 3, 3, 3, 3, 3, 3, 3, 3}, kOther});
    if (HasFatalFailure()) return;
    for (int i : {0, 1, 2}) {
        show(3);
        press(0, i);
        EXPECT_EQ(game().f_previous_number(), 3) << "a new number followed the fill";
    }
    EXPECT_EQ(filled(game(), 0).size(), 3u);
}

struct wrong_case {
    const char* what;
    std::vector<int> filled_before;
    int number;  // shown when pressing
    int pressed;
    std::vector<int> filled_after;
};

void PrintTo(const wrong_case& c, std::ostream* os) {
    *os << c.what;
}

class BingoWrongPress : public BingoTest, public ::testing::WithParamInterface<wrong_case> {};

TEST_P(BingoWrongPress, ShowsTheXMarkAndUnfillsTheFirstFilledCard) {
    const wrong_case c = GetParam();
    start_with({kPlain, kOther});
    if (HasFatalFailure()) return;
    fill(0, c.filled_before);
    if (HasFatalFailure()) return;
    show(c.number);
    press(0, c.pressed);
    EXPECT_EQ(filled(game(), 0), c.filled_after);
    EXPECT_GT(mark_alpha(0), 0.95f) << "the X mark flashes at the seat";
    EXPECT_EQ(mark_alpha(1), 0);
    auto has = [](const std::vector<int>& v, int i) {
        return std::find(v.begin(), v.end(), i) != v.end();
    };
    for (int i = 0; i < kBoardCards; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const bool now = has(c.filled_after, i);
        if (now) EXPECT_EQ(face_alpha(game().f_bc(0, i)), 1);
        if (has(c.filled_before, i) && !now) EXPECT_EQ(face_alpha(game().f_bc(0, i)), 0.5f);
        EXPECT_EQ(edge_of(game(), 0, i) != edge::hidden, now);
    }
    // The mark fades over about a second.
    step(70);
    EXPECT_LE(mark_alpha(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BingoWrongPress,
    ::testing::Values(wrong_case{"AnotherNumber", {3, 5}, 8, 6, {5}},
                      wrong_case{"AFilledCardShowingItsNumberUnfillsAnotherOne", {2, 4}, 4, 4, {4}},
                      wrong_case{
                          "TheLowestIndexGoesEvenFromACompleteLine", {0, 1, 2, 6}, 8, 7, {1, 2, 6}},
                      wrong_case{"ABoardWithNothingFilledLosesNothing", {}, 8, 0, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BingoTest, TheFramesShowFilledCardsAndPulseGreenAlongCompleteLines) {
    start_with({kPlain, kOther});
    if (HasFatalFailure()) return;
    fill(0, {0, 1, 2, 4});
    if (HasFatalFailure()) return;
    c_game_5_bingo& g = game();
    EXPECT_EQ(g.f_bongocheck0(0), 1);
    for (int i : {0, 1, 2})
        EXPECT_EQ(edge_of(g, 0, i), edge::line) << i;
    EXPECT_EQ(edge_of(g, 0, 4), edge::filled);
    EXPECT_EQ(edge_of(g, 0, 3), edge::hidden);
    // The penalty breaks the line: its frames go back to still yellow.
    show(20);
    press(0, 8);
    for (int i : {1, 2, 4})
        EXPECT_EQ(edge_of(g, 0, i), edge::filled) << i;
    EXPECT_EQ(edge_of(g, 0, 0), edge::hidden);
}

TEST_F(BingoTest, TheCentreCompletingThreeLinesAtOnceWins) {
    start_with({kPlain, kOther});
    if (HasFatalFailure()) return;
    // A row, a column and a diagonal wait for the centre; no line is complete before it.
    fill(0, {3, 5, 1, 7, 0, 8});
    if (HasFatalFailure()) return;
    EXPECT_EQ(game().f_bongocheck0(0), 0);
    EXPECT_EQ(phase(), "player");
    fill(0, {4});
    if (HasFatalFailure()) return;
    c_game_5_bingo& g = game();
    EXPECT_EQ(phase(), "end");
    EXPECT_EQ(g.f_bongocheck0(0), 3);
    EXPECT_EQ(label(0), "WIN!");
    for (int i : {0, 1, 3, 4, 5, 7, 8})
        EXPECT_EQ(edge_of(g, 0, i), edge::line) << i;
    auto* end = scene().find_object_of_type<network::c_game_end>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->f_shown(), "1 PLAYER wins!");
    engine::Object* back = scene().find("bu_returnmenu");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->active_in_hierarchy());
    // Nothing moves after the end: no number, no press.
    const int number = g.in_number;
    show(number);
    step(300);
    EXPECT_EQ(g.in_number, number);
    press(0, 2);
    EXPECT_EQ(filled(g, 0).size(), 7u);
}

TEST_F(BingoTest, TwoLinesDoNotWin) {
    start_with({kPlain, kOther});
    if (HasFatalFailure()) return;
    fill(0, {0, 1, 2, 3, 6});
    if (HasFatalFailure()) return;
    EXPECT_EQ(game().f_bongocheck0(0), 2);
    EXPECT_EQ(phase(), "player");
}

TEST_F(BingoTest, TheNumberChangesEveryOneToThreeSeconds) {
    start(2);
    if (HasFatalFailure()) return;
    c_game_5_bingo& g = game();
    // The first interval has passed when the card comes: a second number follows at once.
    EXPECT_GE(g.f_previous_number(), 0);
    std::vector<double> changes;
    double last = g.fl_change_time_start;
    for (int i = 0; i < 60 * 20; ++i) {
        step();
        if (g.fl_change_time_start != last) {
            changes.push_back(g.fl_change_time_start - last);
            last = g.fl_change_time_start;
        }
    }
    ASSERT_GE(changes.size(), 6u);
    std::set<int> seconds;
    for (double d : changes) {
        EXPECT_TRUE(d > 0.99 && d < 3.05) << d;
        seconds.insert(static_cast<int>(std::floor(d)));
    }
    EXPECT_GE(seconds.size(), 2u) << "the interval is drawn anew";
}

// Whole games on one device to the winner: whoever's board fills three lines first, here the
// last seat's, every press made by a click when the number shows on that board.
class BingoWholeGame : public BingoTest, public ::testing::WithParamInterface<int> {};

TEST_P(BingoWholeGame, TheLastSeatPressesItsNumbersToTheWin) {
    const int players = GetParam();
    start(players, static_cast<std::uint64_t>(players) * 7);
    if (HasFatalFailure()) return;
    c_game_5_bingo& g = game();
    const int winner = players - 1;
    for (int i = 0; i < 60 * 600 && phase() != "end"; ++i) {
        if (phase() == "player")
            if (engine::Object* card = unfilled_with(g, winner, g.in_number))
                click_object(device(), scene(), *card);
        step();
    }
    ASSERT_EQ(phase(), "end");
    EXPECT_GE(g.f_bongocheck0(winner), 3);
    EXPECT_EQ(label(winner), "WIN!");
    for (int seat = 0; seat < winner; ++seat)
        EXPECT_TRUE(filled(g, seat).empty()) << "nobody touched seat " << seat;
    auto* end = scene().find_object_of_type<network::c_game_end>();
    EXPECT_EQ(end->f_shown(), std::to_string(players) + " PLAYER wins!");
}

INSTANTIATE_TEST_SUITE_P(Seats, BingoWholeGame, ::testing::Values(2, 3, 4));

}  // namespace
}  // namespace bingo_testing
