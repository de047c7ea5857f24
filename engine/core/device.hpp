#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace engine {

struct DeviceConfig {
    /// Settings, device identifier and logs live here.
    std::filesystem::path data_dir;
    /// Optional text resources ("textasset/dev") as files; data_dir/resources when empty.
    std::filesystem::path resource_dir;
    std::uint64_t seed = 1;
    /// Headless devices step a fixed 1/60 s and draw nothing.
    bool headless = true;
    /// Echo the engine log to standard error.
    bool echo_log = true;
    glm::ivec2 screen_size{1280, 720};
};

/// One whole app instance: its scenes, settings, clock, random, input, systems and services.
/// Several devices can live in one process; nothing here is shared between them but the
/// read-only catalog.
class Device {
  public:
    Device(DeviceConfig config, std::shared_ptr<const Catalog> catalog);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Runs one frame: input, starts, updates, routines, physics, late systems, end-of-frame
    /// destroys, a pending scene load, then rendering.
    void step();
    void run_frames(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }

    /// Builds a scene at once, replacing the current one (start-up and tests).
    bool open_scene(std::string_view name);
    /// Asks for a scene; it is loaded at the end of the frame. False for an unknown name.
    bool load_scene(std::string_view name);
    bool has_scene(std::string_view name) const;
    Scene& scene() { return *scene_; }

    const DeviceConfig& config() const { return config_; }
    Settings& settings() { return *settings_; }
    Clock& time() { return clock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Resources& resources() { return resources_; }
    glm::ivec2 screen_size() const { return screen_; }
    void set_screen_size(glm::ivec2 s) { screen_ = s; }

    /// Services: outside facilities a device offers its components (application services,
    /// backend client, ads), one per type.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& set_service(std::shared_ptr<T> s) {
        T& ref = *s;
        services_[std::type_index(typeid(T))] = std::move(s);
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    System& add_system(std::unique_ptr<System> s);
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

  private:
    void replace_scene(std::string_view name);

    DeviceConfig config_;
    Log log_;
    std::unique_ptr<Settings> settings_;
    Clock clock_;
    Random random_;
    Input input_;
    Resources resources_;
    glm::ivec2 screen_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pending_scene_;
    bool quit_ = false;
};

}  // namespace engine
