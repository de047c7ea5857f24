#pragma once
// What the tests of the sliding-tile games share: where a tile is on the screen and on its
// panel, and taps on tiles, one or several in the same frame.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "games/puzzle/sliding_tiles/tile_panel.hpp"

namespace tiles_testing {

using games::sliding_tiles::tile_panel;

/// The screen point of a world point seen by the main camera.
inline glm::vec2 screen_of(engine::Device& device, glm::vec3 world) {
    auto* cam = engine::Camera::main(device.scene());
    return glm::vec2(cam->world_to_screen_point(world, device.screen_size()));
}

/// The tile standing on cell (a, b) of a panel, or nullptr.
inline engine::Object* tile_on(const tile_panel& p, glm::ivec2 cell) {
    engine::Object* c = p.t_pos[cell.x][cell.y].get();
    return c ? games::sliding_tiles::F_find_cubix(p.t_cubixes, *c, 20) : nullptr;
}

/// The cell a tile stands on, or (-1, -1) between cells.
inline glm::ivec2 cell_of(const tile_panel& p, const engine::Object& tile) {
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            if (tile_on(p, {a, b}) == &tile) return {a, b};
    return {-1, -1};
}

/// The screen point of the object's top, as a finger sees it.
inline glm::vec2 screen_of(engine::Device& device, const engine::Object& o) {
    return screen_of(device, o.transform().position() + glm::vec3(0, 8, 0));
}

/// Fingers touch all the points in the same frame and lift in the next.
inline void touch_together(engine::Device& device, const std::vector<glm::vec2>& points) {
    using T = engine::InputEvent::Type;
    for (std::size_t i = 0; i < points.size(); ++i)
        device.input().push(
            {T::TouchDown, engine::Key::None, 0, static_cast<int>(i), points[i], {}});
    for (std::size_t i = 0; i < points.size(); ++i)
        device.input().push({T::TouchUp, engine::Key::None, 0, static_cast<int>(i), points[i], {}});
}

/// A finger on the tile standing on cell (a, b) of the panel; the next frame sees the touch.
inline void tap_cell(engine::Device& device, const tile_panel& p, glm::ivec2 cell) {
    engine::Object* tile = tile_on(p, cell);
    ASSERT_NE(tile, nullptr) << "no tile on (" << cell.x << ", " << cell.y << ")";
    touch_together(device, {screen_of(device, *tile)});
}

/// Steps until the condition holds, at most the given frames; false when it never did.
inline bool step_until(engine::Device& device, const std::function<bool()>& done,
                       int frames = 1200) {
    for (int i = 0; i < frames && !done(); ++i)
        device.run_frames(1);
    return done();
}

/// Whether a slide of some panel is running.
template <class Game>
bool any_moving(Game& game) {
    for (std::size_t i = 0; i < game.panel_count(); ++i)
        if (game.panel(i).bo_moving) return true;
    return false;
}

}  // namespace tiles_testing
