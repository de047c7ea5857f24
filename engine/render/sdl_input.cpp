/*
 * Translates SDL events into the engine's own input events. translate picks the event kind, maps
 * keys and buttons through the helpers, and turns positions into framebuffer pixels with y
 * pointing up. Touches also depend on fingers_, which remembers the small id of each finger from
 * its first event until it lifts.
 */
#include "engine/render/sdl_input.hpp"

#include <SDL2/SDL.h>

#include <set>

namespace engine {

Key key_of_sdl(std::int32_t k) {
    // Letters and digits in Key are taken to have their character codes, so SDLK_c gives 'a' + 2,
    // which is 'c'. The function keys likewise rely on F1 to F12 being consecutive in both sets.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>('a' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The back button of Android devices acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_DELETE:
            return Key::Delete;
        default:
            return Key::None;
    }
}

namespace {
// Numbers the buttons left 0, right 1, middle 2, unlike SDL, which puts the middle before the
// right. Others give -1, which translate drops.
int button_of_sdl(std::uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Scales window units to pixels, which differ on high-density screens, and turns y upwards. With
// an 800 by 600 window and 1600 by 1200 pixels, (100, 50) becomes (200, 1100). An empty window
// uses a scale of 1 to avoid dividing by zero.
glm::vec2 from_window(int x, int y, glm::ivec2 window, glm::ivec2 pixels) {
    glm::vec2 scale =
        window.x > 0 && window.y > 0 ? glm::vec2(pixels) / glm::vec2(window) : glm::vec2(1);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(pixels.y) - static_cast<float>(y) * scale.y};
}

// Finger positions come as fractions of the window with y downwards: (0.25, 0.25) on 800 by 600
// pixels becomes (200, 450).
glm::vec2 from_normalized(float x, float y, glm::ivec2 pixels) {
    return {x * static_cast<float>(pixels.x), (1 - y) * static_cast<float>(pixels.y)};
}
}  // namespace

int SdlInput::finger_id(std::int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    std::set<int> used;
    for (auto& [f, id] : fingers_)
        used.insert(id);
    // Takes the lowest free id, so ids stay small and are used again: with 0 and 2 held, a new
    // finger gets 1.
    int id = 0;
    while (used.count(id))
        ++id;
    fingers_[finger] = id;
    return id;
}

std::vector<InputEvent> SdlInput::translate(const SDL_Event& e, glm::ivec2 window,
                                            glm::ivec2 pixels) {
    using T = InputEvent::Type;
    std::vector<InputEvent> out;
    InputEvent ev;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL repeat the key-down event; dropping repeats leaves one
            // KeyDown per press.
            if (e.key.repeat) break;
            ev.key = key_of_sdl(e.key.keysym.sym);
            if (ev.key == Key::None) break;
            ev.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            out.push_back(ev);
            break;
        case SDL_TEXTINPUT:
            ev.type = T::Text;
            ev.text = e.text.text;
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events; those are dropped here and for buttons,
            // as the finger cases already handle them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = T::MouseMove;
            ev.position = from_window(e.motion.x, e.motion.y, window, pixels);
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            ev.button = button_of_sdl(e.button.button);
            if (ev.button < 0) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            ev.position = from_window(e.button.x, e.button.y, window, pixels);
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            ev.touch_id = finger_id(e.tfinger.fingerId);
            ev.position = from_normalized(e.tfinger.x, e.tfinger.y, pixels);
            ev.type = e.type == SDL_FINGERDOWN ? T::TouchDown
                      : e.type == SDL_FINGERUP ? T::TouchUp
                                               : T::TouchMove;
            // The finger is forgotten only after its id has been copied into the event, so TouchUp
            // carries the same id as TouchDown and the id is then free for the next finger.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            out.push_back(ev);
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace engine
