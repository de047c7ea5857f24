#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/backend_address.hpp"
#include "engine/audio/mixer.hpp"
#include <glm/glm.hpp>

#include "engine/core/device.hpp"
#include "platform/ads/rewarded_ads.hpp"
#include "platform/app/app_services.hpp"
#include "platform/backend/in_process.hpp"

namespace app {

struct RuntimeOptions {
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    bool headless = true;
    bool echo_log = true;
    std::optional<std::string> language;
    /// The process's sound output; none keeps the device silent (headless, tests).
    std::shared_ptr<engine::Mixer> mixer;
    /// Where the device draws: nowhere (headless), a window on the screen, or an offscreen
    /// surface (screenshots and tests without a display).
    enum class Video { None, Window, Offscreen };
    Video video = Video::None;
    glm::ivec2 window_size{1280, 720};
    /// The rewarded videos; by default headless ones complete in the next frame and the
    /// others are five-second overlays. Tests set overlays on headless devices.
    std::optional<platform::RewardedAds::Options> ads;
    /// A game-backend service in this process, shared by every device given it (tests, two
    /// devices in one program). None: partyd at partyd_address, else at the settings
    /// "backend_address" and "backend_port", else the device's own in-process service.
    std::shared_ptr<backend::InProcessService> backend;
    /// partyd's address from the command line ("host" or "host:port"); overrides the settings.
    std::string partyd_address;
};

/// The file of the device's own service's accounts and results, in the data folder.
inline constexpr const char* kLocalBackendFile = "local_backend.sqlite";

/// A device with the game's catalog, its systems and its services, as the program and the
/// tests use it. With video it has a RenderSystem; throws std::runtime_error when the window
/// cannot be opened.
std::unique_ptr<engine::Device> make_device(const RuntimeOptions& options,
                                            std::shared_ptr<const engine::Catalog> catalog);

/// The user's data folder for the game: $XDG_DATA_HOME/partygames or ~/.local/share/partygames.
std::filesystem::path default_data_dir();

}  // namespace app
