#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/input.hpp"

union SDL_Event;

namespace engine {

/// The engine key of an SDL key code; Key::None for keys the games do not use.
Key key_of_sdl(std::int32_t sdl_keycode);

/// Turns SDL's events into the engine's input events: points flipped to a bottom-left origin
/// in drawing pixels, the mouse events SDL makes up for a touch dropped (the touch itself
/// comes through), touch fingers numbered from 0 as they go down, key repeats dropped.
/// Escape stays Escape and the right button stays button 1: both are back to the games.
class SdlInput {
  public:
    /// The events for one SDL event, for a window of a size in screen coordinates that draws
    /// at a size in pixels.
    std::vector<InputEvent> translate(const SDL_Event& e, glm::ivec2 window_size,
                                      glm::ivec2 pixels);

  private:
    /// The touch id of a finger; a new finger takes the lowest free id.
    int finger_id(std::int64_t finger);

    std::map<std::int64_t, int> fingers_;
};

}  // namespace engine
