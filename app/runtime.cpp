#include "app/runtime.hpp"

#include <cstdlib>

#include "engine/anim/animation_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui_system.hpp"
#include "platform/ads/ads_system.hpp"
#include "platform/backend/client_factory.hpp"
#include "platform/backend/websocket_link.hpp"
#include "engine/render/particle_quads.hpp"
#include "engine/render/render_system.hpp"

namespace app {

std::filesystem::path default_data_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "partygames";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "partygames";
    return std::filesystem::current_path() / ".partygames";
}

namespace {

/// Where the device's backend clients connect: the shared in-process service when given, else
/// partyd at the endpoint the settings name when the client is made.
backend::ClientFactory::ConnectorSource backend_connectors(const RuntimeOptions& options,
                                                           engine::Device& device) {
    if (options.backend) return [hub = options.backend] { return hub->connector(); };
    return [&device]() -> std::shared_ptr<backend::Connector> {
        auto& s = device.settings();
        const int port = s.get_int("backend_port", kDefaultBackendPort);
        if (port <= 0 || port > 65535) {
            device.log().error("backend_port " + std::to_string(port) + " is not a port");
            return nullptr;
        }
        return std::make_shared<backend::WebSocketConnector>(
            s.get_string("backend_address", kDefaultBackendAddress),
            static_cast<std::uint16_t>(port));
    };
}

}  // namespace

std::unique_ptr<engine::Device> make_device(const RuntimeOptions& options,
                                            std::shared_ptr<const engine::Catalog> catalog) {
    engine::DeviceConfig config;
    config.data_dir = options.data_dir;
    config.seed = options.seed;
    config.headless = options.headless;
    config.echo_log = options.echo_log;
    config.screen_size = options.window_size;
    auto device = std::make_unique<engine::Device>(config, std::move(catalog));
    engine::Device* d = device.get();
    platform::AppServices::Options app{options.data_dir, options.headless, options.language, {}};
    device->set_service(
        std::make_shared<platform::AppServices>(app, d->log(), [d] { d->request_quit(); }));
    device->set_service(
        std::make_shared<backend::ClientFactory>(backend_connectors(options, *device)));
    device->add_system(std::make_unique<engine::PhysicsSystem>());
    device->add_system(std::make_unique<engine::AnimationSystem>());
    auto mixer = options.mixer;
    if (!mixer && options.video == RuntimeOptions::Video::Window)
        mixer = std::make_shared<engine::Mixer>(device->log());
    device->add_system(std::make_unique<engine::AudioSystem>(mixer));
    auto ui = std::make_unique<engine::ui::UiSystem>();
    // Presses that miss every widget go to the 3D object under the pointer.
    ui->set_world_picker([](engine::Scene& scene, const engine::Ray& ray) -> engine::Object* {
        auto hit = engine::Physics::raycast(scene, ray);
        return hit ? hit->object : nullptr;
    });
    device->add_system(std::move(ui));
    platform::install_rewarded_ads(
        *device, options.ads.value_or(platform::RewardedAds::Options{options.headless, 5}));
    // Added last: it draws what the other systems have made of the frame.
    if (options.video != RuntimeOptions::Video::None) {
        engine::WindowConfig window;
        window.size = options.window_size;
        window.offscreen = options.video == RuntimeOptions::Video::Offscreen;
        device->add_system(std::make_unique<engine::ParticleQuads>());
        device->add_system(std::make_unique<engine::RenderSystem>(*device, window));
    }
    return device;
}

}  // namespace app
