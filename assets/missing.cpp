/*
 * Finds absent paths by running the content and reading what the engine logs. Each scene gets a
 * device of its own and one step, then the templates are instantiated and stepped one by one on a
 * single probe device. After each step the log's recent lines are scanned into one shared set,
 * which drops repeats and gives the sorted result.
 */
#include "assets/missing.hpp"

#include <array>
#include <set>
#include <string_view>

#include "engine/core/scene.hpp"

namespace assets {

namespace {
/// The quoted paths of the log's "missing" lines.
void collect_missing(const engine::Log& log, std::set<std::string>& out) {
    // Each mark ends with the opening quote, so the path starts right after it, 16 characters past
    // the match for the scene mark.
    static constexpr std::array<std::string_view, 3> kMarks = {
        "no resource at \"", "no template at \"", "no scene named \""};
    for (const std::string& line : log.recent())
        for (std::string_view mark : kMarks) {
            auto at = line.find(mark);
            if (at == std::string::npos) continue;
            auto from = at + mark.size();
            auto to = line.find('"', from);
            if (to != std::string::npos) out.insert(line.substr(from, to - from));
        }
}
}  // namespace

std::vector<std::string> missing_resources(
    const std::function<std::unique_ptr<engine::Device>()>& make_device) {
    std::set<std::string> missing;
    auto probe = make_device();
    const engine::Catalog& catalog = probe->resources().catalog();
    for (const std::string& name : catalog.scene_names()) {
        auto device = make_device();
        device->open_scene(name);
        device->step();
        collect_missing(device->log(), missing);
    }
    for (const std::string& path : catalog.resource_paths()) {
        if (!catalog.template_at(path)) continue;
        probe->scene().instantiate(path);
        probe->step();
        // Lines from earlier templates may be read again here; the set absorbs them.
        collect_missing(probe->log(), missing);
    }
    return {missing.begin(), missing.end()};
}

}  // namespace assets
