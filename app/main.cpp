/*
 * Runs the program from its command line: options, input script, catalog and data folder are
 * checked in turn, and only then is the device made and stepped frame by frame. A problem found on
 * the way ends the run with a message on the error stream and exit code 2. The loop stops when the
 * device asks to quit or the frame limit is reached, and a screenshot is taken from the device
 * after that.
 */
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/catalog.hpp"
#include "app/options.hpp"
#include "app/runtime.hpp"
#include "engine/render/frame_pacer.hpp"
#include "engine/render/png.hpp"
#include "engine/render/render_system.hpp"
#include "platform/app/real_time_pacing.hpp"
#include "server/data_folder.hpp"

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
    // The parser knows only the text, so the file's name is put before its message here.
    if (!script) error = file.string() + ": " + error;
    return script;
}

app::RuntimeOptions::Video video_of(const app::Options& o) {
    using V = app::RuntimeOptions::Video;
    // A screenshot wins over --headless: with both given the device still needs a renderer, since
    // Video::None would leave nothing to capture.
    if (!o.screenshot.empty()) return V::Offscreen;
    return o.headless ? V::None : V::Window;
}

/// Writes the last frame drawn; false (with a message) when it cannot.
bool save_screenshot(engine::Device& device, const std::filesystem::path& file) {
    auto* renderer = device.system<engine::RenderSystem>();
    // The renderer is missing when the device was made without video; the test comes first so that
    // capture isn't called on null.
    if (!renderer || !engine::write_png(file, renderer->capture())) {
        std::cerr << "partygames: cannot write the screenshot " << file.string() << '\n';
        return false;
    }
    return true;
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

    app::RuntimeOptions rt;
    rt.data_dir = options->data_dir.empty() ? app::default_data_dir() : options->data_dir;
    // Without its folder nothing the player does would be kept: end before any window opens.
    if (auto problem = server::unusable_data_folder(rt.data_dir)) return fail(*problem);
    rt.partyd_address = options->backend;
    // The separate flag lets --seed 0 count as a real seed; without --seed, each run draws its
    // own.
    rt.seed = options->seed_given ? options->seed : std::random_device{}();
    rt.video = video_of(*options);
    // Screenshots step fixed frames like headless runs, so frame N is the same every time.
    rt.headless = options->headless || rt.video == app::RuntimeOptions::Video::Offscreen;
    std::unique_ptr<engine::Device> device;
    try {
        device = app::make_device(rt, catalog);
    } catch (const std::exception& e) {
        return fail(std::string(e.what()) + " (--headless runs without a window)");
    }
    // The script is scheduled before the scene opens and the first step runs, so its earliest
    // events are already waiting at frame 0.
    if (script) script->schedule_into(device->input());
    device->open_scene(options->scene);
    engine::FramePacer pacer(60);
    auto* pacing = device->service<platform::RealTimePacing>();
    for (std::int64_t f = 0; !device->quit_requested(); ++f) {
        // f counts the frames already stepped: --frames 3 steps at 0, 1 and 2, and --frames 0
        // steps none. The limit is an optional, so 0 isn't mistaken for no limit.
        if (options->frames && f >= *options->frames) break;
        device->step();
        // Headless frames keep the real pace only while the device waits on another process.
        const bool paced = pacing && pacing->take();
        // A window is held to 60 frames a second; other runs go as fast as they can unless the
        // pacing service asked for this frame.
        if (rt.video == app::RuntimeOptions::Video::Window || paced) pacer.wait();
    }
    if (!options->screenshot.empty() && !save_screenshot(*device, options->screenshot)) return 2;
    return 0;
}
