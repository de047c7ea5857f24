#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/catalog.hpp"
#include "app/options.hpp"
#include "app/runtime.hpp"

namespace {

int fail(const std::string& what) {
    std::cerr << "partygames: " << what << '\n';
    return 2;
}

std::optional<engine::InputScript> read_script(const std::filesystem::path& file,
                                               std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = engine::InputScript::parse(text.str(), error);
    if (!script) error = file.string() + ": " + error;
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parse_options({argv + 1, argv + argc}, error);
    if (!options) return fail(error + "\n" + app::usage());
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    std::optional<engine::InputScript> script;
    if (!options->input.empty()) {
        script = read_script(options->input, error);
        if (!script) return fail(error);
    }
    auto catalog = app::game_catalog();
    if (!catalog->scene(options->scene)) return fail("no scene named \"" + options->scene + "\"");
    if (!options->headless) return fail("this build has no window yet; run it with --headless");

    app::RuntimeOptions rt;
    rt.data_dir = options->data_dir.empty() ? app::default_data_dir() : options->data_dir;
    rt.seed = options->seed_given ? options->seed : std::random_device{}();
    rt.headless = options->headless;
    auto device = app::make_device(rt, catalog);
    if (script) script->schedule_into(device->input());
    device->open_scene(options->scene);
    for (std::int64_t f = 0; !device->quit_requested(); ++f) {
        if (options->frames && f >= *options->frames) break;
        device->step();
    }
    return 0;
}
