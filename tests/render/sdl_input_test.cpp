// SDL's events as the games' input sees them.
#include <SDL2/SDL.h>

#include <cstring>

#include <gtest/gtest.h>

#include "engine/render/sdl_input.hpp"

namespace {

using T = engine::InputEvent::Type;
// Mouse events count in window points and the games in pixels; the factor of 2 between the sizes
// shows up if a conversion is left out.
constexpr glm::ivec2 kWindow{640, 360}, kPixels{1280, 720};  // a high-density screen

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks an event that SDL made up
// from a touch.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in points
// as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

TEST(SdlInput, MousePointsAreInPixelsFromTheBottomLeft) {
    engine::SdlInput in;
    auto ev =
        in.translate(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60), kWindow, kPixels);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, T::MouseDown);
    EXPECT_EQ(ev[0].button, 0);
    // The point (100, 60) doubles to (200, 120), and SDL counts y from the top, so it becomes 720
    // - 120 = 600.
    EXPECT_EQ(ev[0].position, glm::vec2(200, 720 - 120));
}

TEST(SdlInput, RightButtonAndEscapeReachTheGamesAsBack) {
    engine::SdlInput in;
    auto r =
        in.translate(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1), kWindow, kPixels);
    ASSERT_EQ(r.size(), 1u);
    // SDL numbers the right button 3 and the left one 1; the games see 1 and 0.
    EXPECT_EQ(r[0].button, 1);
    auto k = in.translate(key(SDL_KEYDOWN, SDLK_ESCAPE), kWindow, kPixels);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].key, engine::Key::Escape);
    EXPECT_TRUE(in.translate(key(SDL_KEYDOWN, SDLK_ESCAPE, 1), kWindow, kPixels).empty())
        << "key repeats are not new presses";
}

// A touch screen makes SDL send mouse events too; only the touch may reach the games.
TEST(SdlInput, TouchComesThroughOnceWithoutItsSyntheticMouse) {
    engine::SdlInput in;
    auto synthetic = mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(in.translate(synthetic, kWindow, kPixels).empty());
    // Motion has its own part of the event union, so its which must be set there and not through
    // the button fields.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(in.translate(motion, kWindow, kPixels).empty());

    auto down = in.translate(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), kWindow, kPixels);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, T::TouchDown);
    EXPECT_EQ(down[0].touch_id, 0);
    // A quarter of 1280 is 320, and a quarter of 720 down from the top is 720 - 180 = 540.
    EXPECT_EQ(down[0].position, glm::vec2(320, 540));
}

TEST(SdlInput, FingersTakeTheLowestFreeIds) {
    engine::SdlInput in;
    // All calls go to the same SdlInput, since the table of fingers lives in it between events.
    // at(0) throws if an event yields nothing, where [0] would read past the end.
    auto id = [&](Uint32 type, SDL_FingerID f) {
        return in.translate(finger(type, f, 0.5f, 0.5f), kWindow, kPixels).at(0).touch_id;
    };
    EXPECT_EQ(id(SDL_FINGERDOWN, 900), 0);
    EXPECT_EQ(id(SDL_FINGERDOWN, 901), 1);
    EXPECT_EQ(id(SDL_FINGERMOTION, 901), 1);
    // The lifting finger must still report the id it had; only after that is the id free for the
    // next finger.
    EXPECT_EQ(id(SDL_FINGERUP, 900), 0);
    EXPECT_EQ(id(SDL_FINGERDOWN, 902), 0) << "the freed id is reused";
    EXPECT_EQ(id(SDL_FINGERUP, 901), 1);
}

TEST(SdlInput, KeysAndTypedText) {
    engine::SdlInput in;
    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
    };
    for (auto c : {Case{SDLK_a, engine::Key::A}, Case{SDLK_7, engine::Key::Num7},
                   Case{SDLK_RETURN, engine::Key::Return}, Case{SDLK_F5, engine::Key::F5},
                   Case{SDLK_BACKSPACE, engine::Key::Backspace}})
        EXPECT_EQ(engine::key_of_sdl(c.sdl), c.key) << c.sdl;
    // A key the games have no use for gives no event at all.
    EXPECT_TRUE(in.translate(key(SDL_KEYDOWN, SDLK_CAPSLOCK), kWindow, kPixels).empty());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a small fixed array, which has ample room for this character's three bytes
    // and the closing zero.
    std::strcpy(text.text.text, "한");
    auto ev = in.translate(text, kWindow, kPixels);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, T::Text);
    EXPECT_EQ(ev[0].text, "한");
}

}  // namespace
