/*
 * Plays the duck block game through real presses on the screen and compares its public state,
 * labels, bars, sounds and physics bodies with exact expected values. A turn runs from phase
 * "selectblock", where a held block charges the power, through "time", where the tower settles
 * after the shot, and back again or on to "death". The tests advance that cycle by whole frames,
 * and press and release each run a frame themselves, so the frame counts include them. Blocks are
 * looked up by layer and index, and a lookup yields nullptr once the block has fallen away. The
 * last test is a disabled simulation that measures how long careful games last.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "tests/games/duck_block/duck_block_fixture.hpp"

namespace duck_block_testing {

namespace {

const glm::vec4 kHeld{1, 1, 0.2f, 1};
const glm::vec4 kShot{0.73f, 0.78f, 1, 1};

}  // namespace

// ---- messages -------------------------------------------------------------------------------

TEST_F(DuckBlockTest, TheFirstAndNextMessagesAndTheLabelsInEachLanguage) {
    struct Case {
        const char* lang;
        const char* first;
        const char* next;
        const char* time;
        const char* power;
    };
    for (const Case& c :
         {Case{"English", "First player. Touch a Block and Add Power!",
               "Next player. Touch a Block and Add Power!", "Time", "Power"},
          Case{"Korean", "첫 번째 플레이어. 블럭을 터치하여 힘을 주세요!",
               "다음 플레이어. 블럭을 터치하여 힘을 주세요!", "시간", "파워"},
          Case{"Japanese", "最初のプレイヤー。ブロックをタッチしてパワーをためよう！",
               "次のプレイヤー。ブロックをタッチしてパワーをためよう！", "時間", "パワー"}}) {
        SCOPED_TRACE(c.lang);
        // A new game for each language starts the turn counter at zero again, which the wait for
        // in_next == 2 below relies on.
        open_game("1", 2, 1, c.lang);
        EXPECT_EQ(info().text, c.first);
        EXPECT_EQ(text("te_time"), c.time);
        EXPECT_EQ(text("te_power"), c.power);
        // The message fades out in about 67 frames.
        EXPECT_GT(info().color.w, 0.95f);
        // Letting the message fade completely first gives the later check of a fully opaque colour
        // its meaning: the next turn must have restored it.
        step(70);
        EXPECT_LE(info().color.w, 0);
        shoot(block(4, 1), 2);
        // The wait allows five frames more than the settling takes, so a turn that never ends
        // fails here instead of hanging.
        ASSERT_TRUE(until([&] { return game().phase == "selectblock"; }, kSettlingFrames + 5));
        EXPECT_EQ(info().text, c.next) << "no player numbers, the next player each time";
        EXPECT_EQ(info().color, glm::vec4(1));
        shoot(block(4, 2), 2);
        // The text is the same after both shots, so the counter is what tells that the second turn
        // is over.
        ASSERT_TRUE(until([&] { return game().in_next == 2; }, kSettlingFrames + 5));
        EXPECT_EQ(info().text, c.next);
    }
}

TEST_F(DuckBlockTest, TheTowerStandsStillWhileNobodyTouchesIt) {
    const glm::vec3 duck_at = duck().transform().position();
    // 1800 frames without input give any slow drift or jitter in the stacked bodies time to show.
    step(30 * 60);
    EXPECT_EQ(game().phase, "selectblock");
    EXPECT_LT(glm::distance(duck().transform().position(), duck_at), 1.0f);
    for (int index = 0; index < Tower::kSide * Tower::kSide; ++index)
        ASSERT_NE(block(Tower::kLayers - 1, index), nullptr) << index;
}

// ---- presses --------------------------------------------------------------------------------

TEST_F(DuckBlockTest, AReleaseWithoutABlockShootsNothingAndTheTurnGoesOn) {
    // Names with a "b" in them do not make blocks: only the tower's blocks are.
    engine::Object& table = scene().create("table_board");
    // Placed well to the side and above the base, so that the finger can reach it without the
    // tower in between.
    table.transform().set_position(Tower::kBase + glm::vec3(150, 40, 0));
    table.add_component<engine::BoxCollider>().size = glm::vec3(40);
    step();
    struct Case {
        const char* what;
        glm::vec2 at;
        const char* found;  // what the finger lands on, nullptr for nothing
    };
    for (const Case& c :
         {Case{"the pedestal", screen_of(Tower::kBase - glm::vec3(0, 20, 38)), "g_pedestal"},
          Case{"the duck", screen_of(duck().find_child("body")->transform().position()), "body"},
          Case{"the sky", {640, 700}, nullptr},
          Case{"an object named with a b",
               screen_of(table.transform().position() - glm::vec3(0, 0, 20)), "table_board"}}) {
        SCOPED_TRACE(c.what);
        // Checks first what really lies under the point; a hidden target would otherwise let the
        // case pass for the wrong reason.
        engine::Object* under = engine::Physics::pick(scene(), c.at);
        ASSERT_EQ(under ? under->name() : "", c.found ? c.found : "");
        press(c.at);
        EXPECT_FALSE(game().bo_touch);
        // Twenty frames would charge a held block to 0.4, so a power still at 0 after the release
        // shows that no hold ever began.
        step(20);
        release();
        EXPECT_EQ(game().phase, "selectblock");
        EXPECT_EQ(game().fl_power, 0);
        step(3);
        EXPECT_EQ(game().phase, "selectblock");
        EXPECT_EQ(game().in_next, 0);
    }
    // The tower stands as built: nothing was pushed.
    EXPECT_NEAR(block(0, 1)->transform().position().z, Tower::kBase.z - Tower::kPitch, 0.5f);
}

TEST_F(DuckBlockTest, PressesWaitWhileTheBackDialogCountsAsOpen) {
    engine::Object* b = block(4, 1);
    device().input().press_key(engine::Key::Escape);
    step(2);
    ASSERT_TRUE(scene().find("g_back"));
    press(screen_of(b));
    EXPECT_FALSE(game().bo_touch);
    release();
    // Closed, the dialog still counts as open for half a second.
    device().input().press_key(engine::Key::Escape);
    // Only a couple of frames pass before the next press, which keeps it well inside the half
    // second.
    step(2);
    ASSERT_FALSE(scene().find("g_back"));
    press(screen_of(b));
    EXPECT_FALSE(game().bo_touch);
    release();
    EXPECT_EQ(game().phase, "selectblock");
    step(30);
    // The same block that was refused twice now shoots, so the refusals came from the dialog and
    // not from the block or the point pressed.
    shoot(b, 2);
    EXPECT_EQ(game().phase, "time");
}

TEST_F(DuckBlockTest, ABlockThatFallsAwayWhileHeldEndsTheHoldWithNothingShot) {
    engine::Object* held = block(4, 0);
    press(screen_of(held));
    ASSERT_TRUE(game().bo_touch);
    EXPECT_EQ(colour(held), kHeld);
    // Five units below the pedestal's top, where the next frame removes the block from play while
    // the finger is still down.
    held->transform().set_position(Tower::kBase + glm::vec3(200, -5, 0));
    step();
    EXPECT_EQ(block(4, 0), nullptr);
    release();
    EXPECT_FALSE(game().bo_touch);
    EXPECT_EQ(game().phase, "selectblock");
    // The next press takes another block.
    shoot(block(4, 2), 3);
    EXPECT_EQ(game().phase, "time");
}

TEST_F(DuckBlockTest, AMouseAndAFingerOnOneBlockLiftedTogetherShootItOnce) {
    const glm::vec2 at = screen_of(block(4, 1));
    // Both pointers go down on the same point before the hold is measured, so two sources claim
    // one block.
    device().input().push({engine::InputEvent::Type::MouseMove, engine::Key::None, 0, 0, at, {}});
    device().input().push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, at, {}});
    touch(engine::InputEvent::Type::TouchDown, at);
    step(10);
    ASSERT_TRUE(game().bo_touch);
    // Read after the press, so only sounds from the release count. The counter runs through 0, 1,
    // 2 and wraps: from 2 a single shot gives 0, while a double shot would give 1.
    const int wave = game().in_wave;
    // Only queued here; the release of the finger that follows runs the frame, so both lifts
    // arrive in the same one.
    device().input().push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, at, {}});
    release(at);
    EXPECT_EQ(game().phase, "time");
    EXPECT_EQ(game().in_wave, (wave + 1) % 3) << "one shot, one sound";
}

// ---- power and shot -------------------------------------------------------------------------

TEST_F(DuckBlockTest, ThePowerCountsFromZeroWhileHeldAndSwingsEvery104Frames) {
    engine::Object* b = block(2, 1);
    step(30);
    EXPECT_EQ(game().fl_power, 0) << "nothing counts before a block is held";
    press(screen_of(b));
    ASSERT_TRUE(game().bo_touch);
    EXPECT_EQ(colour(b), kHeld);
    // The press has already run one frame, so the first sample is one step of 0.02 and not 0.
    std::vector<float> seen{game().fl_power};
    // Together with the first sample this makes 208 values, exactly two swings of 104 frames.
    for (int f = 1; f < 208; ++f) {
        step();
        seen.push_back(game().fl_power);
    }
    EXPECT_FLOAT_EQ(seen[0], 0.02f);
    EXPECT_FLOAT_EQ(bar("im_power"), seen.back()) << "the bar shows the power";
    // Up for 51 frames to just above 1, down for 52 to just below 0, and again.
    const auto top = std::max_element(seen.begin(), seen.begin() + 104);
    const auto bottom = std::min_element(seen.begin(), seen.begin() + 104);
    // Index 50 is the 51st step: 51 * 0.02 = 1.02, as the direction turns only once 1 is passed.
    // From there 52 steps down give 1.02 - 1.04 = -0.02 at index 102. Index 103 is back at 0 and
    // index 104 at 0.02, the first value again.
    EXPECT_EQ(top - seen.begin(), 50);
    EXPECT_EQ(bottom - seen.begin(), 102);
    EXPECT_NEAR(*top, 1.02f, 1e-4f);
    EXPECT_NEAR(*bottom, -0.02f, 1e-4f);
    for (std::size_t f = 0; f + 104 < seen.size(); ++f)
        EXPECT_NEAR(seen[f + 104], seen[f], 1e-4f) << f;
    EXPECT_EQ(game().phase, "selectblock") << "holding is not shooting";
}

TEST_F(DuckBlockTest, AQuickReleaseShootsWithTheFirstStepAndAHoldPushesAwayFromTheCamera) {
    struct Case {
        int held_frames;
        float power;
    };
    for (const Case& c : {Case{1, 0.02f}, Case{15, 0.3f}, Case{50, 1.0f}}) {
        SCOPED_TRACE(c.held_frames);
        // Starts a fresh game for each case; after a shot the phase is "time", and the next press
        // would hold nothing.
        SetUp();
        engine::Object* b = block(4, 1);
        // Taken before the shot, since the turn is measured as the rotation that leads from this
        // one to the new one.
        const glm::quat before = b->transform().rotation();
        shoot(b, c.held_frames);
        EXPECT_EQ(game().phase, "time");
        EXPECT_NEAR(game().fl_power, c.power, 1e-4f);
        EXPECT_FALSE(game().bo_touch);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix "glass" whatever follows it.
        EXPECT_EQ(last_sound().rfind("glass", 0), 0u) << last_sound();
        // Turned at random as far as the power, and pushed along +z.
        const float turned =
            glm::degrees(glm::angle(b->transform().rotation() * glm::inverse(before)));
        EXPECT_GT(turned, 0);
        EXPECT_GT(b->get_component<engine::Rigidbody>()->velocity().z, 0);
    }
}

// ---- settling -------------------------------------------------------------------------------

TEST_F(DuckBlockTest, TheTowerSettlesFor201FramesIgnoringPressesThenTheNextTurnBegins) {
    engine::Object* shot = block(4, 1);
    shoot(shot, 5);
    ASSERT_EQ(game().phase, "time");
    // A press while the tower settles holds nothing.
    press(screen_of(block(3, 0)));
    EXPECT_FALSE(game().bo_touch);
    EXPECT_NE(colour(block(3, 0)), kHeld);
    release();
    // The settling began on the frame of the shot's release, two frames ago.
    int frames = 3;
    while (game().phase == "time" && frames < 400) {
        step();
        ++frames;
        // The bar is compared only while settling goes on, because the frame that ends it refills
        // the bar to 1. At frame 3 it shows 0.985, at frame 200 it reaches 0, and frame 201 ends
        // the phase.
        if (game().phase == "time") {
            EXPECT_NEAR(bar("im_time"), 1 - 0.005f * static_cast<float>(frames), 1e-3f);
        }
    }
    EXPECT_EQ(frames, kSettlingFrames);
    EXPECT_EQ(game().phase, "selectblock");
    EXPECT_EQ(game().in_next, 1);
    EXPECT_EQ(colour(shot), kShot) << "the shot block is marked";
    EXPECT_EQ(game().fl_power, 0);
    EXPECT_EQ(bar("im_time"), 1);
    EXPECT_EQ(bar("im_power"), 1);
    EXPECT_FALSE(game().g_touched);
}

TEST_F(DuckBlockTest, ABlockBelowThePedestalTopIsGoneAtOnce) {
    engine::Object* low = block(0, 4);
    engine::Object* high = block(1, 4);
    // Taken out of the tower, one just above the top, one just below it.
    low->transform().set_position(Tower::kBase + glm::vec3(300, -0.5f, 0));
    high->transform().set_position(Tower::kBase + glm::vec3(-300, 0.5f, 0));
    // Kinematic bodies ignore gravity, so the frame below judges both blocks at exactly the
    // heights set here, half a unit either side of the limit.
    low->get_component<engine::Rigidbody>()->set_kinematic(true);
    high->get_component<engine::Rigidbody>()->set_kinematic(true);
    step();
    EXPECT_EQ(block(0, 4), nullptr);
    EXPECT_NE(block(1, 4), nullptr);
}

// ---- the end --------------------------------------------------------------------------------

TEST_F(DuckBlockTest, TheDuckFallingWhileTheTowerSettlesEndsTheGame) {
    shoot(block(4, 2), 4);
    step(40);
    ASSERT_EQ(game().phase, "time");
    // Remembered before the defeat, as the shake starts with it and must end at precisely this
    // position.
    const glm::vec3 camera = scene().find("Main Camera")->transform().position();
    duck().transform().set_position(Tower::kBase + glm::vec3(0, -2, -60));
    step();
    EXPECT_EQ(game().phase, "death");
    // Still above 0, which shows that the fall ended the game at once rather than when the
    // settling ran out.
    const float time_left = game().fl_time;
    EXPECT_GT(time_left, 0);
    EXPECT_EQ(info().text, "You defeat!");
    EXPECT_TRUE(duck().get_component<engine::Rigidbody>()->is_kinematic());
    EXPECT_EQ(last_sound(), "s_music_unmyung");
    engine::Object* skull = scene().find("p_skel");
    ASSERT_TRUE(skull);
    EXPECT_NEAR(skull->transform().position().y, -120, 1e-3f);
    EXPECT_TRUE(return_shown());
    // The camera shakes visibly on a view about 320 units tall and comes back after 50 frames.
    float widest = 0;
    // These 45 frames stay within the 50 of the shake; the ten that follow carry the test past its
    // end.
    for (int f = 0; f < 45; ++f) {
        step();
        widest = std::max(
            widest, glm::length(scene().find("Main Camera")->transform().position() - camera));
    }
    EXPECT_GT(widest, 6.0f);
    step(10);
    EXPECT_EQ(scene().find("Main Camera")->transform().position(), camera);
    // The end is final: the time stops, the message stays, presses hold nothing.
    EXPECT_EQ(game().fl_time, time_left);
    EXPECT_EQ(game().phase, "death");
    // An ordinary message would have lost most of its opacity by now, so full alpha shows that
    // this one does not fade.
    EXPECT_EQ(info().color.w, 1);
    press(screen_of(block(3, 1)));
    EXPECT_FALSE(game().bo_touch);
    release();
    EXPECT_EQ(game().in_next, 0);
}

TEST_F(DuckBlockTest, WithEveryBlockGoneTheLastShotLosesThoughTheDuckSitsOnThePedestal) {
    shoot(block(4, 1), 3);
    ASSERT_EQ(game().phase, "time");
    // No frame may run inside these loops: each block is looked up just before it is moved, and
    // after a frame the moved ones would no longer be found.
    for (int layer = 0; layer < Tower::kLayers; ++layer)
        for (int index = 0; index < Tower::kSide * Tower::kSide; ++index)
            block(layer, index)->transform().set_position(Tower::kBase + glm::vec3(0, -50, 0));
    duck().transform().set_position(Tower::kBase + glm::vec3(0, 10, 0));
    ASSERT_TRUE(until([&] { return game().phase != "time"; }, kSettlingFrames));
    // Rules out the other way to lose: the duck is still above the top, so the missing blocks
    // alone decide it.
    EXPECT_GT(duck().transform().position().y, 0) << "the duck lies on the pedestal";
    EXPECT_EQ(game().phase, "death");
    EXPECT_EQ(game().in_next, 0);
    EXPECT_EQ(info().text, "You defeat!");
    EXPECT_TRUE(return_shown());
}

TEST_F(DuckBlockTest, PlayersPassTheDeviceUntilTheDuckFallsThenReturnToTheMenu) {
    // Pushes of a fifth of the power at the tower's foot.
    int turns = 0;
    while (game().phase != "death" && turns < 30) {
        // Asked for anew each turn, since a shot can remove blocks and change which ones the
        // finger can get at.
        const std::vector<engine::Object*> reach = reachable_blocks();
        ASSERT_FALSE(reach.empty());
        shoot(reach.front(), 10);
        ASSERT_TRUE(until([&] { return game().phase != "time"; }, kSettlingFrames + 5));
        ++turns;
        if (game().phase == "selectblock") {
            EXPECT_EQ(game().in_next, turns);
            EXPECT_EQ(info().text, "Next player. Touch a Block and Add Power!");
        }
    }
    ASSERT_EQ(game().phase, "death") << "the duck still stands after " << turns << " turns";
    EXPECT_GE(turns, 3);
    // The counter rises only when a turn settles with the duck still up: a fall on turn 5 leaves
    // it at 4.
    EXPECT_EQ(game().in_next, turns - 1) << "the turn on which the duck fell is not finished";
    EXPECT_EQ(info().text, "You defeat!");
    EXPECT_LT(duck().transform().position().y, 0);
    step(30);
    testing_support::click_uncovered(device(), scene().find("bu_returnmenu"));
    step(3);
    EXPECT_EQ(scene().name(), "main");
}

}  // namespace duck_block_testing

namespace duck_block_testing {

// Careful play over seeded games, as a player at the tower: each turn the finger takes a block
// of the lowest layers it can reach and holds it for a power of up to 0.3. Prints how many
// turns each game lasted (slow: run it by name).
TEST_F(DuckBlockTest, DISABLED_CarefulGamesLastSeveralTurns) {
    constexpr int kGames = 20, kMostTurns = 60;
    std::vector<int> lengths;
    for (int g = 1; g <= kGames; ++g) {
        open_game("1", 2, static_cast<std::uint64_t>(g));
        // Drawing the choices from the generator of the seeded device makes game g play the same
        // way on each run; it is fetched after open_game for that reason.
        engine::Random& hand = device().random();
        int turns = 0;
        while (game().phase != "death" && turns < kMostTurns) {
            std::vector<engine::Object*> reach = reachable_blocks();
            // Rounding up keeps at least one block: 5 become 3, and 1 stays 1.
            ASSERT_FALSE(reach.empty());
            // The lower half of what the finger reaches.
            reach.resize((reach.size() + 1) / 2);
            // The upper end of range is exclusive, so the size itself is a valid bound for an
            // index.
            engine::Object* b =
                reach[static_cast<std::size_t>(hand.range(0, static_cast<int>(reach.size())))];
            // 1 to 15 frames of holding, thus a power of 0.02 to 0.3.
            shoot(b, hand.range(1, 16));
            ASSERT_TRUE(until([&] { return game().phase != "time"; }, kSettlingFrames + 5));
            ++turns;
        }
        // A game still undecided after 60 turns is recorded as -1, which sorts to the front and so
        // also fails the final expectation.
        lengths.push_back(game().phase == "death" ? turns : -1);
        std::printf("game %d: %d turns\n", g, lengths.back());
    }
    std::sort(lengths.begin(), lengths.end());
    // With 20 games the median printed is the element at index 10, the upper of the two middle
    // ones.
    std::printf("shortest %d, median %d, longest %d\n", lengths.front(),
                lengths[lengths.size() / 2], lengths.back());
    EXPECT_GE(lengths.front(), 2) << "no careful game ends on its first shot";
}

}  // namespace duck_block_testing
