// Offscreen frame time of a table of 500 meshes, alone and with 200 interface texts, on this
// machine's software renderer. `bench_render --screenshot FILE.png` writes a frame of
// the same table with 24 texts instead.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <string>

#include "assets/builtin.hpp"
#include "assets/meshes.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/png.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_mesh.hpp"

using namespace engine;

namespace {

// The device and its window both take this size, and the panel grid is laid out with fixed offsets
// that fit it.
constexpr glm::ivec2 kScreen{1280, 720};

/// Spins its object, so every frame moves something.
struct Spinner : Behaviour<Spinner> {
    // The step is the same on each update and ignores elapsed time, so a slow frame turns a piece
    // no further than a fast one.
    void update() override { transform().rotate({0, 1, 0}); }
};

/// Panels with a text each, in three languages, drawn through the painter.
struct TextPanels final : System, ScreenLayer {
    explicit TextPanels(int count) : count(count) {}
    void draw(Scene&, Painter& p) override {
        static const char* kTexts[] = {"주사위를 굴리세요", "Roll the dice", "サイコロを振って"};
        TextStyle style;
        style.size = 18;
        style.align = TextAlign::MiddleCenter;
        for (int i = 0; i < count; ++i) {
            // Panels fill rows of eight, 158 apart across and 28 apart down, each 150 by 24. Panel
            // 9 sits in column 1 of row 1, from (168, 38) to (318, 62). With 200 panels the last
            // row is row 24 and ends at y 706, inside the screen's 720; one more row would run
            // past it.
            glm::vec2 lo{10.0f + static_cast<float>(i % 8) * 158,
                         10.0f + static_cast<float>(i / 8) * 28};
            glm::vec2 hi = lo + glm::vec2(150, 24);
            glm::vec4 c{0, 0, 0, 0.45f};
            UiVertex a{lo, {0, 0}, c}, b{{hi.x, lo.y}, {1, 0}, c}, d{hi, {1, 1}, c},
                e{{lo.x, hi.y}, {0, 1}, c};
            // Two triangles sharing the diagonal from a to d cover the panel.
            UiVertex quad[] = {a, b, d, a, d, e};
            p.triangles(quad, nullptr);
            glm::vec2 box[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            p.text(kTexts[i % 3], box, style);
        }
    }
    int count;
};

void build_table(Scene& s) {
    auto& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 14, -16});
    cam.transform().look_at({0, 0, 2});
    cam.add_component<Camera>();
    auto& sun = s.create("Directional Light");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<Light>();
    auto& floor = s.create("floor");
    floor.add_component<MeshFilter>().mesh = s.device().resources().load<Mesh>("mesh/plane");
    floor.add_component<MeshRenderer>().material().color = {0.35f, 0.6f, 0.4f, 1};
    floor.transform().set_local_scale({3, 1, 3});
    const char* meshes[] = {"mesh/box", "mesh/cylinder", "mesh/sphere", "mesh/hex_prism",
                            "mesh/capsule"};
    const auto& palette = assets::palette();
    for (int i = 0; i < 500; ++i) {
        auto& o = s.create("piece" + std::to_string(i));
        // A grid of 25 columns by 20 rows, with x from -12 to 12 and z from -6 to 13. The integer
        // division happens before the cast and gives whole rows: piece 137 is in column 12 of row
        // 5, so x is 0 and z is -1.
        float x = static_cast<float>(i % 25) - 12, z = static_cast<float>(i / 25) - 6;
        o.transform().set_position({x, 0.5f, z});
        o.transform().set_local_scale(glm::vec3(0.6f));
        // Since 25 is a multiple of 5, each column holds a single kind of mesh, and each kind gets
        // 100 pieces.
        o.add_component<MeshFilter>().mesh = s.device().resources().load<Mesh>(meshes[i % 5]);
        auto& r = o.add_component<MeshRenderer>();
        r.set_material(s.device().resources().load<Material>(
            assets::material_path(palette[static_cast<std::size_t>(i) % palette.size()].name)));
        // Set after set_material, so that the alpha applies to the assigned material; 72 of the
        // 500 pieces get it.
        if (i % 7 == 0) r.material().color.w = 0.5f;  // some see-through pieces
        // Gives 50 spinning pieces, all of them "mesh/box" because multiples of 10 are also
        // multiples of 5.
        if (i % 10 == 0) o.add_component<Spinner>();
    }
    const char* labels[] = {"한국어", "English", "日本語"};
    for (int i = 0; i < 3; ++i) {
        auto& t = s.create(std::string("label") + std::to_string(i));
        t.transform().set_position({static_cast<float>(i - 1) * 8, 4, 2});
        t.transform().set_euler_angles({40, 0, 0});
        auto& tm = t.add_component<TextMesh>();
        tm.text = labels[i];
        tm.character_size = 2;
    }
}

// Opening the scene comes last: it is looked up by the name registered in the catalog, and by then
// the systems are in place.
std::unique_ptr<Device> make_device(int texts) {
    auto catalog = std::make_shared<Catalog>();
    assets::register_builtin(*catalog);
    catalog->add_scene("table", build_table);
    DeviceConfig config;
    config.echo_log = false;
    config.screen_size = kScreen;
    auto device = std::make_unique<Device>(config, catalog);
    // With zero texts the panel system is left out altogether, so that run carries none of its
    // cost.
    if (texts > 0) device->add_system(std::make_unique<TextPanels>(texts));
    WindowConfig window;
    window.size = kScreen;
    window.offscreen = true;
    device->add_system(std::make_unique<RenderSystem>(*device, window));
    device->open_scene("table");
    return device;
}

void BM_FrameOf500Meshes(benchmark::State& state) {
    auto device = make_device(static_cast<int>(state.range(0)));
    device->step();  // meshes and glyphs reach the GPU on the first frame
    for (auto _ : state)
        device->step();
    state.counters["draw_calls"] = device->system<RenderSystem>()->draw_calls();
    // A rate counter divides by the measured time, so 120 iterations in 2 seconds read as 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is chosen because the library's default, the CPU time of the benchmark thread, would
// miss work done on other threads.
BENCHMARK(BM_FrameOf500Meshes)
    ->Arg(0)
    ->Arg(200)
    ->ArgName("texts")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Takes exactly the flag and a file name, and returns before the benchmark library is started;
    // other command lines go on to the benchmarks.
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        auto device = make_device(24);  // three rows of panels leave the table in view
        device->run_frames(2);
        if (!write_png(argv[2], device->system<RenderSystem>()->capture())) {
            std::cerr << "cannot write " << argv[2] << '\n';
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
