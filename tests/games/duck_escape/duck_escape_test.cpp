/*
 * Plays the duck board game by taps and V clicks on a headless device, then checks what the game
 * object and the scene hold. Calling start() replaces the device and opens the board, so each
 * table row gets a fresh game, while place() and set_walled() write positions directly instead of
 * playing up to them. A tap only prepares a move or a wall; V commits it and passes the turn, and
 * v() also waits out the lock that follows. Tests that care about the frames in between click V
 * themselves and count steps. The last test goes from the menu to a winner and back.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.hpp"
#include "shell/back/c_ui_back.hpp"
#include "tests/games/duck_escape/duck_escape_fixture.hpp"

namespace duck_escape_testing {

namespace {

// Looks at direct children only, so anything nested deeper is not in the total. Each comparison
// adds 0 or 1.
int tagged_under(engine::Object& parent, const std::string& tag) {
    int n = 0;
    for (engine::Object* o : parent.children())
        n += o->tag() == tag;
    return n;
}

// Objects waiting to be destroyed are skipped, so a wall piece that a tap has just removed does
// not count even if the scene still lists it.
int named(engine::Scene& s, const std::string& name) {
    int n = 0;
    for (engine::Object* o : s.all_objects())
        n += o->name() == name && !o->destroy_pending();
    return n;
}

}  // namespace

// ---- the board ----------------------------------------------------------------------------

TEST_F(DuckEscapeTest, TheStoredCountIsClampedAndGivesEachSeatItsPile) {
    struct Case {
        int stored, entry, walls;
    };
    // Counts outside 2 to 4 go to the nearer bound: 0 and 1 play as 2 with ten walls each, 7 plays
    // as 4 with five.
    for (Case c : {Case{2, 2, 10}, Case{3, 3, 7}, Case{4, 4, 5}, Case{0, 2, 10}, Case{1, 2, 10},
                   Case{7, 4, 5}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        start(c.stored);
        EXPECT_EQ(game().entry, c.entry);
        engine::Object& blocks = *scene().find("g_blocks");
        // Cells sit on the even coordinates 0 to 16, so there are 9 x 9 = 81. Each of 9 lines has
        // 8 gaps between neighbouring cells, which gives 72 slots per direction.
        EXPECT_EQ(tagged_under(blocks, "0"), 81);
        EXPECT_EQ(tagged_under(blocks, "1"), 72);
        EXPECT_EQ(tagged_under(blocks, "2"), 72);
        ASSERT_EQ(game().g_ducks.size(), static_cast<std::size_t>(c.entry));
        // In seat order, the middle of each duck's starting edge. Each lies opposite the goal line
        // that distance() measures to: seat 0 starts at z 0 and heads for z 16.
        const Cell starts[] = {{8, 0}, {8, 16}, {0, 8}, {16, 8}};
        for (int seat = 0; seat < c.entry; ++seat) {
            EXPECT_EQ(duck_at(seat), starts[seat]);
            engine::Object* pile = scene().find("g_wall" + std::to_string(seat));
            ASSERT_NE(pile, nullptr);
            // Pile pieces are numbered from 0, so a pile of ten has q_wall9 but no q_wall10.
            EXPECT_TRUE(pile->find_child("q_wall" + std::to_string(c.walls - 1)));
            EXPECT_FALSE(pile->find_child("q_wall" + std::to_string(c.walls)));
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scene().find("g_info" + std::to_string(i)) != nullptr, i == 0) << i;
        EXPECT_EQ(info_full(), "PLAY");
    }
}

// A step goes to the next cell, two units away, if the slot between is free. When a duck stands
// there, the cells around it are offered instead: from (8, 8) with a duck on (8, 10) these are (8,
// 12), (6, 10) and (10, 10). The sideways cells are offered even when the way straight on is open.
// A wall, the board's edge or a third duck takes away only the cell it blocks.
TEST_F(DuckEscapeTest, ASelectedDuckIsOfferedItsStepsAndItsJumps) {
    struct Case {
        const char* what;
        std::vector<Cell> ducks;  // by seat, seat 0 selects
        std::vector<Cell> walls;  // walled slots
        Cells expected;
    };
    const std::vector<Case> cases = {
        {"the start", {{8, 0}, {8, 16}}, {}, {{8, 2}, {6, 0}, {10, 0}}},
        {"a walled slot", {{8, 0}, {8, 16}}, {{8, 1}}, {{6, 0}, {10, 0}}},
        {"face to face",
         {{8, 8}, {8, 10}},
         {},
         {{8, 12}, {6, 10}, {10, 10}, {8, 6}, {6, 8}, {10, 8}}},
        {"a wall behind the far duck",
         {{8, 8}, {8, 10}},
         {{8, 11}},
         {{6, 10}, {10, 10}, {8, 6}, {6, 8}, {10, 8}}},
        {"the neighbour on the edge",
         {{8, 14}, {8, 16}},
         {},
         {{6, 16}, {10, 16}, {8, 12}, {6, 14}, {10, 14}}},
        {"never two ducks at once",
         {{8, 8}, {8, 10}, {8, 12}},
         {},
         {{6, 10}, {10, 10}, {8, 6}, {6, 8}, {10, 8}}},
        {"in a corner", {{0, 0}, {2, 0}}, {}, {{0, 2}, {4, 0}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's ducks set the player count, so no extra duck is left on its starting cell to
        // disturb the expected set.
        start(static_cast<int>(c.ducks.size()));
        for (std::size_t seat = 0; seat < c.ducks.size(); ++seat)
            place(static_cast<int>(seat), c.ducks[seat].first, c.ducks[seat].second);
        for (Cell w : c.walls)
            set_walled(w.first, w.second);
        tap_duck(0);
        EXPECT_TRUE(game().bo_sel_duck);
        EXPECT_EQ(offered(), c.expected);
    }
}

// A wall covers two slots with a crossing point between them: tapping (9, 2) takes (9, 2) and (9,
// 0) around (9, 1). Row 0 and column 16 are refused because the second slot would lie off the
// board. A wall on (8, 1) and (10, 1) has the same middle (9, 1), so it blocks that tap, but (8,
// 1) walled alone does not.
TEST_F(DuckEscapeTest, AWallRunsFromTheTappedSlotUnlessSomethingIsInTheWay) {
    struct Case {
        const char* what;
        std::vector<Cell> walled;
        Cell tapped;
        Cells expected;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"along z, down to row z-2", {}, {9, 2}, {{9, 2}, {9, 0}}},
        {"along z from the top row", {}, {9, 16}, {{9, 16}, {9, 14}}},
        {"along x, on to column x+2", {}, {0, 1}, {{0, 1}, {2, 1}}},
        {"never from row 0", {}, {9, 0}, {}},
        {"never from column 16", {}, {16, 1}, {}},
        {"the slot itself walled", {{9, 2}}, {9, 2}, {}},
        {"the second slot walled", {{9, 0}}, {9, 2}, {}},
        {"crossing a wall at its middle", {{8, 1}, {10, 1}}, {9, 2}, {}},
        {"crossing a wall along x at its middle", {{9, 0}, {9, 2}}, {8, 1}, {}},
        {"a free crossing point with a wall on one side", {{8, 1}}, {9, 2}, {{9, 2}, {9, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(2);
        for (Cell w : c.walled)
            set_walled(w.first, w.second);
        tap(c.tapped.first, c.tapped.second);
        EXPECT_EQ(tentative_wall(), c.expected);
        // Pieces in the piles have a number after q_wall, so this exact name counts only the
        // pieces laid on the board.
        EXPECT_EQ(named(scene(), "q_wall"), static_cast<int>(c.expected.size()));
        EXPECT_EQ(last_sound(), "fx_wall") << "refused or not, the tap is heard";
    }
}

TEST_F(DuckEscapeTest, ACommittedWallStaysTakesOneFromThePileAndBlocksTheWay) {
    start(2);
    wall(8, 1);
    EXPECT_TRUE(walled(8, 1));
    EXPECT_TRUE(walled(10, 1));
    EXPECT_EQ(named(scene(), "q_wall"), 2) << "the placed wall's two pieces";
    EXPECT_EQ(game().in_turn, 1);
    v();
    // Read once seat 0 is on turn again, since it was seat 0 that paid: 10 - 1 = 9.
    EXPECT_EQ(game().f_wall_count(), 9);
    tap_duck(0);
    EXPECT_EQ(offered(), (Cells{{6, 0}, {10, 0}}));
}

TEST_F(DuckEscapeTest, AnEmptyPileRefusesWallsButTheDuckStillMovesAndPasses) {
    start(4);
    // Four players get five walls each. The slots x = 1, 3, 5, 7 and 9 in row 16 each run down to
    // row 14, so the walls neither overlap nor cross, and none is refused for its place.
    for (int k = 0; k < 5; ++k) {
        turn_to(0);
        wall(1 + 2 * k, 16);
    }
    turn_to(0);
    EXPECT_EQ(game().f_wall_count(), 0);
    // This wall would take (1, 12) and (1, 10), clear of the one on (1, 16) and (1, 14), so only
    // the empty pile can refuse it.
    tap(1, 12);
    EXPECT_EQ(tentative_wall(), Cells{});
    move(8, 2);
    EXPECT_EQ(duck_at(0), (Cell{8, 2}));
    EXPECT_EQ(game().in_turn, 1);
}

TEST_F(DuckEscapeTest, OneTentativeActionAtATime) {
    start(2);
    // A wall, then the own duck: the wall goes.
    tap(9, 4);
    ASSERT_EQ(tentative_wall().size(), 2u);
    tap_duck(0);
    EXPECT_EQ(tentative_wall(), Cells{});
    EXPECT_EQ(named(scene(), "q_wall"), 0);
    // A tentative move, then a slot: the duck goes back and the wall is shown instead.
    tap(8, 2);
    EXPECT_TRUE(game().bo_move_duck);
    // The duck already stands on the chosen cell before V is pressed, so dropping the move has to
    // put its transform back as well.
    EXPECT_EQ(duck(0).transform().position(), glm::vec3(8, 0, 2));
    tap(5, 4);
    EXPECT_FALSE(game().bo_move_duck);
    EXPECT_EQ(duck(0).transform().position(), glm::vec3(8, 0, 0));
    EXPECT_EQ(tentative_wall(), (Cells{{5, 4}, {5, 2}}));
    // Empty space changes nothing; the other duck clears.
    click_at({20, 360});
    EXPECT_EQ(tentative_wall().size(), 2u);
    tap_duck(1);
    EXPECT_EQ(tentative_wall(), Cells{});
    // Another highlighted cell may be chosen instead; one that is not clears.
    tap_duck(0);
    tap(8, 2);
    tap(10, 0);
    // The cell (10, 0) is one step from the start (8, 0) but not from (8, 2), so the choices still
    // count from where the turn began, not from the tentative cell.
    EXPECT_EQ(duck(0).transform().position(), glm::vec3(10, 0, 0));
    tap(12, 12);
    EXPECT_FALSE(game().bo_sel_duck);
    EXPECT_EQ(duck(0).transform().position(), glm::vec3(8, 0, 0));
    v();
    EXPECT_EQ(duck_at(0), (Cell{8, 0})) << "nothing prepared: V passes";
    EXPECT_EQ(game().in_turn, 1);
}

TEST_F(DuckEscapeTest, AShutInDuckPassesWithV) {
    start(2);
    // On the edge z = 0 the duck has only three ways out, and these are their slots.
    for (Cell w : {Cell{7, 0}, Cell{9, 0}, Cell{8, 1}})
        set_walled(w.first, w.second);
    tap_duck(0);
    EXPECT_EQ(offered(), Cells{});
    v();
    EXPECT_EQ(game().in_turn, 1);
}

TEST_F(DuckEscapeTest, ReachingTheGoalWinsAtTheReleaseTurnedToTheWinner) {
    struct Case {
        int seat;
        Cell from, goal;
        float roll;
    };
    // Each duck starts one step from its goal and away from the middle line, where the opposite
    // duck could occupy the goal cell. The roll is the angle at which the win text must face that
    // seat.
    for (Case c : {Case{0, {6, 14}, {6, 16}, 0}, Case{1, {6, 2}, {6, 0}, 180},
                   Case{2, {14, 6}, {16, 6}, 270}, Case{3, {2, 6}, {0, 6}, 90}}) {
        SCOPED_TRACE("seat " + std::to_string(c.seat));
        start(4);
        place(c.seat, c.from.first, c.from.second);
        turn_to(c.seat);
        tap_duck(c.seat);
        tap(c.goal.first, c.goal.second);
        // Clicked directly because v() would run past both frames of interest: the press commits
        // the move in the first, and the release decides the win in the second.
        testing_support::click_uncovered(device(), scene().find("bu_v"));
        step();
        EXPECT_EQ(game().phase, "player") << "the press only commits";
        step();
        EXPECT_EQ(game().phase, "end");
        EXPECT_EQ(info_full(), std::to_string(c.seat + 1) + "PLAYER WIN!");
        EXPECT_EQ(last_sound(), "s_wow_02");
        auto* text = scene().find("te_info_full")->get_component<engine::ui::Text>();
        EXPECT_GT(text->color.w, 0.95f) << "the win text comes opaque";
        float roll = scene().find("te_info_full")->transform().local_euler_angles().z;
        // Adding 360 before the remainder makes equal angles compare equal: a roll of -90 becomes
        // 270.
        EXPECT_NEAR(std::fmod(roll + 360.0f, 360.0f), c.roll, 0.01f);
        EXPECT_EQ(named(scene(), "p_star_loop"), 1);
        EXPECT_FALSE(game().p_ring);
        for (auto& p : game().g_infos)
            EXPECT_FALSE(p->active_self());
        // Taps press nothing now; 30 frames on, a touch shows the way back.
        tap(9, 2);
        EXPECT_EQ(tentative_wall(), Cells{});
        step(30);
        EXPECT_EQ(game().phase, "result");
        EXPECT_LT(text->color.w, 0.75f) << "and fades";
        engine::Object* back = scene().find("g_returnmenu")->find_child("bu_returnmenu");
        EXPECT_FALSE(back->active_self());
        click_at({640, 600});
        EXPECT_TRUE(back->active_self());
    }
}

TEST_F(DuckEscapeTest, VIsTakenOnlyInPlayAndOncePerLock) {
    // With three players an extra pass would show as seat 2.
    start(3);
    // A second V within the lock does not pass the next seat's turn.
    testing_support::click_uncovered(device(), scene().find("bu_v"));
    step(5);
    // Only five frames after the first click, well inside the lock of kTurnFrames.
    testing_support::click_uncovered(device(), scene().find("bu_v"));
    step(kTurnFrames);
    EXPECT_EQ(game().in_turn, 1);
    EXPECT_FALSE(game().bo_v);
    // After a win V replays nothing: one star, the text and the phase stay.
    place(1, 6, 2);
    tap_duck(1);
    tap(6, 0);
    testing_support::click_uncovered(device(), scene().find("bu_v"));
    step(3);
    ASSERT_EQ(game().phase, "end");
    const std::string text = info_full();
    for (int k = 0; k < 2; ++k) {
        testing_support::click_uncovered(device(), scene().find("bu_v"));
        step(3);
        EXPECT_EQ(named(scene(), "p_star_loop"), 1);
        EXPECT_EQ(info_full(), text);
        EXPECT_EQ(game().in_turn, 1);
        // The first round crosses the change from end to result; the second click is made in
        // result and must leave it there.
        step(30);
        EXPECT_EQ(game().phase, "result");
    }
    // The developer key (here the right mouse button) writes the phase to the log.
    click_at({640, 360});
    device().input().click({640, 360}, 1);
    step(3);
    EXPECT_TRUE(device().log().contains("result"));
}

TEST_F(DuckEscapeTest, BoardTouchesWaitWhileTheBackDialogCountsAsOpen) {
    start(2);
    device().input().press_key(engine::Key::Escape);
    step(2);
    ASSERT_TRUE(game().c_back->b_active);
    tap(9, 4);
    EXPECT_EQ(tentative_wall(), Cells{});
    testing_support::click_uncovered(device(), scene().find("g_back_bu_cancel"));
    step(3);
    tap(9, 4);
    EXPECT_EQ(tentative_wall(), Cells{}) << "still within half a second of closing";
    // The tap before came only a few frames after the cancel; these 40 carry the next one past the
    // waiting time.
    step(40);
    tap(9, 4);
    EXPECT_EQ(tentative_wall().size(), 2u);
}

TEST_F(DuckEscapeTest, ADragMovesTheCameraAndTheReleasePressesWhatLiesBeneath) {
    start(2);
    auto* cam = engine::Camera::main(scene());
    const glm::vec3 before = cam->transform().position();
    const glm::vec2 from = screen_of({9, kSlotTop, 4});
    // Sends one raw event per frame, so the game sees press, move and release separately, which a
    // plain click would not give.
    auto mouse = [&](engine::InputEvent::Type type, glm::vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        device().input().push(e);
        step();
    };
    mouse(engine::InputEvent::Type::MouseDown, from);
    mouse(engine::InputEvent::Type::MouseMove, from + glm::vec2(128, 0));
    // The camera goes against the drag, one unit for 128 pixels, and only along the dragged axis.
    EXPECT_NEAR(cam->transform().position().x, before.x - 1, 1e-4f);
    EXPECT_EQ(cam->transform().position().z, before.z);
    mouse(engine::InputEvent::Type::MouseUp, from + glm::vec2(128, 0));
    EXPECT_FALSE(game().bo_touch);
    // What counts is the object under the pointer at the release, after the camera has moved, not
    // the slot first pressed. With no duck selected, a cell prepares nothing.
    EXPECT_EQ(tentative_wall(), Cells{}) << "the drag ended on a cell";
}

TEST_F(DuckEscapeTest, AFingerDragFollowsTheFingerAloneAndPressesWhereItEnds) {
    start(2);
    auto* cam = engine::Camera::main(scene());
    const glm::vec3 before = cam->transform().position();
    auto finger = [&](engine::InputEvent::Type type, glm::vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        device().input().push(e);
        step();
    };
    // The mouse rests far from where the finger goes down.
    finger(engine::InputEvent::Type::MouseMove, {1000, 600});
    const glm::vec2 from = screen_of({9, kSlotTop, 4});
    finger(engine::InputEvent::Type::TouchDown, from);
    step(2);
    // If the drag were measured from the resting mouse, the camera would have jumped during these
    // frames.
    EXPECT_EQ(cam->transform().position(), before);
    finger(engine::InputEvent::Type::TouchMove, from + glm::vec2(0, 128));
    EXPECT_NEAR(cam->transform().position().z, before.z - 1, 1e-4f);
    EXPECT_EQ(cam->transform().position().x, before.x);
    // Back where it went down, the camera is back too, and the lift presses the slot there.
    finger(engine::InputEvent::Type::TouchMove, from);
    EXPECT_EQ(cam->transform().position(), before);
    finger(engine::InputEvent::Type::TouchUp, from);
    EXPECT_EQ(tentative_wall(), (Cells{{9, 4}, {9, 2}}));
}

// ---- whole games --------------------------------------------------------------------------

TEST_F(DuckEscapeTest, WholeGamesFromTheMenuToTheWinner) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        // The stored count is 2 for every round, so games of three and four show that the menu's
        // button sets the number.
        make_device(2);
        device().open_scene("main");
        step();
        // The order matters: choose the game, then the player count, then start. Two frames after
        // each click cover its press and release.
        for (const std::string& name : std::vector<std::string>{
                 "bu_game6", "bu_" + std::to_string(players), "bu_game_start"}) {
            testing_support::click_uncovered(device(), scene().find(name));
            step(2);
        }
        step(100);
        ASSERT_EQ(scene().name(), "6");
        step();
        ASSERT_EQ(game().entry, players);
        const int winner = play_to_the_end();
        // A game without a winner returns -1, and stopping here keeps that from being used as a
        // seat below.
        ASSERT_GE(winner, 0);
        EXPECT_EQ(distance(winner, duck_at(winner)), 0);
        EXPECT_EQ(info_full(), std::to_string(winner + 1) + "PLAYER WIN!");
        EXPECT_EQ(device().log().error_count(), 0) << "a resource the game asks for is missing";
        step(31);
        click_at({640, 600});
        testing_support::click_uncovered(device(),
                                         scene().find("g_returnmenu")->find_child("bu_returnmenu"));
        step(3);
        EXPECT_EQ(scene().name(), "main");
    }
}

}  // namespace duck_escape_testing
