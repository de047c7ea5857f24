#pragma once
// The app's own headless device for a game's tests: the game catalog, a fresh data folder, the
// texts in English and a player count.
#include <cstdint>
#include <memory>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/settings.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

inline std::unique_ptr<engine::Device> make_game_device(const TempDir& dir, std::uint64_t seed,
                                                        int players) {
    app::RuntimeOptions o;
    o.data_dir = dir.path();
    o.echo_log = false;
    o.seed = seed;
    auto device = app::make_device(o, app::game_catalog());
    device->settings().set_string("lang", "English");
    device->settings().set_int("player", players);
    return device;
}

}  // namespace testing_support
