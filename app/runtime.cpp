#include "app/runtime.hpp"

#include <cstdlib>

#include "engine/ui/ui_system.hpp"

namespace app {

std::filesystem::path default_data_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "partygames";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "partygames";
    return std::filesystem::current_path() / ".partygames";
}

std::unique_ptr<engine::Device> make_device(const RuntimeOptions& options,
                                            std::shared_ptr<const engine::Catalog> catalog) {
    engine::DeviceConfig config;
    config.data_dir = options.data_dir;
    config.seed = options.seed;
    config.headless = options.headless;
    config.echo_log = options.echo_log;
    auto device = std::make_unique<engine::Device>(config, std::move(catalog));
    engine::Device* d = device.get();
    platform::AppServices::Options app{options.data_dir, options.headless, options.language, {}};
    device->set_service(
        std::make_shared<platform::AppServices>(app, d->log(), [d] { d->request_quit(); }));
    device->add_system(std::make_unique<engine::ui::UiSystem>());
    return device;
}

}  // namespace app
