/*
 * Checks how queued input turns into the state a game sees in a frame, and how a text script of
 * numbered lines feeds that queue. Events pushed or scheduled have no effect until a frame begins,
 * which applies them and drops the one-frame states of the frame before. Frames are therefore
 * begun one by one, in rising order.
 */
#include <gtest/gtest.h>

#include "engine/core/input.hpp"

using namespace engine;

namespace {

TEST(Input, PressAndReleaseGivenTogetherAreSeenOnTwoFrames) {
    Input in;
    // A click queues a press and a release at once. The release is held back to frame 2, or a game
    // that looks once a frame would never see the button down.
    in.click({10, 20});
    in.begin_frame(1);
    EXPECT_TRUE(in.get_mouse_button_down(0));
    EXPECT_TRUE(in.get_mouse_button(0));
    EXPECT_EQ(in.mouse_position(), glm::vec2(10, 20));
    in.begin_frame(2);
    EXPECT_FALSE(in.get_mouse_button_down(0));
    EXPECT_TRUE(in.get_mouse_button_up(0));
    EXPECT_FALSE(in.get_mouse_button(0));
    in.begin_frame(3);
    EXPECT_FALSE(in.get_mouse_button_up(0));
}

TEST(Input, TouchesGoThroughTheirPhases) {
    Input in;
    in.push({InputEvent::Type::TouchDown, Key::None, 0, 3, {5, 5}, {}});
    // A move in the same frame as the touch's start updates the position but leaves the phase at
    // Began, so the start isn't lost.
    in.push({InputEvent::Type::TouchMove, Key::None, 0, 3, {8, 9}, {}});
    in.begin_frame(1);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, glm::vec2(8, 9));
    in.begin_frame(2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.push({InputEvent::Type::TouchMove, Key::None, 0, 3, {10, 9}, {}});
    // The move and the end share a frame: Ended wins as the phase, and the delta still counts the
    // move, from (8, 9) to (10, 9). The touch stays listed for this frame and is gone in the next.
    in.push({InputEvent::Type::TouchUp, Key::None, 0, 3, {10, 9}, {}});
    in.begin_frame(3);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).delta, glm::vec2(2, 0));
    in.begin_frame(4);
    EXPECT_EQ(in.touch_count(), 0);
}

TEST(Input, TypedTextAndKeysBelongToOneFrame) {
    Input in;
    in.type_text("p");
    in.press_key(Key::Escape);
    in.begin_frame(1);
    EXPECT_EQ(in.input_string(), "p");
    EXPECT_TRUE(in.get_key_down(Key::Escape));
    // The key was pressed and released in one call, so its release shows here, a frame after the
    // press, while the typed text is already gone.
    in.begin_frame(2);
    EXPECT_EQ(in.input_string(), "");
    EXPECT_TRUE(in.get_key_up(Key::Escape));
}

TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    // Each line gives the frame, the kind and its values. Text takes the rest of the line, so "2
    // hearts" keeps its number and its space.
    auto s = InputScript::parse(
        "# comment\n"
        "1 click 10 20\n"
        "2 touch 1 began 5 6\n"
        "3 touch 1 ended 5 6\n"
        "4 key escape\n"
        "5 text 2 hearts\n"
        "6 rclick 1 1\n",
        error);
    ASSERT_TRUE(s) << error;
    Input in;
    s->schedule_into(in);
    in.begin_frame(1);
    EXPECT_TRUE(in.get_mouse_button_down(0));
    in.begin_frame(2);
    EXPECT_EQ(in.touch_count(), 1);
    in.begin_frame(3);
    in.begin_frame(4);
    EXPECT_TRUE(in.get_key_down(Key::Escape));
    in.begin_frame(5);
    EXPECT_EQ(in.input_string(), "2 hearts");
    in.begin_frame(6);
    EXPECT_TRUE(in.get_mouse_button_down(1));
}

TEST(InputScript, ReportsTheLineOfAFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 click 10\n", "line 1: click needs x and y"},
        {"\n0 click 1 1\n", "line 2: a frame number of 1 or more first"},
        {"1 key nokey\n", "line 1: unknown key \"nokey\""},
        {"1 touch 0 hover 1 1\n", "line 1: touch phase must be began, moved, ended or cancelled"},
        {"x click 1 1\n", "line 1: a frame number of 1 or more first"},
        {"1 text\n", "line 1: text needs something to type"},
    };
    for (auto& [text, want] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, error));
        EXPECT_EQ(error, want);
    }
}

}  // namespace
