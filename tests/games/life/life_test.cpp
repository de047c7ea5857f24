// The life game on one device: the squares' amounts and courses, the walk and its stops, the
// landing rules, the money and banknotes, cards, the roulettes and whole games to the winner.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/font.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "shell/text/text_lookup.hpp"
#include "games/board/life/life_rules.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "tests/games/life/life_fixture.hpp"
#include "tests/support/die_odds.hpp"

namespace life_testing {
namespace {

namespace life = games::life;

// A piece keeps its place as an index into its course, so the branch squares must sit at the same
// index in each course, or a change of course would move the piece. The lengths may differ after
// index 47, the shared "42": the starting course has 3 entries after it, the long education course
// 5.
TEST(LifeRules, CoursesShareTheirBranchIndices) {
    for (const life::Course* c : {&life::course_start(), &life::course_education_long(),
                                  &life::course_employment(), &life::course_education_short()}) {
        EXPECT_EQ(c->at(life::kIndex07), "07");
        EXPECT_EQ(c->at(life::kIndex08), "08");
        EXPECT_EQ(c->at(47), "42");
        EXPECT_EQ(c->back(), "last");
    }
    EXPECT_EQ(life::course_start().size(), 51u);
    EXPECT_EQ(life::course_education_long().size(), 53u);
    EXPECT_EQ(life::course_employment().size(), 51u);
    EXPECT_EQ(life::salary(life::course_education_long()), 15);
    EXPECT_EQ(life::salary(life::course_employment()), 5);
    EXPECT_EQ(life::square_ids().size(), 59u);
}

TEST(LifeRules, RoulettesBanknotesWinnerAndFraud) {
    // Each lottery sector is 60 degrees wide and owns its lower line: 30 is already 6, 29 still 1.
    // Sector 1 wraps through zero, from 330 to just under 30, and the numbers fall as the angle
    // grows: 90 gives 5, 150 gives 4, 210 gives 3.
    const std::vector<std::pair<float, int>> lotto = {{330, 1}, {329, 2}, {30, 6},  {29, 1},
                                                      {0, 1},   {90, 5},  {150, 4}, {210, 3}};
    for (auto [angle, n] : lotto)
        EXPECT_EQ(life::lotto_number(angle), n) << angle;
    // The line at 180 belongs to the education side, so employment ends just below it.
    EXPECT_TRUE(life::chooses_employment(179));
    EXPECT_FALSE(life::chooses_employment(180));
    // Notes stand for tens, rounded up: 9 and 10 need one note, 11 needs two. An empty purse or a
    // debt has none, never a negative count.
    const std::vector<std::pair<int, int>> notes = {{9, 1}, {10, 1}, {11, 2}, {0, 0}, {-5, 0}};
    for (auto [m, n] : notes)
        EXPECT_EQ(life::banknotes(m), n) << m;
    // On a tie the lower seat wins: seats 1 and 2 both hold 70, and the answer is 1.
    EXPECT_EQ(life::richest({40, 70, 70}), 1);
    // The result is a signed change to the purse, half of it rounded toward zero: 45 gives -22. A
    // debt shrinks by the same rule, so -30 gives +15.
    EXPECT_EQ(life::fraud_loss(45), -22);
    EXPECT_EQ(life::fraud_loss(-30), 15);
}

// Each language gets a fresh game, so TearDown is called by hand inside the loop. GoogleTest calls
// it once more when the test ends, so it has to bear a second call with nothing started in
// between. Other looping tests here rely on the same.
TEST_F(LifeTest, EverySquareShowsItsAmountInEveryLanguage) {
    for (const char* lang : {"English", "Korean", "Japanese"}) {
        SCOPED_TRACE(lang);
        start(2, 1, lang);
        for (const auto& p : game().l_pans)
            EXPECT_EQ(p.amount, std::to_string(life::square_amount(p.object->name())))
                << p.object->name();
        // The loop above would pass on an empty list; the count, the same as that of square_ids(),
        // rules that out.
        EXPECT_EQ(game().l_pans.size(), 59u);
        TearDown();
    }
}

// Purses start at 50 and square "03" takes 5, which leaves 45. The purse is read after next_turn,
// when the landing has been answered and the turn has passed on.
TEST_F(LifeTest, AThrowWalksLandsPaysAndPassesTheTurn) {
    start(2);
    ASSERT_EQ(game().turn, 0);
    throw_die(3);
    EXPECT_EQ(square_of(0), "03");
    answer();
    next_turn();
    EXPECT_EQ(money(0), 45);
    EXPECT_EQ(game().turn, 1);
}

// Here the die is left to the physics instead of being forced by throw_die, so the face isn't
// known beforehand. The test checks the range and that the box shows the very number that was
// read.
TEST_F(LifeTest, AThrownDieTumblesOntoTheBoardAndIsRead) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        start(2, seed);
        answer();
        ASSERT_TRUE(until([&] { return game().g_dice.get() != nullptr; }));
        // in_dice stays 0 until the resting die has been read, so a value other than 0 marks the
        // end of the throw.
        ASSERT_TRUE(until([&] { return game().in_dice != 0; }, 600)) << "the die never rested";
        engine::Object* die = game().g_dice.get();
        ASSERT_NE(die, nullptr);
        EXPECT_LT(die->transform().position().y, 98);
        EXPECT_GE(game().in_dice, 1);
        EXPECT_LE(game().in_dice, 6);
        ASSERT_TRUE(until([&] { return box_shown(); }));
        EXPECT_EQ(box_text(), std::to_string(game().in_dice));
        TearDown();
    }
}

// A throw of 6 from "05" would run well past "07", but the branch ends the walk there and the
// remaining steps are lost.
TEST_F(LifeTest, TheWalkStopsAtTheBranchAndTheRouletteChoosesTheCourse) {
    start(2);
    place(0, "05");
    throw_die(6);
    EXPECT_EQ(square_of(0), "07");
    answer();
    ASSERT_TRUE(until([&] { return game().g_rolling->active_self(); }));
    answer();  // the course the arrow chose
    next_turn();
    // The angle at which the arrow came to rest is still in fl_rolling_z after the turn. Working
    // out the expected course from it keeps the test valid whichever way the seed sends the arrow.
    const bool employment = life::chooses_employment(game().fl_rolling_z);
    EXPECT_EQ(game().l_players[0].course,
              employment ? life::course_employment() : life::course_education_long());
    // Employment pays 10 and education costs 5, so the purse holds 60 or 45.
    EXPECT_EQ(money(0), 50 + (employment ? 10 : -5));
}

// Square "07-1-03" sends the piece back to the branch at "07" for another spin. The charge and the
// new course's own amount both count: 50 - 15 + 10 = 45 for employment, 50 - 15 - 5 = 30 for
// education.
TEST_F(LifeTest, ChangingTheCourseChargesItsFifteenAndPaysTheNewCourse) {
    start(2);
    place(0, "07-1-02");
    throw_die(1);
    ASSERT_EQ(square_of(0), "07-1-03");
    answer();
    ASSERT_TRUE(until([&] { return game().g_rolling->active_self(); }));
    EXPECT_EQ(square_of(0), "07");
    answer();  // the course the arrow chose
    next_turn();
    settle_money();
    const bool employment = life::chooses_employment(game().fl_rolling_z);
    EXPECT_EQ(money(0), 50 - 15 + (employment ? 10 : -5));
}

// Of the two steps the first only passes the pay day, yet the salary is still due: 50 + 15 for the
// long education course, then 5 off for landing on "09", which also hands out the insurance card.
// That makes 60.
TEST_F(LifeTest, PassingPayDayPaysTheCoursesSalary) {
    start(2);
    place(0, "07-1-05");
    throw_die(2);
    EXPECT_EQ(square_of(0), "09");
    answer();
    next_turn();
    EXPECT_EQ(money(0), 50 + 15 - 5);
    EXPECT_TRUE(game().f_has_card(0, "insurance"));
}

TEST_F(LifeTest, TheLotteryCardIsBoughtWithYesAndRefusedWithNo) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        start(2);
        place(0, "13");
        throw_die(1);
        ASSERT_EQ(square_of(0), "14");
        // Yes opens the number panel and the turn waits there for a choice; no goes straight on to
        // the next turn. The card costs 20, so the purse ends at 30 or stays at 50.
        answer(yes);
        if (yes) {
            ASSERT_TRUE(until([&] { return game().g_lotto->active_self(); }));
            click("Canvas/g_lotto/4");
        }
        next_turn();
        EXPECT_EQ(money(0), yes ? 30 : 50);
        EXPECT_EQ(game().f_has_card(0, "lotto"), yes);
        if (yes) {
            EXPECT_EQ(game().l_players[0].lotto_number, 4);
        }
        TearDown();
    }
}

// The party pays the host 10 for each of the three players and takes 10 from each, the host
// included. The host ends at 70, a gain of 20, which is just what the other two lose together.
TEST_F(LifeTest, TheBirthdayPartyCollectsFromEveryone) {
    start(3);
    place(0, "39");
    throw_die(1);
    answer();
    next_turn();
    settle_money();
    EXPECT_EQ(money(0), 50 + 30 - 10);
    EXPECT_EQ(money(1), 40);
    EXPECT_EQ(money(2), 40);
}

TEST_F(LifeTest, InsuranceHalvesTheAccident) {
    for (bool insured : {true, false}) {
        SCOPED_TRACE(insured);
        start(2);
        place(0, "17");
        if (insured) {
            // The call names no seat, so it is made while seat 0 is on turn, the seat that lands
            // on the accident. The accident then costs 10 instead of 20.
            game().F_get_card("insurance");
            step(60);
        }
        throw_die(1);
        ASSERT_EQ(square_of(0), "18");
        answer();
        next_turn();
        EXPECT_EQ(money(0), insured ? 40 : 30);
        TearDown();
    }
}

// Seat 0 moves one square on each of its turns to bring play back to seat 1. Seat 1 lands on "27"
// in its first turn and should find the rest message in its second.
TEST_F(LifeTest, ARestSquareSkipsTheNextTurn) {
    start(2);
    place(1, "26");
    throw_die(1);
    answer();
    next_turn();
    throw_die(1);
    ASSERT_EQ(square_of(1), "27");
    answer();
    next_turn();
    throw_die(1);
    answer();
    next_turn();
    ASSERT_EQ(game().turn, 1);
    EXPECT_NE(box_text().find("Rest"), std::string::npos) << box_text();
    answer();
    next_turn(1);  // the rest turn ends at once
    EXPECT_EQ(game().turn, 0);
    // An unchanged square shows that the skipped turn moved no piece.
    EXPECT_EQ(square_of(1), "27");
}

TEST_F(LifeTest, TheLotteryDrawStopsTheCardHolder) {
    start(2);
    place(0, "41");
    // Number and card are set directly, without the purchase, so the 20 for the card is not
    // charged and the purse is still 50 before the draw.
    game().l_players[0].lotto_number = 3;
    game().F_get_card("lotto");
    step(60);
    throw_die(5);  // 42 passed with an odd throw: the short road, where the draw stops it
    EXPECT_EQ(square_of(0), "42-2-01");
    answer();
    // The roulette is also hidden before the draw opens it, so its being hidden proves nothing
    // alone; the turn must have passed as well.
    ASSERT_TRUE(until([&] { return !game().g_rolling->active_self() && game().turn == 1; }, 2400));
    const bool won = life::lotto_number(game().fl_rolling_z) == 3;
    settle_money();
    // A draw of 3, such as an angle of 210, pays 100. Another number leaves the purse as it was.
    EXPECT_EQ(money(0), won ? 150 : 50);
}

/// Plays on, every throw forced to six, until the end message.
void play_to_the_end(LifeTest& t) {
    // The bound keeps a stuck game from looping for ever; the caller then fails on its own check
    // of end.
    for (int i = 0; i < 400 && !t.game().end; ++i) {
        if (t.game().g_lotto->active_self()) {
            t.click("Canvas/g_lotto/1");
        } else if (t.box_text().find("touch") != std::string::npos) {
            // The throw prompt is recognised by the word "touch" in its text, so this helper needs
            // a game in a language whose prompt contains it.
            t.throw_die(6);
        } else {
            // No lottery card; every other box has its one button.
            engine::Object* no = t.scene().find("Canvas/g_info/g_info_bu_no");
            // Where a no button is showing, the answer is no, which refuses the lottery card.
            // Otherwise the single button is pressed as a yes.
            t.answer(!(no && no->active_in_hierarchy()));
        }
        if (::testing::Test::HasFatalFailure()) return;
        t.until([&] { return t.box_shown() || t.game().g_lotto->active_self(); });
    }
}

TEST_F(LifeTest, WholeGamesEndWithTheRichestPlayer) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players, static_cast<std::uint64_t>(players));
        play_to_the_end(*this);
        // A fatal assertion inside the helper returns from the helper alone, so the test has to
        // look for it and stop here itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game().end);
        std::vector<int> purse;
        for (const auto& p : game().l_players) {
            EXPECT_EQ(p.finished, "1");
            purse.push_back(p.money);
        }
        const int winner = life::richest(purse);
        // The message counts seats from 1: winner 0 is looked for as "1 ", with the space after
        // the number.
        EXPECT_NE(box_text().find(std::to_string(winner + 1) + " "), std::string::npos)
            << box_text();
        // With the button hidden, the final message can't be answered and no further turn can be
        // started from it.
        EXPECT_FALSE(scene().find("Canvas")->find_child("g_info/g_info_bu_yes")->active_self());
        TearDown();
    }
}

// The jump is taken only for a square on the piece's present course. "99" and a square of a course
// not yet chosen leave the piece where it was, while "12" moves it at once.
TEST_F(LifeTest, DeveloperKeysWaitForATurnAndTheCourse) {
    start(2);
    game().F_press_test("99");
    EXPECT_EQ(square_of(0), "0");
    game().F_press_test("07-2-03");  // not on the course at the start
    EXPECT_EQ(square_of(0), "0");
    game().F_press_test("12");
    EXPECT_EQ(square_of(0), "12");
}

TEST_F(LifeTest, EverySoundAndEffectItPlaysExists) {
    start(2);
    auto& res = device().resources();
    // The names are listed by hand, so a sound or effect the game starts to play later is covered
    // only once it is added here.
    for (const char* s :
         {"s_start_0", "btn_down_page", "fx_move", "dice0", "money_gain", "s_breath",
          "s_wow_2_short", "s_wow_suprise_0", "s_no_0", "s_applau_0", "music_win1"})
        EXPECT_TRUE(res.exists(std::string("wav/") + s)) << s;
    for (const char* e : {"p_money", "p_flower", "p_skel", "p_particle"})
        EXPECT_TRUE(res.exists(std::string("particle/") + e)) << e;
}

// Over thousands of seeded throws each face of the thrown die comes up about as often: the
// turn's own throw from the camera onto the board, settled in physics alone and read as the
// turn reads it. Slow: run it by name with --gtest_also_run_disabled_tests.
TEST_F(LifeTest, DISABLED_EachFaceOfTheThrownDieComesUpAlike) {
    const int throws = testing_support::throw_count(6000);
    testing_support::FaceCounts faces{};
    testing_support::ThrowTimes times;
    start(2, 7);
    answer();
    ASSERT_TRUE(until([&] { return game().g_dice.get() != nullptr; }));
    for (int k = 0; k < throws; ++k) {
        engine::Object* die = game().g_dice.get();
        ASSERT_TRUE(die);
        // The die is settled and read outside the turn, which therefore gets no reading of its own
        // and keeps waiting while throw after throw is made.
        ++faces[static_cast<std::size_t>(
            testing_support::settle_and_read_die(scene(), *die, &times))];
        // The die just read is destroyed before the next throw, so no old die is there for the new
        // one to strike. For the same reason the loop fetches g_dice anew each time.
        scene().destroy(*die);
        step();
        // The turn stays waiting for its reading; the next throw is made as the turn makes it.
        game().start_routine(game().f_dice_roll(10));
        step();
    }
    times.print("the life game");
    testing_support::expect_faces_alike(faces);
}

/// A widget's rectangle on the screen.
struct Box {
    glm::vec2 min, max;
    bool overlaps(const Box& o) const {
        // The comparisons are strict, so rectangles that merely share an edge don't overlap: one
        // ending at x = 100 is clear of one starting at 100.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};
Box box_of(const engine::Object& o) {
    const auto c = o.get_component<engine::ui::RectTransform>()->screen_corners();
    // Both bounds start from a real corner and grow to take in the others, so the order of the
    // corners doesn't matter, and a turned widget gets the upright rectangle around it.
    Box b{c[0], c[0]};
    for (glm::vec2 p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}
// The object must exist and carry an Image; a null pointer is not caught here.
float alpha_of(engine::Object* o) {
    return o->get_component<engine::ui::Image>()->color.w;
}

TEST_F(LifeTest, EachPieceWearsItsSeatsColourOnTheBoardAndInItsPanel) {
    start(4);
    std::vector<glm::vec4> seen;
    for (int seat = 0; seat < 4; ++seat) {
        const auto& p = game().l_players.at(static_cast<std::size_t>(seat));
        const glm::vec4 piece =
            p.mal->find_child("body")->get_component<engine::MeshRenderer>()->material().color;
        for (const char* part : {"im_band", "im_mal"})
            EXPECT_EQ(p.panel->find_child(part)->get_component<engine::ui::Image>()->color, piece)
                << seat << " " << part;
        // Each colour is compared with those of all earlier seats, so for four seats all six pairs
        // are covered.
        for (const glm::vec4& other : seen)
            EXPECT_NE(piece, other) << "seat " << seat << " looks like another";
        seen.push_back(piece);
    }
}

TEST_F(LifeTest, SeatPanelsNameTheSeatInTheLanguage) {
    for (const char* lang : {"Korean", "English", "Japanese"}) {
        start(3, 1, lang);
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(game()
                          .l_players[static_cast<std::size_t>(seat)]
                          .panel->find_child("title")
                          ->get_component<engine::ui::Text>()
                          ->text,
                      std::to_string(seat + 1) + " " + shell::text_for("PLAYER", lang))
                << lang;
        TearDown();
    }
}

TEST_F(LifeTest, ThePanelOnTurnAloneIsFramedSteadily) {
    start(3);
    // Four turns among three players bring the frame back round to the first seat. The three
    // samples, 13 frames apart, would catch a frame that blinks or fades instead of standing
    // still.
    for (int t = 0; t < 4; ++t) {
        const int seat = game().turn;
        for (int sample = 0; sample < 3; ++sample) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(alpha_of(game().l_players[static_cast<std::size_t>(k)].panel->find_child(
                              "im_turn")),
                          k == seat ? 1.0f : 0.0f)
                    << "turn of " << seat << ", panel " << k << ", sample " << sample;
            step(13);
        }
        throw_die(1);
        answer();
        // The seat was noted before the throw, because the turn may have moved on by the time this
        // call is made.
        next_turn(seat);
    }
}

TEST_F(LifeTest, TheEndNamesTheWinnerAndShowsTheWayBack) {
    start(2);
    for (auto& p : game().l_players)
        p.finished = "1";
    // With everyone already marked as finished, the end of this turn ends the game. 500 puts seat
    // 1 far ahead of whatever the one throw does to seat 0, so the message must name "2 PLAYER".
    game().l_players[1].money = 500;
    throw_die(1);
    answer();
    ASSERT_TRUE(until([&] { return game().end; }));
    step(10);
    EXPECT_NE(box_text().find("2 PLAYER"), std::string::npos) << box_text();
    engine::Object* back = scene().find("Canvas_back/g_returnmenu/bu_returnmenu");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->active_in_hierarchy());
}

TEST(LifeRules, TheRouletteNeverRestsOnALineAndReachesEverySector) {
    std::set<int> numbers, courses;
    // Both ends of the range are tried, so r = 1 must still give an angle below 360.
    for (int i = 0; i <= 1000; ++i) {
        const float r = static_cast<float>(i) / 1000;
        for (bool lottery : {false, true}) {
            const float a = life::roulette_angle(r, lottery);
            ASSERT_GE(a, 0);
            ASSERT_LT(a, 360);
            // The lines of the lottery lie at 30 and every 60 degrees after it, those of the
            // courses at 0 and 180.
            const float start = lottery ? 30.0f : 0.0f, width = lottery ? 60.0f : 180.0f;
            // Adding 360 keeps the value from going negative before fmod. A lottery angle of 10
            // gives 340, which is 40 into its sector and 20 from the next line, so its clearance
            // is 20.
            const float into = std::fmod(a - start + 360.0f, width);
            EXPECT_GE(std::min(into, width - into), life::kLineClearance - 0.01f) << a;
            if (lottery)
                numbers.insert(life::lotto_number(a));
            else
                courses.insert(life::chooses_employment(a));
        }
    }
    // Keeping clear of the lines must not cost a sector: all six numbers and both courses have to
    // come up.
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(courses.size(), 2u);
}

TEST_F(LifeTest, TheRouletteAndTheLotteryPanelReadWholeClearOfThePanels) {
    const auto capture = [this](const std::string& name) {
        testing_support::capture(device(), name);
    };
    engine::Log log;
    auto font = engine::Font::open(log);
    ASSERT_TRUE(font) << "install fonts-noto-cjk";
    // The text is measured on one line of reasoning only: its size in the widget's own font size
    // must not exceed the widget's rectangle in width or height.
    auto fits = [&](engine::Object* o, const std::string& text) {
        const auto& t = *o->get_component<engine::ui::Text>();
        const glm::vec2 room = o->get_component<engine::ui::RectTransform>()->size();
        const glm::vec2 need = engine::measure_text(*font, text, t.font_size);
        EXPECT_LE(need.x, room.x) << text;
        EXPECT_LE(need.y, room.y) << text;
    };
    for (const char* lang : {"Korean", "English", "Japanese"}) {
        SCOPED_TRACE(lang);
        // Drawn in the language of the longest labels, to be looked at.
        offscreen_ = std::string(lang) == "Japanese";
        start(2, 1, lang);
        engine::Object* disc = scene().find("Canvas")->find_child("g_rolling");
        engine::Object* lotto = scene().find("Canvas")->find_child("g_lotto");
        // The Korean labels are the keys text_for looks up, and their order must match the
        // numbering of g_rolling_option0 and g_rolling_option1.
        const std::string keys[2] = {"취업코스", "진학코스"};
        for (int k = 0; k < 2; ++k) {
            engine::Object* label = disc->find_child("g_rolling_option" + std::to_string(k));
            fits(label, shell::text_for(keys[k], lang));
            EXPECT_FALSE(box_of(*label).overlaps(box_of(*disc))) << "under the arrow's sweep";
        }
        engine::Object* title = lotto->find_child("te_title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->get_component<engine::ui::Text>()->text,
                  shell::text_for("복권 번호를 고르세요", lang));
        fits(title, shell::text_for("복권 번호를 고르세요", lang));
        for (int seat = 0; seat < 2; ++seat) {
            const Box panel = box_of(*game().l_players[static_cast<std::size_t>(seat)].panel);
            EXPECT_FALSE(box_of(*disc).overlaps(panel)) << "the disc runs under panel " << seat;
            EXPECT_FALSE(box_of(*lotto).overlaps(panel)) << seat;
        }
        // The chat button of network and computer games.
        engine::Object* chat = game().cn->object().find_child("bu_chat");
        ASSERT_TRUE(chat);
        for (int seat = 0; seat < 2; ++seat)
            EXPECT_FALSE(box_of(*chat).overlaps(
                box_of(*game().l_players[static_cast<std::size_t>(seat)].panel)))
                << "the chat button covers panel " << seat;
        // The Japanese game is left running for the pictures below, so that language has to stay
        // last in the list; after it, another start would meet a game not yet torn down.
        if (!offscreen_) TearDown();
    }
    // As players meet them: the course roulette at rest, then the lottery numbers.
    {
        place(0, "05");
        throw_die(6);
        answer();
        ASSERT_TRUE(until([&] { return game().g_rolling->active_self(); }));
        // The box comes up once the arrow has come to rest, so the picture shows a settled
        // roulette.
        ASSERT_TRUE(until([&] { return box_shown(); }));
        capture("life_roulette_Japanese");
        answer();
        next_turn();
        // The turn has passed to seat 1, so that seat's piece is the one put a step before the
        // lottery square.
        place(1, "13");
        throw_die(1);
        answer(true);
        ASSERT_TRUE(until([&] { return game().g_lotto->active_self(); }));
        step(30);
        capture("life_lottery_Japanese");
    }
}

}  // namespace
}  // namespace life_testing
