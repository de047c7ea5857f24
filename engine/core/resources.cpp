/*
 * Maps paths to builders and loaded values in two layers. Catalog holds the registrations, with
 * templates and resources in separate maps that share one set of paths through claim(). Resources
 * reads a catalog through a pointer to const and adds its own cache: load_erased() tries the
 * cache, then the catalog, then, for text only, a file in the folder. Values travel as untyped
 * pointers with a type_index beside them, and comparing that index is what makes the cast back in
 * load() valid.
 */
#include "engine/core/resources.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace engine {

void Catalog::add_scene(std::string name, SceneBuilder build) {
    scenes_[std::move(name)] = std::move(build);
}

void Catalog::claim(const std::string& path) const {
    // Two registrations of one path would leave only the later one in use, silently.
    if (has(path)) throw std::logic_error("resource path \"" + path + "\" registered twice");
}

void Catalog::add_template(std::string path, TemplateBuilder build) {
    claim(path);
    templates_.emplace(std::move(path), std::move(build));
}

void Catalog::add_factory(std::string path, std::type_index type, Factory make) {
    claim(path);
    resources_.emplace(std::move(path), Entry{type, std::move(make)});
}

const Catalog::SceneBuilder* Catalog::scene(std::string_view name) const {
    auto it = scenes_.find(name);
    // Points into the map node, which later insertions don't move; adding the same name again
    // replaces the builder behind the pointer.
    return it == scenes_.end() ? nullptr : &it->second;
}

const Catalog::TemplateBuilder* Catalog::template_at(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

const Catalog::Entry* Catalog::resource(std::string_view path) const {
    auto it = resources_.find(path);
    return it == resources_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalog::scene_names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : scenes_)
        out.push_back(k);
    return out;
}

std::vector<std::string> Catalog::resource_paths() const {
    std::vector<std::string> out;
    for (auto& [k, v] : templates_)
        out.push_back(k);
    for (auto& [k, v] : resources_)
        out.push_back(k);
    // Templates come first, then resources, each group in path order.
    return out;
}

bool Catalog::has(std::string_view path) const {
    return template_at(path) || resource(path);
}

Resources::Resources(std::shared_ptr<const Catalog> catalog, Log& log, std::filesystem::path folder)
    : catalog_(std::move(catalog)), log_(log), folder_(std::move(folder)) {}

bool Resources::exists(std::string_view path) const {
    if (catalog_->has(path)) return true;
    std::error_code ec;
    // With the error_code form a file that can't be examined counts as absent instead of throwing.
    return !folder_.empty() &&
           std::filesystem::is_regular_file(folder_ / (std::string(path) + ".txt"), ec);
}

const Catalog::TemplateBuilder* Resources::template_at(std::string_view path) const {
    const auto* t = catalog_->template_at(path);
    if (!t) log_.error("no template at \"" + std::string(path) + "\"");
    return t;
}

std::shared_ptr<const void> Resources::load_text_file(std::string_view path) {
    // Resource paths are names, never a way out of the resource folder.
    if (folder_.empty() || path.find("..") != std::string_view::npos || path.starts_with('/'))
        return nullptr;
    // Binary mode keeps the bytes as stored, without line-ending translation.
    std::ifstream in(folder_ / (std::string(path) + ".txt"), std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_shared<const TextAsset>(TextAsset{text.str()});
}

std::shared_ptr<const void> Resources::load_erased(std::string_view path, std::type_index type,
                                                   bool log_missing) {
    // A cached value of another type is no hit; the request goes on to the checks below, which
    // refuse it.
    if (auto it = cache_.find(path); it != cache_.end() && it->second.type == type)
        return it->second.value;
    const auto* entry = catalog_->resource(path);
    if (!entry) {
        // Files are consulted only when the catalog has no entry, so a registered path hides a
        // file of the same name. A miss isn't cached, and a file added later can still be found.
        if (type == std::type_index(typeid(TextAsset))) {
            if (auto t = load_text_file(path)) {
                cache_.insert_or_assign(std::string(path), Cached{type, t});
                return t;
            }
        }
        if (log_missing) log_.error("no resource at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Logged for try_load() as well: log_missing silences only an absent path.
    if (entry->type != type) {
        log_.error("resource \"" + std::string(path) + "\" is not of the kind asked for");
        return nullptr;
    }
    auto made = entry->make();
    // A null result is cached too, so the factory isn't run again for it.
    cache_.insert_or_assign(std::string(path), Cached{type, made});
    return made;
}

}  // namespace engine
