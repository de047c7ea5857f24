#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component_registry.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Device;

/// Per-scene state that a system keeps beside the objects (a physics world, a canvas). Made on
/// first use and destroyed after the scene's objects.
struct SceneExtension {
    virtual ~SceneExtension() = default;
};

/// The objects of one loaded scene and the routines they run.
class Scene {
  public:
    Scene(Device& device, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Device& device() const { return *device_; }
    Scheduler& scheduler() { return scheduler_; }

    /// A new, active object at the origin, a root or a child of parent.
    Object& create(std::string name, Object* parent = nullptr);
    /// A new object built by the template registered under path; nullptr (and a log line) when
    /// there is no such template.
    Object* instantiate(std::string_view path, Object* parent = nullptr);
    Object* instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                        Object* parent = nullptr);
    /// A deep copy of a live object and its children, named with "(Clone)" behind its name,
    /// placed under parent (the original's parent when not given) with the original's local pose.
    Object& clone(const Object& original, std::optional<Object*> parent = std::nullopt);
    Object& clone(const Object& original, glm::vec3 position, glm::quat rotation,
                  std::optional<Object*> parent = std::nullopt);

    /// Destroys an object and its children at the end of the frame.
    void destroy(Object& o);
    /// Removes a component at the end of the frame.
    void destroy(Component& c);

    /// The first active object with the name, or with the path of names "a/b/c" from a root.
    Object* find(std::string_view name_or_path) const;
    /// The first active object with the tag, in scene order.
    Object* find_with_tag(std::string_view tag) const;
    /// All active objects with the tag, in scene order.
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    /// All active objects whose name contains the text, in scene order.
    std::vector<Object*> find_all_named_containing(std::string_view text) const;
    /// Active enabled components of a type, in scene order: a search of the whole scene, which
    /// per-frame code leaves for for_each_in_play.
    template <class T>
    std::vector<T*> find_objects_of_type() const {
        std::vector<T*> out;
        for_each_active([&](Object& o) {
            for (auto* t : o.get_components<T>())
                if (t->enabled()) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* find_object_of_type() const {
        auto all = find_objects_of_type<T>();
        return all.empty() ? nullptr : all.front();
    }
    /// The scene's components of a type, in the order they were added: made on first use and
    /// then kept as components are added and destroyed, so a system reaches its components
    /// every frame without searching the scene.
    template <class T>
    const ComponentRegistry<T>& registry() const {
        auto& slot = registries_[std::type_index(typeid(T))];
        if (!slot) {
            auto made = std::make_unique<ComponentRegistry<T>>();
            for (Component* c : components_)
                if (c && c->alive_) made->added(*c);
            slot = std::move(made);
        }
        return static_cast<const ComponentRegistry<T>&>(*slot);
    }
    /// Calls f for each component of the type in play (enabled, on an active object, neither
    /// about to be destroyed), in the order they were added. Components added meanwhile wait
    /// for the next pass; one destroyed or switched off meanwhile is skipped.
    template <class T, class F>
    void for_each_in_play(F&& f) const {
        const auto& items = registry<T>().items();
        const std::size_t n = items.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* c = items[i]; c && in_play(*c)) f(*c);
    }
    /// The components of the type in play, in the order they were added.
    template <class T>
    std::vector<T*> in_play_of_type() const {
        std::vector<T*> out;
        for_each_in_play<T>([&](T& c) { out.push_back(&c); });
        return out;
    }
    template <class T>
    T* first_in_play() const {
        for (T* c : registry<T>().items())
            if (c && in_play(*c)) return c;
        return nullptr;
    }
    /// Enabled, on an active object, neither it nor its object about to be destroyed.
    static bool in_play(const Component& c);

    /// Every object in scene order (roots in order, each followed by its children).
    std::vector<Object*> all_objects() const;
    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t object_count() const { return owned_.size(); }

    template <class T>
    T& extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* find_extension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// While a build scope lives, awake and enable callbacks wait until the whole build is done,
    /// so that they see the fields the builder sets after adding a component.
    class BuildScope {
      public:
        explicit BuildScope(Scene& s) : s_(s) { ++s_.build_depth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& s_;
    };

    // Frame phases, called by the device.
    void run_starts();
    void run_updates();
    void run_fixed_updates();
    void run_routines() { scheduler_.tick(); }
    void flush_destroys();
    /// Destroys every object now (the scene is being left).
    void tear_down();

    // Called by objects and components.
    void register_component(Component& c);
    void wake(Component& c);
    void add_root(Object& o, std::optional<std::size_t> index = std::nullopt);
    void remove_root(Object& o);
    /// Runs a component callback, logging what it throws instead of letting it out.
    template <class F>
    void guard(Component& c, const char* what, F&& f);

  private:
    template <class F>
    void for_each_active(F&& f) const {
        for (Object* r : roots_)
            visit_active(*r, f);
    }
    template <class F>
    static void visit_active(Object& o, F& f) {
        if (!o.active_self()) return;
        f(o);
        for (Object* c : o.children())
            visit_active(*c, f);
    }
    void report(const std::string& text) const;
    Object& clone_tree(const Object& original, Object* parent);
    void destroy_now(Object& o);
    void destroy_component_now(Component& c);

    Device* device_;
    std::string name_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
    // Kept up to date, made on first use: a cache, so a const scene may make one.
    mutable std::unordered_map<std::type_index, std::unique_ptr<ComponentRegistryBase>> registries_;
    Scheduler scheduler_;
    std::unordered_map<const Object*, std::shared_ptr<Object>> owned_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // registration order; nullptr once removed
    std::vector<Component*> waking_;      // awake deferred by a build scope
    std::vector<Object*> doomed_objects_;
    std::vector<Component*> doomed_components_;
    int build_depth_ = 0;
    bool tearing_down_ = false;
};

template <class F>
void Scene::guard(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        report(c.type_name() + "::" + what + " failed on \"" + c.object().name() +
               "\": " + e.what());
    } catch (...) {
        report(c.type_name() + "::" + what + " failed on \"" + c.object().name() + "\"");
    }
}

}  // namespace engine
