#include "app/runtime.hpp"

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/anim/animation_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui_system.hpp"
#include "platform/ads/ads_system.hpp"
#include "platform/app/real_time_pacing.hpp"
#include "platform/backend/client_factory.hpp"
#include "platform/backend/websocket_link.hpp"
#include "shell/text/first_language.hpp"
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

/// The device's own service, made with its first client and kept for the device's life, so
/// that a lone device logs in, reaches quick match and meets the computer with no server.
std::shared_ptr<backend::InProcessService> make_local_service(engine::Device& device,
                                                              const std::filesystem::path& dir) {
    server::ServiceOptions o;
    if (!dir.empty()) o.database = dir / kLocalBackendFile;
    // The login's password is the login id, which the store keeps in the clear beside it: a
    // costly hash would protect nothing here and only slow every login.
    o.hash_cost = server::HashCost::minimum();
    return backend::InProcessService::create(std::move(o),
                                             [&device] { return device.time().realtime(); });
}

/// Where the device's backend clients connect, decided when each client is made: the shared
/// in-process service when given; else partyd at the command line's address or the settings'
/// "backend_address"; else the device's own in-process service.
backend::ClientFactory::ConnectorSource backend_connectors(const RuntimeOptions& options,
                                                           engine::Device& device) {
    using Choice = backend::ClientFactory::Choice;
    if (options.backend) return [hub = options.backend] { return Choice{hub->connector(), {}}; };
    auto local = std::make_shared<std::shared_ptr<backend::InProcessService>>();
    return [&device, local, dir = options.data_dir, given = options.partyd_address]() {
        auto& s = device.settings();
        const std::string address = given.empty() ? s.get_string("backend_address", "") : given;
        if (address.empty()) {
            if (!*local) *local = make_local_service(device, dir);
            return Choice{(*local)->connector(), {}};
        }
        // The command line's address was checked with the options; a stored one the player
        // cannot mend from there, so the network panel says what is wrong with it.
        const int port = s.get_int("backend_port", kDefaultBackendPort);
        std::string fault;
        auto endpoint = parse_backend_address(address, port, fault);
        if (!endpoint) {
            device.log().error("the backend address \"" + address + "\" (default port " +
                               std::to_string(port) + ") names no partyd: " + fault);
            return Choice{nullptr, address};
        }
        return Choice{std::make_shared<backend::WebSocketConnector>(endpoint->host, endpoint->port),
                      {}};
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
    auto services =
        std::make_shared<platform::AppServices>(app, d->log(), [d] { d->request_quit(); });
    // Whatever scene opens first, its first frame speaks the device's language.
    shell::store_first_language(device->settings(), services->device_language());
    device->set_service(std::move(services));
    device->set_service(
        std::make_shared<backend::ClientFactory>(backend_connectors(options, *device)));
    device->set_service(std::make_shared<platform::RealTimePacing>());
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
