// The number puzzle on the app's own headless device: the choice panel with its mix count,
// the faces and sample pictures, the mixing, the solved test and the race to the winner.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/number_puzzle/c_game_17_puzzle.hpp"
#include "tests/games/sliding_tiles/tiles_testing.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace {

using games::number_puzzle::c_game_17_puzzle;
using tiles_testing::tile_on;
using Cell = glm::ivec2;

// Drives the puzzle through its real buttons and taps and reads the outcome from the scene. The
// helpers look objects up again at each call, because opening the scene anew replaces those found
// earlier.
class NumberPuzzleTest : public testing_support::GameSceneTest {
  protected:
    void start(int players, std::uint64_t seed = 1) { open_game("17", players, seed); }
    c_game_17_puzzle& game() {
        return *scene().find("Main Camera")->get_component<c_game_17_puzzle>();
    }
    // Checked access: a seat that is not in the game throws instead of reading past the panels.
    c_game_17_puzzle::playerclass& panel(int seat) {
        return game().players.at(static_cast<std::size_t>(seat));
    }
    engine::Object* choice(const std::string& name) {
        return scene().find("Canvas/g_image/" + name);
    }
    // The click goes through the device to the uncovered button, so a button hidden under
    // something else would not pass. A few frames then let its effect show.
    void press(const std::string& button) {
        testing_support::click_uncovered(device(), choice(button));
        step(3);
    }
    std::string count_label() {
        return choice("g_image_shuffle_number")->get_component<engine::ui::Text>()->text;
    }
    /// Sets the mix count from 40 with the buttons.
    void choose_count(int count) {
        // Steps of ten are taken only while they cannot overshoot, then single steps finish. From
        // 40 to 2 that is three tens down to 10 and eight ones. The target must be at least 1: the
        // count does not go lower, so the second loop would not end for 0.
        while (game().in_shuffle - count >= 10)
            press("bu_shuffle-10");
        while (game().in_shuffle > count)
            press("bu_shuffle-1");
        while (game().in_shuffle < count)
            press("bu_shuffle+1");
    }
    /// Starts and steps through the intro and the mixing until taps are taken.
    void start_and_mix() {
        // The count must be chosen before this, because the start button closes the choice panel
        // and hands the count to the panels.
        press("bu_start");
        ASSERT_TRUE(tiles_testing::step_until(device(), [&] { return game().bo_touchable; }));
    }
    // A slide runs over several frames and its result is judged from where the tiles come to rest.
    // The two extra frames let the puzzle react to the finished slide before a test looks for a
    // winner.
    void settle() {
        ASSERT_TRUE(tiles_testing::step_until(device(),
                                              [&] { return !tiles_testing::any_moving(game()); }));
        step(2);
    }
    bool won(int seat) { return panel(seat).g_effect->active_self(); }
    bool home(int seat) {
        auto& p = panel(seat);
        // Tiles run from left to right and from the top row down, while y counts upwards. Tile 0
        // belongs on (0, 3), tile 5 on (1, 2) and tile 15 on (3, 0). The object itself is
        // compared, so a different tile on the right cell does not count.
        for (int j = 0; j < 16; ++j)
            if (tile_on(p, {j % 4, 3 - j / 4}) != p.t_cubixes[static_cast<std::size_t>(j)].get())
                return false;
        return true;
    }
    /// Which tile stands on each cell.
    std::vector<engine::Object*> arrangement(int seat) {
        // Covers 5 by 5 cells although the tiles fill 4 by 4, because a slide can push tiles into
        // the extra column or row. Cells without a tile give null, so equal lists mean that the
        // tiles and the hole are where they were.
        std::vector<engine::Object*> out;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b)
                out.push_back(tile_on(panel(seat), {a, b}));
        return out;
    }
    std::string material_of(engine::Object* o) {
        return o->get_component<engine::MeshRenderer>()->material().name;
    }
};

TEST_F(NumberPuzzleTest, TheMixCountNeverDropsBelowOneAndIsOfferedAgain) {
    struct Case {
        int stored;
        std::vector<const char*> presses;
        int count;
    };
    // Starting from the offered 40, ten more and one more make 51. Taking ten from 7 stops at 1
    // instead of -3, and of seven single steps down from 7 the last one has no effect.
    const std::vector<Case> cases = {
        {0, {}, 40},
        {0, {"bu_shuffle+10", "bu_shuffle+1"}, 51},
        {7, {"bu_shuffle-10"}, 1},
        {7,
         {"bu_shuffle-1", "bu_shuffle-1", "bu_shuffle-1", "bu_shuffle-1", "bu_shuffle-1",
          "bu_shuffle-1", "bu_shuffle-1"},
         1},
        {2, {"bu_shuffle-1", "bu_shuffle+1"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The settings belong to the device, so a device is started first. The scene is then
        // opened a second time, since the count is read when the scene opens.
        start(2);
        device().settings().set_int("game_17_in_shuffle", c.stored);
        device().open_scene("17");
        step();
        // A count never stored reads as 40 and is stored so.
        const int offered = c.stored == 0 ? 40 : c.stored;
        EXPECT_EQ(count_label(), std::to_string(offered));
        EXPECT_EQ(device().settings().get_int("game_17_in_shuffle"), offered);
        for (const char* b : c.presses)
            press(b);
        EXPECT_EQ(count_label(), std::to_string(c.count));
        press("bu_start");
        EXPECT_EQ(device().settings().get_int("game_17_in_shuffle"), c.count);
        // The panels are looked at a few frames after the start, before mixing has used up any of
        // the count.
        for (auto& p : game().players)
            EXPECT_EQ(p.in_shuffle, c.count);
        // A fresh scene shows that the offered count comes from the stored setting and not from a
        // value left in the old scene.
        device().open_scene("17");
        step();
        EXPECT_EQ(count_label(), std::to_string(c.count));
    }
}

TEST_F(NumberPuzzleTest, TheChosenFaceGoesOnTheTilesAndTheSamplePictures) {
    struct Case {
        int players;
        int face;  // -1: no choice (numbers)
        const char* group;
        const char* first;
        const char* second;
    };
    // Three players use the same group of panels as four, so the group's name does not simply
    // follow the player count. The two panels named in each row exist in both of its layouts.
    for (const Case& c : std::vector<Case>{{2, 1, "g_2", "20", "21"},
                                           {4, 3, "g_4", "40", "41"},
                                           {3, 4, "g_4", "40", "41"},
                                           {2, -1, "g_2", "20", "21"},
                                           {4, 5, "g_4", "40", "41"}}) {
        SCOPED_TRACE(testing::Message() << c.players << " players, face " << c.face);
        start(c.players);
        // Without a choice no button is pressed, and the start must work all the same. It then
        // uses face 5, the numbers, just as if that had been picked.
        if (c.face >= 0) {
            press("bu_image" + std::to_string(c.face));
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(game().Im_images[static_cast<std::size_t>(i)]->color,
                          i == c.face ? glm::vec4(1) : glm::vec4(0.5f, 0.5f, 0.5f, 1));
            EXPECT_EQ(choice("bu_start")->get_component<engine::ui::Image>()->color, glm::vec4(1));
        }
        press("bu_start");
        step(2);
        const int face = c.face < 0 ? 5 : c.face;
        const std::string material = "m_image" + std::to_string(face);
        for (auto& p : game().players)
            for (auto& t : p.t_cubixes)
                EXPECT_EQ(material_of(t.get()), material);
        engine::Object* group = game().g_pan->find_child(c.group);
        for (const char* panel_name : {c.first, c.second}) {
            engine::Object* sample = group->find_child(std::string(panel_name) + "_sample");
            // The sample shows the finished picture to copy. Numbers already tell where each tile
            // belongs, so for face 5 the object is missing altogether and not just hidden.
            if (face == 5) {
                EXPECT_EQ(sample, nullptr) << "numbers need no sample picture";
            } else {
                ASSERT_NE(sample, nullptr);
                EXPECT_EQ(material_of(sample), material);
            }
        }
        // The choice panel's objects are gone once play starts, so a second start cannot be
        // pressed.
        EXPECT_FALSE(choice("bu_start"));
    }
}

TEST_F(NumberPuzzleTest, EveryPanelIsMixedByTheCountInMovesOfItsOwn) {
    start(4, 5);
    choose_count(20);
    start_and_mix();
    // Each panel's arrangement goes in as one list, and a set drops equal ones. Four entries at
    // the end therefore mean that no two panels match.
    std::set<std::vector<int>> seen;
    for (int seat = 0; seat < 4; ++seat) {
        // A panel's count goes down as it is mixed, so 0 means that the whole amount was used.
        EXPECT_EQ(panel(seat).in_shuffle, 0);
        EXPECT_FALSE(panel(seat).bo_shuffle);
        EXPECT_FALSE(won(seat));
        // Which tile index stands on each cell (-1 for none).
        std::vector<int> where;
        // The tile's number follows the first four characters of its name. Numbers make panels
        // comparable, which object pointers could not do, as each panel has tiles of its own.
        for (auto* t : arrangement(seat))
            where.push_back(t ? std::stoi(t->name().substr(4)) : -1);
        seen.insert(where);
    }
    EXPECT_EQ(seen.size(), 4u) << "each panel mixes with moves of its own";
    EXPECT_EQ(game().cubix_speed, 1000);
}

TEST_F(NumberPuzzleTest, APanelMixedBackHomeDoesNotWinUntilPlay) {
    // Two mixing moves undo each other now and then; find a start where a panel ends home.
    int found = -1;
    // A count of 2 gives the second move a chance to take back the first. With four panels a start
    // and up to 40 seeds one is expected to end home, and the check after the loop fails if none
    // does.
    for (std::uint64_t seed = 1; seed <= 40 && found < 0; ++seed) {
        start(4, seed);
        choose_count(2);
        start_and_mix();
        for (int seat = 0; seat < 4 && found < 0; ++seat)
            if (home(seat)) found = seat;
    }
    ASSERT_GE(found, 0) << "no start left a panel home";
    // All tiles are home on one panel at this point, so the solved test must be held back during
    // mixing. Otherwise the game would be over before anyone could tap.
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(won(seat));
    EXPECT_TRUE(game().bo_touchable);
    // In play a slide and its undo bring it home again, and now that wins.
    tiles_testing::tap_cell(device(), panel(found), {3, 0});
    step();
    settle();
    // The slide has taken the bottom row one cell to the right, so the panel is not home at this
    // moment. The win that follows comes from the return and not from a late look at the mixed
    // state.
    EXPECT_FALSE(won(found));
    tiles_testing::tap_cell(device(), panel(found), {4, 0});
    step();
    settle();
    EXPECT_TRUE(won(found));
}

TEST_F(NumberPuzzleTest, TheFirstPanelBackHomeWins) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players, static_cast<std::uint64_t>(players));
        choose_count(1);
        start_and_mix();
        // One move from the start slid the bottom row right: the tile in (4, 0) takes it back.
        const int winner = players - 1;
        for (int seat = 0; seat < players; ++seat)
            EXPECT_FALSE(home(seat));
        tiles_testing::tap_cell(device(), panel(winner), {4, 0});
        step();
        settle();
        ASSERT_TRUE(home(winner));
        EXPECT_TRUE(won(winner));
        EXPECT_FALSE(game().bo_touchable);
        for (int seat = 0; seat < winner; ++seat)
            EXPECT_FALSE(won(seat));
        // Later slides do not count.
        const auto before = arrangement(0);
        tiles_testing::tap_cell(device(), panel(0), {4, 0});
        step();
        settle();
        EXPECT_EQ(arrangement(0), before);
        testing_support::click_uncovered(device(),
                                         scene().find("Canvas_back/g_returnmenu/bu_returnmenu"));
        step(3);
        EXPECT_EQ(scene().name(), "main");
    }
}

// The solved test must compare tiles and not just filled cells. Two tiles are swapped by hand,
// because sliding alone would need many moves to bring about such a state.
TEST_F(NumberPuzzleTest, ATileCountsHomeOnlyAsItself) {
    start(2);
    choose_count(1);
    start_and_mix();
    // Tiles 0 and 1 (the top row, which the one mixing move left alone) change places.
    auto& p = panel(1);
    engine::Transform& a = p.t_cubixes[0]->transform();
    engine::Transform& b = p.t_cubixes[1]->transform();
    // The position is copied before the first tile moves. Reading it afterwards would give both
    // tiles the same cell.
    const glm::vec3 at = a.position();
    a.set_position(b.position());
    b.set_position(at);
    // This takes back the one mixing move, so the bottom row is home and the swapped pair is all
    // that stands between the panel and a win.
    tiles_testing::tap_cell(device(), p, {4, 0});
    step();
    settle();
    EXPECT_FALSE(won(1)) << "every home holds a tile, but two of them hold the other one";
}

TEST_F(NumberPuzzleTest, MixingEndsWhenNoTileStandsInLineWithTheHole) {
    start(2);
    // A panel whose first playing cell is the corner (4, 4): its row and column hold no tile.
    auto& p = panel(0);
    // The tags are changed before the start button is pressed, since the mixing looks for the hole
    // by them. Tiles stand in columns 0 to 3 and rows 0 to 3, so nothing lines up with (4, 4).
    p.t_pos[4][0]->set_tag("0");
    p.t_pos[4][4]->set_tag("Untagged");
    press("bu_start");
    // Taps must open even though one panel can make no move. A mixing that waited for this panel's
    // count to reach 0 would hold up the whole table.
    ASSERT_TRUE(tiles_testing::step_until(device(), [&] { return game().bo_touchable; }));
    EXPECT_TRUE(home(0)) << "nothing could slide";
    // The unused count shows that the panel's mixing was broken off and did not run down without
    // moving a tile.
    EXPECT_GT(p.in_shuffle, 0);
    EXPECT_FALSE(home(1)) << "the other panel mixed as usual";
    EXPECT_TRUE(device().log().contains("no tile stands in line with the hole"));
}

}  // namespace
