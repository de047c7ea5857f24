// Quick five-in-a-row on the app's own headless device, played through clicks on the cubes
// and the push markers after the opening.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/quick_five/c_game_10_quick.hpp"
#include "shell/back/c_ui_back.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace {

using games::quick_five::c_game_10_block;
using games::quick_five::c_game_10_quick;
using Cell = std::pair<int, int>;
/// Side tags by cell; the cells left out are blank.
using Board = std::map<Cell, std::string>;
/// A turn: the cube taken and the marker it is pushed in from.
struct Move {
    // Cells run from -2 to 2 in x and z, with (0, 0) in the centre.
    Cell cube;
    // A marker is named after a position one step outside the board, so one of its coordinates is
    // 3 or -3: "0,3" lies beyond the z = 2 end of column 0.
    std::string marker;
};

// highlighted() compares this with ==, so a channel that differs by one rounding step counts as
// not highlighted.
const glm::vec4 kWinColour{131 / 255.0f, 1, 243 / 255.0f, 1};

// A test may call start() several times to go through its cases. Each call replaces the device and
// its scene, so object pointers and game references taken before it must not be used afterwards.
class QuickFiveTest : public ::testing::Test {
  protected:
    // The settings are written before any scene opens, because the tests read the player count and
    // the English texts back from the opened game. All devices of one test share the data
    // directory, so both values are set again each time.
    void make_device(int players) {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        device_ = app::make_device(o, app::game_catalog());
        device_->settings().set_string("lang", "English");
        device_->settings().set_int("player", players);
    }
    /// Opens scene "10" and waits for the opening to end.
    void start(int players = 2) {
        make_device(players);
        device_->open_scene("10");
        wait_for_play();
    }
    // Runs at most 300 frames, so an opening that hangs fails here instead of looping for ever. It
    // returns void because the ASSERT macros need that.
    void wait_for_play() {
        for (int i = 0; i < 300 && game().phase == "start"; ++i)
            step();
        ASSERT_EQ(game().phase, "select_block");
    }
    void TearDown() override { device_.reset(); }

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) { device_->run_frames(n); }
    // Looked up afresh on each call, since the component belongs to the current scene. It is
    // dereferenced unchecked, so scene "10" must be open.
    c_game_10_quick& game() { return *scene().find("Canvas")->get_component<c_game_10_quick>(); }

    // Finds a cube by its current name, which changes when a push moves it. To follow one cube
    // through a push, keep the pointer; to ask what stands on a cell now, call this again.
    engine::Object* cube(Cell c) {
        return scene().find("g_block")->find_child(std::to_string(c.first) + "," +
                                                   std::to_string(c.second));
    }
    engine::Object* marker(const std::string& name) {
        return scene().find("g_edge")->find_child(name);
    }
    // Turns a world position into a screen point through the main camera, so the click depends on
    // where the camera is at that moment. The three frames afterwards let the game react before
    // the caller checks anything.
    void click_world(glm::vec3 at) {
        auto* cam = engine::Camera::main(scene());
        device().input().click(glm::vec2(cam->world_to_screen_point(at, device().screen_size())));
        step(3);
    }
    // The aim is 45 units above the cube's origin; neighbouring cells are 100 units apart.
    void tap_cube(Cell c) { click_world(cube(c)->transform().position() + glm::vec3(0, 45, 0)); }
    void tap_marker(const std::string& name) {
        click_world(marker(name)->transform().position() + glm::vec3(0, -30, 0));
    }
    /// Takes a cube, pushes it in from a marker and waits for the slide to end.
    void play(const Move& m) {
        // The cube must be one the current player may take. The check before the marker tap
        // separates a refused cube from a refused push, and it has to come before the slide, after
        // which the same name belongs to another cube.
        tap_cube(m.cube);
        ASSERT_EQ(game().g_select.get(), cube(m.cube)) << "the cube is not taken";
        tap_marker(m.marker);
        ASSERT_EQ(game().phase, "move_block");
        finish_slide();
    }
    // A slide may lead to the next turn or to the end of the game, so the check is just that
    // "move_block" is over, within 120 frames.
    void finish_slide() {
        for (int i = 0; i < 120 && game().phase == "move_block"; ++i)
            step();
        ASSERT_NE(game().phase, "move_block");
    }
    /// Sets side tags on the board, as if earlier pushes had left them.
    void lay(const Board& b) {
        // Cells left out of the map keep the tag they have, so the result equals the map just on a
        // fresh board.
        for (auto& [c, tag] : b)
            cube(c)->set_tag(tag);
    }
    Board board() {
        Board b;
        // A cell with no cube is skipped like a blank one, so a lost cube does not show here;
        // expect_cells_match_names() covers that.
        for (int x = -2; x <= 2; ++x)
            for (int z = -2; z <= 2; ++z)
                if (engine::Object* o = cube({x, z}); o && o->tag() != "0") b[{x, z}] = o->tag();
        return b;
    }
    std::set<std::string> shown_markers() {
        std::set<std::string> out;
        for (engine::Object* m : scene().find("g_edge")->children())
            if (m->active_self()) out.insert(m->name());
        return out;
    }
    /// The clip on the one source.
    std::string sound() {
        // Reads the clip set on the source, whether or not it is still playing, and gives an empty
        // name if there is none.
        auto* source = scene().find("as0")->get_component<engine::AudioSource>();
        return source->clip ? source->clip->name : "";
    }
    std::string info() {
        return scene().find("info_text")->get_component<engine::ui::Text>()->text;
    }
    std::set<Cell> highlighted() {
        std::set<Cell> out;
        for (int x = -2; x <= 2; ++x)
            for (int z = -2; z <= 2; ++z) {
                // The colour is read from the "mesh" child, and the cell from the cube's name at
                // the time of the call, so after a push these are the new cells.
                auto* r = cube({x, z})->find_child("mesh")->get_component<engine::MeshRenderer>();
                if (r->material().color == kWinColour) out.insert({x, z});
            }
        return out;
    }
    /// Every cube is named after the cell it stands on and drawn there.
    void expect_cells_match_names() {
        // A set drops duplicates, so 25 names mean that no two of the 25 cubes claim the same
        // cell.
        std::set<std::string> names;
        for (engine::Object* c : scene().find("g_block")->children()) {
            names.insert(c->name());
            // The second number of the name is the cell's z, although it comes back as y: "2,-1"
            // must stand at (200, 0, -100).
            const glm::ivec2 at = c_game_10_quick::F_xy(c->name());
            EXPECT_EQ(c->transform().position(), glm::vec3(100 * at.x, 0, 100 * at.y)) << c->name();
            // The mesh has an offset of its own, so a cube standing on the right cell could still
            // be drawn beside it; a zero offset rules that out.
            EXPECT_EQ(c->find_child("mesh")->transform().local_position(), glm::vec3(0))
                << c->name();
        }
        EXPECT_EQ(names.size(), 25u) << "two cubes share a name";
    }

    // Declared before device_ so that it is destroyed after it: the directory must outlast the
    // device that uses it.
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

// The game puts the number of the player on turn directly before this text, so the tests expect
// "1" + kPrompt. The match is exact and relies on the language set in make_device().
const std::string kPrompt = "Player, choose an outer block, then where to push it in";
const std::string kTeam =
    " A block of your team may only be taken by the player its dot points at.";

// Checks both ends of the opening: nothing is offered while the camera moves, and the first turn
// is complete once it stops.
TEST_F(QuickFiveTest, TheOpeningLeadsToTheFirstTurnForTwoOrFour) {
    struct Case {
        int stored, entry;
    };
    // Just 2 and 4 are taken as stored; values below, between and above them (0, 1, 3, 5) give a
    // game for two.
    for (Case c : {Case{2, 2}, Case{4, 4}, Case{3, 2}, Case{0, 2}, Case{1, 2}, Case{5, 2}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        make_device(c.stored);
        device().open_scene("10");
        step(60);
        EXPECT_EQ(game().phase, "start") << "the camera is still on its way";
        EXPECT_EQ(info(), "");
        wait_for_play();
        EXPECT_EQ(game().entry, c.entry);
        EXPECT_EQ(game().turn, 0);
        // turn counts from 0 but the text counts from 1, so turn 0 is shown as "1". The sentence
        // about teams belongs to games of four.
        EXPECT_EQ(info(), "1" + kPrompt + (c.entry == 4 ? kTeam : ""));
        auto* cam = engine::Camera::main(scene());
        // A pitch of 90 degrees looks straight down on the board.
        EXPECT_NEAR(cam->transform().euler_angles().x, 90, 0.01f);
        EXPECT_TRUE(game().g_players[0]->active_self());
        EXPECT_FALSE(game().g_players[1]->active_self());
        EXPECT_EQ(shown_markers(), std::set<std::string>{});
    }
}

// A cube may be pushed along its row or column, but not from the side it was taken from, where it
// would return to its own place. (0, -2) therefore offers "0,3", "3,-2" and "-3,-2" but not
// "0,-3". A corner lies on two edges and keeps two markers; an inner cube lies on none and cannot
// be taken.
TEST_F(QuickFiveTest, ATakenCubeShowsTheMarkersOfItsRowAndColumnButNotOfItsOwnEdges) {
    struct Case {
        Cell cube;
        std::set<std::string> markers;  // empty: the cube cannot be taken
    };
    for (Case c : {Case{{-2, -2}, {"-2,3", "3,-2"}}, Case{{2, 2}, {"2,-3", "-3,2"}},
                   Case{{0, -2}, {"0,3", "3,-2", "-3,-2"}}, Case{{2, 1}, {"2,3", "2,-3", "-3,1"}},
                   Case{{0, 0}, {}}, Case{{1, -1}, {}}}) {
        SCOPED_TRACE(std::to_string(c.cube.first) + "," + std::to_string(c.cube.second));
        // A fresh game for each case, so that no selection is left from the case before.
        start(2);
        tap_cube(c.cube);
        EXPECT_EQ(shown_markers(), c.markers);
        EXPECT_EQ(game().g_select.get(), c.markers.empty() ? nullptr : cube(c.cube));
        // A hidden marker takes no taps.
        tap_marker("1,-3");
        // "1,-3" is in none of the expected sets, so it is hidden in every case; an accepted push
        // would have changed the phase to "move_block".
        EXPECT_EQ(game().phase, "select_block");
    }
}

// Row 0 starts as blank, 2, blank, 2, blank from x = -2 to 2. With the cube at -2 taken out, the
// other four move one cell left and the taken one enters at x = 2 with side 1's tag: 2, blank, 2,
// blank, 1.
TEST_F(QuickFiveTest, APushFromTheFarEndSlidesTheRowTowardsTheHole) {
    start(2);
    lay({{{-1, 0}, "2"}, {{1, 0}, "2"}});
    // The pointers are taken before the push, because the same names belong to other cubes after
    // it.
    engine::Object* taken = cube({-2, 0});
    engine::Object* second = cube({-1, 0});
    engine::Object* last = cube({2, 0});
    play({{-2, 0}, "3,0"});
    EXPECT_EQ(board(), (Board{{{-2, 0}, "2"}, {{0, 0}, "2"}, {{2, 0}, "1"}}));
    EXPECT_EQ(cube({2, 0}), taken) << "the taken cube comes back in at the far end";
    EXPECT_EQ(cube({-2, 0}), second);
    EXPECT_EQ(cube({1, 0}), last);
    expect_cells_match_names();
    EXPECT_EQ(game().turn, 1);
    EXPECT_EQ(info(), "2" + kPrompt);
}

TEST_F(QuickFiveTest, AMarkerDuringTheSlideDoesNotStartThePushAgain) {
    start(2);
    tap_cube({0, -2});
    tap_marker("0,3");
    ASSERT_EQ(game().phase, "move_block");
    ASSERT_TRUE(marker("-3,-2")->active_self()) << "the markers stay while the cubes slide";
    tap_marker("-3,-2");
    // "down" is the direction set by the first marker, "0,3". Had the second tap been accepted,
    // the push would have been changed while the cubes were moving.
    EXPECT_EQ(game().st_select_direct, "down");
    finish_slide();
    // One tagged cube at the end of the column shows that one push was carried out, not two.
    EXPECT_EQ(board(), (Board{{{0, 2}, "1"}}));
    expect_cells_match_names();
}

TEST_F(QuickFiveTest, TheEndTestAfterAPush) {
    // Every case takes the blank (0, -2) and pushes it down from the top of its column, so that
    // the cube at (0, 1) comes to (0, 0) and the pushed one enters at (0, 2).
    struct Case {
        const char* what;
        Board before;
        std::string info;  // empty: play goes on
        std::set<Cell> lines;
        std::string sound;
    };
    // The centre is left out. The 2 waiting at (0, 1) slides into it, so side 1's own push
    // completes the opponent's row.
    const Board row_of_two = {
        {{-2, 0}, "2"}, {{-1, 0}, "2"}, {{1, 0}, "2"}, {{2, 0}, "2"}, {{0, 1}, "2"}};
    // Adds side 1's row z = 2 without its middle, which the pushed cube fills at (0, 2). One push
    // then completes a row for each side.
    Board both = row_of_two;
    for (int x : {-2, -1, 1, 2})
        both[{x, 2}] = "1";
    const std::set<Cell> row0 = {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}};
    std::set<Cell> rows02 = row0;
    for (int x = -2; x <= 2; ++x)
        rows02.insert({x, 2});
    // Both diagonals lack just the centre, which the cube from (0, 1) fills. In the column case
    // the cubes at z = -1 to 2 move to -2 to 1, and the pushed one is the fifth at z = 2.
    const std::vector<Case> cases = {
        {"nothing", {{{0, 1}, "1"}}, "", {}, "FX 59"},
        {"the opponent's row only", row_of_two, "2Player wins !!", row0, "win01"},
        {"both sides at once", both, "It is a draw!!", rows02, "draw01"},
        {"a diagonal",
         {{{-2, -2}, "1"}, {{-1, -1}, "1"}, {{1, 1}, "1"}, {{2, 2}, "1"}, {{0, 1}, "1"}},
         "1Player wins !!",
         {{-2, -2}, {-1, -1}, {0, 0}, {1, 1}, {2, 2}},
         "win01"},
        {"the other diagonal",
         {{{-2, 2}, "1"}, {{-1, 1}, "1"}, {{1, -1}, "1"}, {{2, -2}, "1"}, {{0, 1}, "1"}},
         "1Player wins !!",
         {{-2, 2}, {-1, 1}, {0, 0}, {1, -1}, {2, -2}},
         "win01"},
        {"a column",
         {{{0, -1}, "1"}, {{0, 0}, "1"}, {{0, 1}, "1"}, {{0, 2}, "1"}},
         "1Player wins !!",
         {{0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}},
         "win01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(2);
        lay(c.before);
        play({{0, -2}, "0,3"});
        EXPECT_EQ(highlighted(), c.lines);
        EXPECT_EQ(sound(), c.sound);
        if (c.info.empty()) {
            EXPECT_EQ(game().phase, "select_block");
            // The button to the menu must not exist while play goes on; the checks below are for
            // finished games.
            EXPECT_FALSE(scene().find("bu_main"));
            continue;
        }
        EXPECT_EQ(game().phase, "end");
        EXPECT_EQ(info(), c.info);
        EXPECT_FALSE(scene().find("block_blink"));
        // The indicators name the winner, not the next player; none after a draw.
        const bool draw = c.sound == std::string("draw01");
        // rfind with position 0 tests whether the text starts with "2". A draw's text does not, so
        // it needs the separate flag, or the first indicator would be expected.
        const bool second = c.info.rfind("2", 0) == 0;
        EXPECT_EQ(game().g_players[0]->active_self(), !draw && !second);
        EXPECT_EQ(game().g_players[1]->active_self(), !draw && second);
        // Nothing can be taken any more; the way to the menu is shown.
        tap_cube({2, 2});
        EXPECT_EQ(shown_markers(), std::set<std::string>{});
        ASSERT_TRUE(scene().find("bu_main"));
        testing_support::click_uncovered(device(), scene().find("bu_main"));
        step(3);
        EXPECT_EQ(scene().name(), "main");
    }
}

// In a game of four, seats 0 and 2 play side 1 and seats 1 and 3 side 2. The dot is stored as the
// cube's layer, 10 for seat 0 and 12 for seat 2, and stays with the cube through the push.
TEST_F(QuickFiveTest, WithFourPlayersTheDotNamesThePartnerWhoMayTakeTheCubeNext) {
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned to the partner" : "pointing at the pusher");
        start(4);
        tap_cube({0, -2});
        engine::Object* head = cube({0, -2})->find_child("root/Point001/head");
        EXPECT_NEAR(head->transform().local_euler_angles().y, 0, 0.01f);
        EXPECT_EQ(info(), "Keep pressing the same block to change its direction." + kTeam);
        if (turned) {
            // A second tap on the taken cube does not put it back but turns the dot from the
            // pusher to the partner.
            tap_cube({0, -2});
            EXPECT_NEAR(head->transform().local_euler_angles().y, 180, 0.01f);
            EXPECT_EQ(game().in_select_layer, 12);
        }
        engine::Object* pushed = cube({0, -2});
        tap_marker("0,3");
        finish_slide();
        ASSERT_EQ(cube({0, 2}), pushed);
        EXPECT_EQ(pushed->layer(), turned ? 12 : 10);
        // Seat 1 plays the other side: never; seat 2 only when the dot points at it.
        tap_cube({0, 2});
        EXPECT_EQ(shown_markers(), std::set<std::string>{});
        // Seat 1 pushes along row z = -2, which leaves the cube at (0, 2) where it is for seat 2
        // to try.
        play({{-2, -2}, "3,-2"});
        ASSERT_EQ(game().turn, 2);
        tap_cube({0, 2});
        EXPECT_EQ(!shown_markers().empty(), turned);
        EXPECT_EQ(game().g_select.get() == pushed, turned);
        // Seat 2's dot points at seat 2 (yaw 2 x -90).
        if (turned) {
            EXPECT_NEAR(head->transform().local_euler_angles().y, 180, 0.01f);
        }
    }
}

TEST_F(QuickFiveTest, BoardTouchesWaitWhileTheBackDialogCountsAsOpen) {
    start(2);
    device().input().press_key(engine::Key::Escape);
    step(2);
    ASSERT_TRUE(game().c_back->b_active);
    tap_cube({2, 2});
    EXPECT_FALSE(game().g_select);
    testing_support::click_uncovered(device(), scene().find("g_back_bu_cancel"));
    // Gives the dialog time to stop counting as open. The same cube is then accepted, which shows
    // that the dialog, and not the cube, stopped the first tap.
    step(40);
    tap_cube({2, 2});
    EXPECT_EQ(game().g_select.get(), cube({2, 2}));
}

TEST_F(QuickFiveTest, TheDeveloperKeysPassTheTurnAndShowTheFlower) {
    start(4);
    // Four passes go once round the table, so the last one also checks the step from seat 3 back
    // to seat 0.
    for (int expected : {1, 2, 3, 0}) {
        device().input().type_text("a");
        step();
        EXPECT_EQ(game().turn, expected);
    }
    device().input().type_text("p");
    step();
    EXPECT_TRUE(scene().find("p_flower"));
    EXPECT_TRUE(device().log().contains("particle"));
}

// ---- whole games --------------------------------------------------------------------------

/// Each side fills its own row from the left, taking the cube at the row's right end.
const Move kSideOneRow{{2, 2}, "-3,2"};
// Each push enters at x = -2 and moves the row right, so after four of them x = -2 to 1 are filled
// and the cube at x = 2 is still blank. The fifth push takes that blank and completes the row.
const Move kSideTwoRow{{2, -2}, "-3,-2"};

TEST_F(QuickFiveTest, WholeGamesFromTheMenuToTheWinner) {
    for (int players : {2, 4}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        // The stored count is 2 in both rounds, so a game of four must come from the menu button
        // pressed below.
        make_device(2);
        device().open_scene("main");
        step();
        for (const std::string& name : std::vector<std::string>{
                 "bu_game10", "bu_" + std::to_string(players), "bu_game_start"}) {
            testing_support::click_uncovered(device(), scene().find(name));
            step(2);
        }
        step(100);
        ASSERT_EQ(scene().name(), "10");
        wait_for_play();
        ASSERT_EQ(game().entry, players);
        // Side 1 moves first and completes its row with the ninth push of the game, when side 2
        // has four cubes; 20 is a bound against a game that does not end.
        for (int i = 0; i < 20 && game().phase != "end"; ++i)
            play(game().turn % 2 == 0 ? kSideOneRow : kSideTwoRow);
        EXPECT_EQ(info(), (players == 4 ? "1,3" : "1") + std::string("Player wins !!"));
        EXPECT_EQ(highlighted(), (std::set<Cell>{{-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}}));
        EXPECT_EQ(device().log().error_count(), 0) << "a resource the game asks for is missing";
        testing_support::click_uncovered(device(), scene().find("bu_main"));
        step(3);
        EXPECT_EQ(scene().name(), "main");
    }
}

TEST_F(QuickFiveTest, AWholeGameToADraw) {
    start(2);
    // Side 1 fills row 2 from the right end up to four, side 2 row 0 likewise, then side 2
    // puts one at (-2, 1); side 1's push down column -2 then completes both rows.
    const Move one{{-2, 2}, "3,2"}, two{{-2, 0}, "3,0"};
    // Before the last push, column -2 holds a 1 at z = -1 and a 2 at z = 1 and is otherwise blank.
    // Pushing it moves the 2 to z = 0, which completes side 2's row, and brings a 1 in at z = 2,
    // which completes side 1's.
    const std::vector<Move> moves = {one,
                                     two,
                                     one,
                                     two,
                                     one,
                                     two,
                                     one,
                                     two,
                                     {{2, -1}, "-3,-1"},
                                     {{2, 1}, "-3,1"},
                                     {{-2, -2}, "-2,3"}};
    for (const Move& m : moves) {
        // Checked before each move, so the last push is the one that may end the game.
        ASSERT_NE(game().phase, "end") << "the game ended early";
        play(m);
    }
    EXPECT_EQ(game().phase, "end");
    EXPECT_EQ(info(), "It is a draw!!");
    std::set<Cell> rows;
    for (int x = -2; x <= 2; ++x)
        rows.insert({x, 2}), rows.insert({x, 0});
    EXPECT_EQ(highlighted(), rows);
    expect_cells_match_names();
    EXPECT_EQ(device().log().error_count(), 0) << "a resource the game asks for is missing";
}

}  // namespace
