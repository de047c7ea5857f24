/*
 * Owns one running app instance and drives its frames. step advances the clock and input, then
 * passes the current scene through its own phases and those of the systems, which are called in
 * the order they were added. Scene changes asked for during a frame wait in pending_scene_ until
 * destroys are flushed, so no scene is replaced while its updates run.
 */
#include "engine/core/device.hpp"

namespace engine {

namespace {
std::filesystem::path settings_file(const DeviceConfig& c) {
    // Without the empty check, the bare file name would land in the working directory.
    return c.data_dir.empty() ? std::filesystem::path() : c.data_dir / "settings.sqlite";
}
std::filesystem::path log_file(const DeviceConfig& c) {
    return c.data_dir.empty() ? std::filesystem::path() : c.data_dir / "engine.log";
}
std::filesystem::path resource_folder(const DeviceConfig& c) {
    if (!c.resource_dir.empty()) return c.resource_dir;
    return c.data_dir.empty() ? std::filesystem::path() : c.data_dir / "resources";
}
}  // namespace

// Members are built in declaration order: config_ comes first because the paths are read from it,
// and log_ precedes the settings and resources that take it.
Device::Device(DeviceConfig config, std::shared_ptr<const Catalog> catalog)
    : config_(std::move(config)),
      log_(log_file(config_), config_.echo_log),
      settings_(std::make_unique<Settings>(settings_file(config_), log_)),
      clock_(config_.headless),
      random_(config_.seed),
      resources_(std::move(catalog), log_, resource_folder(config_)),
      screen_(config_.screen_size),
      scene_(std::make_unique<Scene>(*this, "")) {}

Device::~Device() {
    for (auto& s : systems_)
        s->scene_unloading(*scene_);
    // Resetting here destroys the scene while all other members still exist.
    scene_.reset();
}

System& Device::add_system(std::unique_ptr<System> s) {
    systems_.push_back(std::move(s));
    return *systems_.back();
}

bool Device::has_scene(std::string_view name) const {
    return resources_.catalog().scene(name) != nullptr;
}

bool Device::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log_.error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    pending_scene_ = std::string(name);
    return true;
}

bool Device::open_scene(std::string_view name) {
    if (!has_scene(name)) {
        log_.error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Drops an earlier load_scene request, which would otherwise replace this scene at the end of
    // the next step.
    pending_scene_.reset();
    replace_scene(name);
    return true;
}

void Device::replace_scene(std::string_view name) {
    for (auto& s : systems_)
        s->scene_unloading(*scene_);
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, std::string(name));
    {
        // The scope closes before the systems hear of the loaded scene.
        Scene::BuildScope scope(*scene_);
        (*resources_.catalog().scene(name))(*scene_);
    }
    for (auto& s : systems_)
        s->scene_loaded(*scene_);
    log_.info("scene \"" + std::string(name) + "\" loaded");
}

void Device::step() {
    clock_.tick();
    input_.begin_frame(clock_.frame_count());
    for (auto& s : systems_)
        s->early(*scene_);
    scene_->run_starts();
    scene_->run_updates();
    scene_->run_routines();
    for (auto& s : systems_)
        s->physics(*scene_);
    for (auto& s : systems_)
        s->late(*scene_);
    scene_->flush_destroys();
    if (pending_scene_) {
        // The request is cleared before the build, so a load_scene call made during it is kept for
        // the next frame.
        std::string name = std::move(*pending_scene_);
        pending_scene_.reset();
        replace_scene(name);
    }
    for (auto& s : systems_)
        s->render(*scene_);
}

}  // namespace engine
