#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class Scene;
class Log;

/// A text resource: a file of the device's resource folder or a registered text.
struct TextAsset {
    std::string text;
};

/// What an application registers once, before any device starts: its scenes and its resources
/// by path. It is read-only afterwards and may be shared by the devices of one process.
/// A path (template or resource) is registered once: a second registration throws
/// std::logic_error naming it. A scene added again replaces the earlier one (a built game takes
/// the place of its stand-in).
class Catalog {
  public:
    using SceneBuilder = std::function<void(Scene&)>;
    /// Builds a template's content into a fresh root object (named after the path's last part).
    using TemplateBuilder = std::function<void(Object& root)>;
    using Factory = std::function<std::shared_ptr<const void>()>;

    void add_scene(std::string name, SceneBuilder build);
    void add_template(std::string path, TemplateBuilder build);
    /// A resource made on first use by each device and cached there.
    template <class T>
    void add_resource(std::string path, std::function<std::shared_ptr<const T>()> make) {
        add_factory(std::move(path), typeid(T),
                    [m = std::move(make)] { return std::static_pointer_cast<const void>(m()); });
    }
    template <class T>
    void add_resource(std::string path, T value) {
        auto shared = std::make_shared<const T>(std::move(value));
        add_factory(std::move(path), typeid(T), [shared] { return shared; });
    }

    const SceneBuilder* scene(std::string_view name) const;
    const TemplateBuilder* template_at(std::string_view path) const;
    std::vector<std::string> scene_names() const;
    std::vector<std::string> resource_paths() const;
    bool has(std::string_view path) const;

    struct Entry {
        std::type_index type;
        Factory make;
    };
    const Entry* resource(std::string_view path) const;

  private:
    /// Throws when the path is registered already.
    void claim(const std::string& path) const;
    void add_factory(std::string path, std::type_index type, Factory make);
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::string, Entry, std::less<>> resources_;
};

/// A device's view of the catalog: loads resources by path, caches them, and finds text files
/// in the device's resource folder. A missing path is logged and gives nothing.
class Resources {
  public:
    Resources(std::shared_ptr<const Catalog> catalog, Log& log, std::filesystem::path folder);

    template <class T>
    std::shared_ptr<const T> load(std::string_view path) {
        auto p = load_erased(path, typeid(T));
        return std::static_pointer_cast<const T>(p);
    }
    /// Like load, without a log line when the path is absent (for optional resources).
    template <class T>
    std::shared_ptr<const T> try_load(std::string_view path) {
        return std::static_pointer_cast<const T>(load_erased(path, typeid(T), false));
    }
    bool exists(std::string_view path) const;
    const Catalog::TemplateBuilder* template_at(std::string_view path) const;
    const Catalog& catalog() const { return *catalog_; }

  private:
    std::shared_ptr<const void> load_erased(std::string_view path, std::type_index type,
                                            bool log_missing = true);
    std::shared_ptr<const void> load_text_file(std::string_view path);

    std::shared_ptr<const Catalog> catalog_;
    Log& log_;
    std::filesystem::path folder_;
    struct Cached {
        std::type_index type;
        std::shared_ptr<const void> value;
    };
    std::map<std::string, Cached, std::less<>> cache_;
};

}  // namespace engine
