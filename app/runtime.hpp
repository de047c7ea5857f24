#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/core/device.hpp"
#include "platform/app/app_services.hpp"

namespace app {

struct RuntimeOptions {
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    bool headless = true;
    bool echo_log = true;
    std::optional<std::string> language;
    /// The process's sound output; none keeps the device silent (headless, tests).
    std::shared_ptr<engine::Mixer> mixer;
};

/// A device with the game's catalog, its systems and its services, as the program and the
/// tests use it.
std::unique_ptr<engine::Device> make_device(const RuntimeOptions& options,
                                            std::shared_ptr<const engine::Catalog> catalog);

/// The user's data folder for the game: $XDG_DATA_HOME/partygames or ~/.local/share/partygames.
std::filesystem::path default_data_dir();

}  // namespace app
