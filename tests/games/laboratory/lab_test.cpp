// The laboratory's rules on the app's own headless device: the layouts by player count, the
// targets, selections, pours, turns, pour pictures, round results, the time-out and the end.
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/games/laboratory/lab_fixture.hpp"

namespace {

using namespace lab_testing;

// A tube without balls: 0 marks a free slot, and the balls' colours count from 1.
const Slots kEmpty{0, 0, 0, 0, 0};

// The same checks run for five stored counts. Three players share the layout of four with the
// fourth seat taken away, so most expectations split at two players against more, while the seat
// check splits at four.
TEST_F(LaboratoryTest, EachPlayerCountHasItsLayoutAndRoundOneFollowsTheReadyMarks) {
    struct Case {
        int stored;
        int players;
        const char* layout;
        // The entry object of the layout not in use, which must be gone from the scene and not
        // merely hidden.
        const char* removed;
        // Name of the object the time bar hangs from, which changes with the layout.
        const char* bar;
    };
    // A stale count from the menu (1, or past 4) is taken as the nearest one allowed.
    for (const Case& c : std::vector<Case>{{1, 2, "entry_2", "entry_4", "line0"},
                                           {2, 2, "entry_2", "entry_4", "line0"},
                                           {3, 3, "entry_4", "entry_2", "line1"},
                                           {4, 4, "entry_4", "entry_2", "line1"},
                                           {7, 4, "entry_4", "entry_2", "line1"}}) {
        SCOPED_TRACE(c.stored);
        start(c.stored);
        ASSERT_EQ(game().entry, c.players);
        ASSERT_EQ(static_cast<int>(game().c_players.size()), c.players);
        EXPECT_FALSE(scene().find(std::string("Canvas/") + c.removed));
        EXPECT_EQ(game().t_line->parent()->name(), c.bar);
        EXPECT_FALSE(scene().find(c.players == 2 ? "Canvas/line1" : "Canvas/line0/time0"));
        // Seats count from 0, so "3" is the fourth seat and may exist only in a game of four.
        EXPECT_EQ(static_cast<bool>(scene().find("Canvas/entry_4/3")), c.players == 4);
        for (int p = 0; p < c.players; ++p) {
            EXPECT_EQ(panel(p).object().parent()->name(), c.layout);
            EXPECT_EQ(panel(p).number(), p);
            EXPECT_EQ(mark(p), "ready");
            // The ready mark starts with an alpha of 2.5 and loses 1 per second. One frame at 60 a
            // second has run since the scene opened, hence the 1/60.
            EXPECT_FLOAT_EQ(panel(p).im_player_info->color.w, 2.5f - 1.0f / 60);
            // Balls and arrows are large enough to tap in every layout.
            for (engine::Object* o : {&ball(p, 1, 0), &part(p, "arrow2")})
                EXPECT_GE(o->get_component<engine::ui::RectTransform>()->size().x, 44) << o->name();
        }
        EXPECT_EQ(game().phase, "start");
        // With the frame already run this makes 141, and 2.5 - 141/60 leaves an alpha of 0.15, so
        // the mark is still up and play must not have begun.
        step(140);
        EXPECT_EQ(game().phase, "start");
        until_play();
        EXPECT_EQ(game().in_sample, 1);
        for (int p = 0; p < c.players; ++p) {
            EXPECT_TRUE(panel(p).bo_ready);
            EXPECT_EQ(panel(p).im_player_info->color, glm::vec4(0));
            EXPECT_EQ(part(p, "text_sample").get_component<engine::ui::Text>()->text, "1/10");
            EXPECT_EQ(part(p, "text_score").get_component<engine::ui::Text>()->text, "0");
            for (int t = 0; t < kTubes; ++t) {
                // Tube t starts with two balls of colour t + 1 at its bottom: tube 0 holds {1, 1},
                // tube 2 holds {3, 3}.
                EXPECT_EQ(tube(p, t), (Slots{t + 1, t + 1, 0, 0, 0}));
                EXPECT_EQ(arrow(p, t), "arrow_rotate");
            }
            EXPECT_EQ(panel(p).in_samples, panel(0).in_samples);
            // The target is read back from the colours of the sample pictures, so this ties what
            // the player sees to the content the panel compares with.
            EXPECT_EQ(shown_target(p), panel(0).in_samples);
        }
    }
}

// Draws many targets straight from the game without playing a round. The seed is fixed, so the
// same targets come up on each run and the checks on rare sizes at the end cannot fail by chance.
TEST_F(LaboratoryTest, EveryTargetHoldsTwoOfEachColourAtTheBottomOfItsTubes) {
    start(2, 11);
    until_play();
    std::set<int> sizes;
    for (int draw = 0; draw < 1500; ++draw) {
        game().F_sample();
        if (draw % 50 == 0) step();
        const Content t = panel(0).in_samples;
        ASSERT_EQ(panel(1).in_samples, t);
        // Indexed by slot value, so index 0 counts free slots. Fifteen slots less two balls of
        // each of three colours leave the 9 expected below.
        std::array<int, 4> count{};
        for (int tu = 0; tu < kTubes; ++tu) {
            int size = 0;
            for (int k = 0; k < kSlots; ++k) {
                const int v = t[static_cast<std::size_t>(tu * kSlots + k)];
                ++count[static_cast<std::size_t>(v)];
                if (v) {
                    // size is the number of balls met so far from the bottom, which equals k as
                    // long as no slot below was free. In {1, 0, 2} the ball at slot 2 meets a size
                    // of 1 and fails.
                    ASSERT_EQ(size, k) << "a gap below slot " << k;
                    ++size;
                }
            }
            sizes.insert(size);
        }
        ASSERT_EQ(count, (std::array<int, 4>{9, 2, 2, 2}));
    }
    // The last frame ran after draw 1450, so the pictures match here only if drawing a target
    // recolours them at once, without waiting for a frame.
    EXPECT_EQ(shown_target(1), panel(1).in_samples);
    // Over many targets a tube may stay empty or take five balls.
    EXPECT_TRUE(sizes.count(0));
    EXPECT_TRUE(sizes.count(5));
}

TEST_F(LaboratoryTest, ASelectionRingsTheTappedBallAndThoseAboveIt) {
    start(2);
    until_play();
    pour(0, 1, 0, 0);  // tube 0 {1, 1, 2, 2}
    // Taps are ignored while the pour picture shows, so the selection below has to wait for it to
    // go.
    settle(0);
    tap_ball(0, 0, 1);
    auto& t0 = panel(0).c_tubes[0];
    ASSERT_EQ(panel(0).g_select_ball.get(), &ball(0, 0, 1));
    // Slots 1, 2 and 3 are selected: the tapped ball and the two above it. The free slot 4 does
    // not count.
    EXPECT_EQ(t0.im_selected_balls.size(), 3u);
    // Rings by slot. The ring colours are looked up by ball colour, so slot 1 takes ring 1 and
    // slots 2 and 3 take ring 2; the unselected slot 0 and the free slot 4 stay clear.
    const std::vector<glm::vec4> rings{glm::vec4(0), t0.c_ball_es[1], t0.c_ball_es[2],
                                       t0.c_ball_es[2], glm::vec4(0)};
    for (int k = 0; k < kSlots; ++k)
        EXPECT_EQ(t0.im_ball_es[static_cast<std::size_t>(k)]->color,
                  rings[static_cast<std::size_t>(k)])
            << k;
    // With a selection in hand an arrow stands for pouring into its tube. The source tube cannot
    // be its own goal, so its arrow goes blank while the other two point down.
    EXPECT_EQ(arrow(0, 0), "alpha");
    EXPECT_EQ(arrow(0, 1), "arrow_down");
    EXPECT_EQ(arrow(0, 2), "arrow_down");
    // The other panel is its own.
    EXPECT_EQ(arrow(1, 1), "arrow_rotate");
    // Tapping the arrow of the own tube does nothing; tapping the ball again ends the selection.
    tap_arrow(0, 0);
    EXPECT_EQ(panel(0).g_select_ball.get(), &ball(0, 0, 1));
    tap_ball(0, 0, 1);
    EXPECT_FALSE(panel(0).g_select_ball);
    for (int k = 0; k < kSlots; ++k)
        EXPECT_EQ(t0.im_ball_es[static_cast<std::size_t>(k)]->color, glm::vec4(0));
    for (int t = 0; t < kTubes; ++t)
        EXPECT_EQ(arrow(0, t), "arrow_rotate");
    // An empty slot selects nothing.
    tap_ball(0, 1, 0);
    // Tube 1 was emptied by the pour at the top of the test, so its slot 0 has nothing to give.
    EXPECT_FALSE(panel(0).g_select_ball);
    EXPECT_EQ(tube(0, 0), (Slots{1, 1, 2, 2, 0}));
    // Players tap at the same time: two fingers in one frame select on two panels.
    auto at = [](engine::Object& o) {
        return o.get_component<engine::ui::RectTransform>()->screen_position();
    };
    // Both taps are queued before a frame runs. The click helper would step between them and the
    // two panels would no longer be tapped together.
    device().input().tap(at(ball(0, 2, 0)), 0);
    device().input().tap(at(ball(1, 2, 1)), 1);
    step(3);
    EXPECT_EQ(panel(0).g_select_ball.get(), &ball(0, 2, 0));
    EXPECT_EQ(panel(1).g_select_ball.get(), &ball(1, 2, 1));
}

// Each case brings tube 0 to a known filling through real pours, then makes the one pour under
// test and checks contents, sound and cleared selection.
TEST_F(LaboratoryTest, APourMovesTheTopBallFirstAndOnlyWhatFits) {
    struct Case {
        const char* what;
        // Moves played first, from the start content. In the second case the single pour makes
        // tube 0 {1, 1, 2, 2}, which leaves room for one ball.
        std::vector<Move> setup;
        Move pour;
        std::array<Slots, 3> tubes;
        // The number in the sound's name follows the balls selected, not those moved: the second
        // case moves one of two and still plays tick2, and the third moves none and plays tick1.
        const char* sound;
    };
    const std::vector<Case> cases = {
        // Tube 0 {1, 1, 2, 3} and tube 1 emptied; the three from slot 1 land reversed.
        {"three into an empty tube",
         {{false, 1, 1, 0}, {false, 2, 1, 0}, {false, 1, 0, 2}},
         {false, 0, 1, 1},
         {{{1, 0, 0, 0, 0}, {3, 2, 1, 0, 0}, {3, 2, 0, 0, 0}}},
         "tick3"},
        {"two into a tube with room for one",
         {{false, 1, 0, 0}},
         {false, 2, 0, 0},
         {{{1, 1, 2, 2, 3}, kEmpty, {3, 0, 0, 0, 0}}},
         "tick2"},
        {"one into a full tube",
         {{false, 1, 0, 0}, {false, 2, 1, 0}},
         {false, 2, 0, 0},
         {{{1, 1, 2, 2, 3}, kEmpty, {3, 0, 0, 0, 0}}},
         "tick1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(2);
        until_play();
        play(0, c.setup);
        settle(0);
        pour(0, c.pour.from, c.pour.slot, c.pour.to);
        // Read without settling first: the contents change at the tap, while the pour picture is
        // only a show on top of them.
        for (int t = 0; t < kTubes; ++t)
            EXPECT_EQ(tube(0, t), c.tubes[static_cast<std::size_t>(t)]) << t;
        // The game goes round three audio sources, and in_wave has already moved past the one last
        // used. Adding 2 modulo 3 steps back by one: with in_wave at 0 this reads source 2.
        const auto& played = game().audios[static_cast<std::size_t>((game().in_wave + 2) % 3)];
        EXPECT_EQ(played->clip->name, c.sound);
        EXPECT_FALSE(panel(0).g_select_ball);
        for (int t = 0; t < kTubes; ++t)
            EXPECT_EQ(arrow(0, t), "arrow_rotate");
    }
}

TEST_F(LaboratoryTest, APourShowsTheTiltedTubeOverTheOtherForAQuarterSecond) {
    struct Case {
        int from, to;
        // The first digit is the tube poured into, the second is 0 when the source has the lower
        // index and 1 when it has the higher. So 0 to 2 and 1 to 2 share hori_tube_20, while 2 to
        // 1 shows hori_tube_11.
        const char* picture;
    };
    for (const Case& c : std::vector<Case>{{0, 1, "hori_tube_10"},
                                           {0, 2, "hori_tube_20"},
                                           {1, 0, "hori_tube_01"},
                                           {1, 2, "hori_tube_20"},
                                           {2, 0, "hori_tube_01"},
                                           {2, 1, "hori_tube_11"}}) {
        SCOPED_TRACE(c.picture);
        start(2);
        until_play();
        pour(0, c.from, 1, c.to);
        engine::Object& source = part(0, "tube" + std::to_string(c.from));
        // The upright source tube is hidden meanwhile, as the tilted picture stands in for it.
        EXPECT_FALSE(source.active_self());
        for (const char* name : games::laboratory::kPourPictures)
            EXPECT_FLOAT_EQ(part(0, name).get_component<engine::ui::Image>()->color.w,
                            std::string(name) == c.picture ? 1.0f : 0.0f)
                << name;
        // Taps wait while it shows.
        const int other = 3 - c.from - c.to;
        // The tube indices add up to 3, so subtracting the two in use gives the third: for 0 to 1
        // it is tube 2. It still has its start balls, so only the picture can be why the tap
        // selects nothing.
        tap_ball(0, other, 0);
        EXPECT_FALSE(panel(0).g_select_ball);
        settle(0);
        EXPECT_TRUE(source.active_self());
        EXPECT_FLOAT_EQ(part(0, c.picture).get_component<engine::ui::Image>()->color.w, 0);
        EXPECT_EQ(panel(0).c_tube_selected, nullptr);
        // This also shows that the earlier tap was dropped and not kept for later: had it been
        // kept, a second tap on the same ball would end the selection.
        tap_ball(0, other, 0);
        EXPECT_TRUE(panel(0).g_select_ball);
    }
}

// Turns one tube down and up again, tapping at it in mid-turn both times. The tube needs two
// different colours, because {1, 1} reads the same when reversed.
TEST_F(LaboratoryTest, ATurnReversesTheBallsAndATurnBackRestoresThem) {
    start(2);
    until_play();
    play(0, {{false, 0, 1, 2}, {false, 1, 1, 0}});  // tube 0 {1, 2}
    settle(0);
    ASSERT_EQ(tube(0, 0), (Slots{1, 2, 0, 0, 0}));
    auto& t0 = panel(0).c_tubes[0];
    // The second pass starts from the upside-down tube the first one leaves, so the order of the
    // two values matters.
    for (bool down : {true, false}) {
        SCOPED_TRACE(down ? "turned" : "turned back");
        tap_arrow(0, 0);
        ASSERT_EQ(panel(0).c_tube_rotation, &t0);
        // While it turns the tube neither gives nor takes: its balls wait, and a selection
        // made meanwhile cannot go into it.
        tap_ball(0, 0, 0);
        EXPECT_FALSE(panel(0).g_select_ball);
        tap_ball(0, 1, 0);
        ASSERT_TRUE(panel(0).g_select_ball);
        EXPECT_EQ(arrow(0, 0), "alpha");
        // Tries both ways of pouring into the turning tube, by a slot and by its arrow. Tube 1
        // must keep its ball.
        tap_ball(0, 0, 4);
        tap_arrow(0, 0);
        EXPECT_EQ(tube(0, 1), (Slots{2, 0, 0, 0, 0}));
        // Half a turn at 500 degrees a second ends; it never spins on.
        ASSERT_TRUE(until([&] { return !panel(0).c_tube_rotation; }, 30));
        EXPECT_EQ(t0.bo_rotate, down);
        EXPECT_NEAR(t0.t_root->transform().local_euler_angles().z, down ? 180 : 0, 0.01);
        // The axis holding the balls turns against the tube, so its angle on screen stays at 0.
        // The 0.005 added keeps an angle just short of a full circle from failing: 359.999 becomes
        // 360.004 and leaves 0.004.
        EXPECT_NEAR(std::fmod(t0.t_axis->transform().euler_angles().z + 0.005f, 360.0f), 0, 0.01);
        // The content is listed from the new bottom: {1, 2} turned reads {2, 1}, and the second
        // turn gives {1, 2} again.
        EXPECT_EQ(tube(0, 0), down ? (Slots{2, 1, 0, 0, 0}) : (Slots{1, 2, 0, 0, 0}));
        // Slot 0 stands for the new bottom after a turn as well, so its picture must be recoloured
        // to match: colour 2 when down, colour 1 when back up.
        EXPECT_EQ(ball(0, 0, 0).get_component<engine::ui::Image>()->color,
                  t0.c_balls[static_cast<std::size_t>(down ? 2 : 1)]);
        // The selection made meanwhile may now go into the tube only when it is upright.
        EXPECT_EQ(arrow(0, 0), down ? "alpha" : "arrow_down");
        tap_ball(0, 1, 0);  // ends the selection
        // A selection left over would make the next pass's arrow tap a try at pouring instead of a
        // turn.
        ASSERT_FALSE(panel(0).g_select_ball);
    }
    EXPECT_FALSE(t0.bo_rotate);
}

// The setup leaves tube 0 {2, 1} upside down, tube 1 {2} and tube 2 {3, 3, 1}. Taps at tube 0 must
// change nothing, yet its reversed balls are part of the content that wins the round.
TEST_F(LaboratoryTest, AnUpsideDownTubeNeitherGivesNorTakesButCounts) {
    start(3);
    until_play();
    play(0, {{false, 0, 1, 2}, {false, 1, 1, 0}, {true, 0, 0, 0}});  // tube 0 {2, 1}, down
    settle(0);
    ASSERT_TRUE(panel(0).c_tubes[0].bo_rotate);
    // Its balls cannot be taken, whether or not another tube's are.
    tap_ball(0, 0, 0);
    EXPECT_FALSE(panel(0).g_select_ball);
    tap_ball(0, 2, 2);
    ASSERT_EQ(panel(0).g_select_ball.get(), &ball(0, 2, 2));
    EXPECT_EQ(arrow(0, 0), "alpha");
    tap_ball(0, 0, 1);
    tap_arrow(0, 0);
    // Refused taps must leave the selection as it was, since the winning pour below relies on it
    // and taps only the goal's arrow.
    EXPECT_EQ(panel(0).g_select_ball.get(), &ball(0, 2, 2));
    EXPECT_EQ(panel(0).c_tube_selected, &panel(0).c_tubes[2]);
    EXPECT_EQ(tube(0, 0), (Slots{2, 1, 0, 0, 0}));
    EXPECT_EQ(tube(0, 2), (Slots{3, 3, 1, 0, 0}));
    // The selection still pours elsewhere, and the reversed content counts for the target.
    Board b = board(0);
    // Describes the pour that the selection in hand is about to make, the ball of colour 1 from
    // tube 2 onto tube 1. The target is thus exactly one tap away.
    const Move last{false, 2, 2, 1};
    const Content target = apply(b, last)->content();
    set_target(target);
    tap_arrow(0, 1);
    EXPECT_EQ(panel(0).in_score, 1);
    EXPECT_EQ(game().in_sample, 2);
}

// The target is worked out by playing the moves on a model board first, so the chosen panel is
// sure to reach it with its last move.
TEST_F(LaboratoryTest, TheFirstPanelToShowTheTargetTakesTheRound) {
    struct Case {
        const char* what;
        std::vector<Move> moves;
        int winner;
    };
    for (const Case& c : std::vector<Case>{{"by a pour", {{false, 2, 0, 1}}, 1},
                                           {"by a turn", {{false, 2, 1, 0}, {true, 0, 0, 0}}, 2},
                                           {"by turning the start", {{true, 1, 0, 0}}, 0}}) {
        SCOPED_TRACE(c.what);
        start(3);
        until_play();
        Board b = Board::start();
        // The result of apply is used without a check, so the moves listed must be legal from the
        // start content. Turning tube 1 leaves {2, 2} unchanged, which makes that target the start
        // content all panels already show; the point still goes to panel 0, which moved.
        for (const Move& m : c.moves)
            b = *apply(b, m);
        set_target(b.content());
        play(c.winner, c.moves);
        EXPECT_EQ(game().in_sample, 2);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(panel(p).in_score, p == c.winner ? 1 : 0);
            EXPECT_EQ(mark(p), p == c.winner ? "o" : "x");
            // The result marks have only begun to fade, so this must come before the steps below.
            EXPECT_GT(panel(p).im_player_info->color.w, 0.5f);
            EXPECT_EQ(part(p, "text_score").get_component<engine::ui::Text>()->text,
                      p == c.winner ? "1" : "0");
            EXPECT_EQ(part(p, "text_sample").get_component<engine::ui::Text>()->text, "2/10");
        }
        // The marks fade within a second; the new round starts from the start content.
        step(62);
        settle(c.winner);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(panel(p).im_player_info->color, glm::vec4(0));
            // The key holds the contents and which tubes stand upside down, so a tube left turned
            // by the winning move would show here too.
            EXPECT_EQ(board(p).key(), Board::start().key());
        }
    }
}

// Panel 0 wins while panel 1 is in the middle of something. The new round must clear panel 1's
// selection, turn and picture at once, or they would finish later on fresh tubes.
TEST_F(LaboratoryTest, ARoundEndingMidwayEndsTheOtherPanelsSelectionTurnAndPourPicture) {
    struct Case {
        const char* what;
        // Brings panel 1 into the state under test. The turn has to come first, because an arrow
        // tapped with a ball selected pours instead of turning.
        std::function<void(LaboratoryTest&)> under_way;
    };
    const std::vector<Case> cases = {
        {"a selection during a turn",
         [](LaboratoryTest& t) {
             t.tap_arrow(1, 1);
             t.tap_ball(1, 0, 1);
         }},
        {"a pour picture during a turn",
         [](LaboratoryTest& t) {
             t.tap_arrow(1, 2);
             t.pour(1, 0, 0, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(2);
        until_play();
        const Move win{false, 2, 0, 0};
        set_target(apply(Board::start(), win)->content());
        // Panel 0 selects its ball beforehand, so that one more tap wins. Half a turn at 500
        // degrees a second lasts 0.36 seconds, and the win has to fall within it.
        tap_ball(0, 2, 0);
        c.under_way(*this);
        // Guards the timing: if the turn had already ended, the checks below would pass without
        // testing anything.
        ASSERT_TRUE(panel(1).c_tube_rotation);
        tap_arrow(0, 0);
        ASSERT_EQ(panel(0).in_score, 1);
        auto& p1 = panel(1);
        EXPECT_FALSE(p1.g_select_ball);
        EXPECT_EQ(p1.c_tube_selected, nullptr);
        EXPECT_EQ(p1.c_tube_rotation, nullptr);
        EXPECT_EQ(p1.fl_hori_time, 0);
        for (int t = 0; t < kTubes; ++t) {
            EXPECT_EQ(arrow(1, t), "arrow_rotate");
            // A tube hidden behind its pour picture has to come back when the picture is cut
            // short.
            EXPECT_TRUE(part(1, "tube" + std::to_string(t)).active_self());
            EXPECT_EQ(
                p1.c_tubes[static_cast<std::size_t>(t)].t_root->transform().local_euler_angles().z,
                0);
            for (auto& ring : p1.c_tubes[static_cast<std::size_t>(t)].im_ball_es)
                EXPECT_EQ(ring->color, glm::vec4(0));
        }
        // Nothing left over ends later.
        step(40);
        // The 40 frames outlast both what was left of the half turn, about 22 frames in full, and
        // the quarter second of a pour picture.
        EXPECT_EQ(board(1).key(), Board::start().key());
        EXPECT_EQ(p1.in_score, 0);
        EXPECT_EQ(game().in_sample, 2);
    }
}

TEST_F(LaboratoryTest, WhenTheTimeRunsOutEveryPanelGetsAnXAndNobodyScores) {
    start(4);
    until_play();
    engine::Object& bar = *game().t_line;
    // At 60 frames a second these are 20 seconds, half of a 40-second round.
    step(1200);
    // Half way the bar is half as tall and has turned from green to red.
    EXPECT_NEAR(bar.transform().local_scale().y, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(bar.transform().local_scale().x, 1);
    const glm::vec4 half = bar.get_component<engine::ui::Image>()->color;
    EXPECT_NEAR(half.x, 1, 0.02);
    EXPECT_NEAR(half.y, 0, 0.02);
    // Changes panel 3's board, so that the comparison with the start content further down proves a
    // reset.
    pour(3, 0, 0, 1);  // a move that wins nothing
    // About 1200 frames of the round remain; the rest of the 1300 is leeway.
    ASSERT_TRUE(until([&] { return game().in_sample == 2; }, 1300));
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(mark(p), "x");
        EXPECT_EQ(panel(p).in_score, 0);
        EXPECT_EQ(board(p).key(), Board::start().key());
    }
    EXPECT_EQ(game().phase, "play");
    EXPECT_EQ(bar.transform().local_scale(), glm::vec3(1));
    EXPECT_EQ(bar.get_component<engine::ui::Image>()->color, glm::vec4(0, 1, 0, 1));
}

// Ties are part of the cases: with no round won, all four players share the highest score of 0 and
// are all named.
TEST_F(LaboratoryTest, TheEndNamesEveryPlayerWithTheHighestScore) {
    struct Case {
        const char* lang;
        int players;
        // Panels that win a round, in order of play. The end text goes by seat instead: {2, 0}
        // reads "1,3".
        std::vector<int> winners;
        const char* text;
        const char* player;
    };
    for (const Case& c :
         std::vector<Case>{{"English", 4, {}, "1,2,3,4PLAYER WIN!", "PLAYER"},
                           {"Korean", 3, {2, 0}, "1,3플레이어 승리!", "플레이어"},
                           {"Japanese", 2, {1}, "2プレイヤーの勝利！", "プレイヤー"}}) {
        SCOPED_TRACE(c.lang);
        start(c.players);
        device().settings().set_string("lang", c.lang);
        // The scene is opened again so that its texts are set up with the language just stored.
        device().open_scene("11");
        step();
        until_play();
        // Each panel names its player in the game's language.
        for (int p = 0; p < c.players; ++p)
            EXPECT_EQ(part(p, "text_player").get_component<engine::ui::Text>()->text,
                      std::to_string(p + 1) + " " + c.player);
        for (int w : c.winners) {
            // Turning tube 1 from the start leaves {2, 2}, so one turn is enough to win. The
            // target has to be set again for each winner because a won round brings a new one.
            set_target(apply(Board::start(), {true, 1, 0, 0})->content());
            turn(w, 1);
        }
        // A turn under way when the game ends (the developer key) scores nothing after it.
        set_target(apply(Board::start(), {true, 2, 0, 0})->content());
        tap_arrow(0, 2);
        device().input().type_text("e");
        step();
        EXPECT_EQ(game().phase, "end");
        settle(0);
        // Settling let the turn's time pass, so a point wrongly given for it would show. Panel 0
        // keeps the rounds it won before: one in the Korean case, none in the others.
        EXPECT_EQ(panel(0).in_score, std::count(c.winners.begin(), c.winners.end(), 0));
        EXPECT_EQ(end_text(), c.text);
        EXPECT_EQ(
            scene().find("Canvas/g_end/g_end_button/Text")->get_component<engine::ui::Text>()->text,
            c.lang == std::string("Korean")    ? "메인메뉴로 돌아가기"
            : c.lang == std::string("English") ? "Back to main menu"
                                               : "メインメニューに戻る");
        click(*scene().find("Canvas/g_end/g_end_button"));
        step(2);
        EXPECT_EQ(scene().name(), "main");
    }
}

// The back key must only open the dialog; the menu comes after its OK button is clicked.
TEST_F(LaboratoryTest, TheBackKeyAsksBeforeLeavingForTheMenu) {
    start(2);
    until_play();
    device().input().press_key(engine::Key::Escape);
    step(2);
    engine::Object* dialog = scene().find("Canvas_back/g_ui_back/g_back");
    ASSERT_TRUE(dialog && dialog->active_in_hierarchy());
    click(*scene().find("Canvas_back/g_ui_back/g_back/g_back_bu_ok"));
    step(2);
    EXPECT_EQ(scene().name(), "main");
}

}  // namespace
