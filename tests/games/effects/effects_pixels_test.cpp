// Every built game's effects are seen: an offscreen frame with the effect, spawned where the
// game spawns it at the game's scale, differs from the same frame without it in a visible
// share of the screen. Both frames come from devices alike in everything but the effect.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/png.hpp"
#include "engine/render/render_system.hpp"
#include "shell/common/effects.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace {

using Where = std::function<glm::vec3(engine::Scene&)>;

/// One effect of one game: the scene, how a player gets it on screen, and where the game
/// spawns the effect, at which scale.
struct Case {
    const char* scene;
    const char* effect;
    const char* spawned;  // where the game shows it
    Where where;
    float scale;
    /// Clicks that bring the board into view (start options and the like), by widget.
    std::vector<const char*> clicks = {};
    int frames_before = 60;
    /// How long after the spawn the frame is taken: a short spark is seen at once.
    int frames_after = 24;
};

Where at(glm::vec3 p) {
    return [p](engine::Scene&) { return p; };
}

/// The position of a scene object (its path or name), moved by an offset.
Where at_object(std::string name, glm::vec3 offset = glm::vec3(0)) {
    return [name, offset](engine::Scene& s) {
        engine::Object* o = s.find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->transform().position() + offset : offset;
    };
}

const std::vector<Case>& cases() {
    // Dice knight's start options, its intro and the first turn's message.
    const std::vector<const char*> knight = {"bu_start", "g_intro/Button", "g_intro/Button",
                                             "g_info/bu_ok"};
    static const std::vector<Case> all = {
        {"9", "p_flower", "yut's win and leave, the origin", at({0, 0, 0}), 2},
        {"8", "p_flower", "city trading's end, the origin", at({0, 0, 0}), 0.2f, {"bu_s_start"}},
        {"8", "p_exp0", "city trading's bankrupt piece", at({0, 0.2f, 0}), 0.65f, {"bu_s_start"}},
        {"18", "p_flower", "dice knight's end", at({-1000, 10, 0}), 1.5f, knight},
        {"14",
         "p_flower",
         "the life game's end and lottery, the first audio source",
         at_object("as0"),
         0.7f,
         {},
         220},
        {"14",
         "p_skel",
         "the life game's lost lottery, the first audio source",
         at_object("as0"),
         0.7f,
         {},
         220},
        {"14",
         "p_particle",
         "the life game's end, the first audio source",
         at_object("as0"),
         0.7f,
         {},
         220},
        {"3", "p_flower", "dice bell's end", at({-1000, 0, 0}), 1},
        {"3", "p_bell", "dice bell's ring, the bell", at_object("bell_player0"), 1, {}, 60, 10},
        {"5", "p_flower", "bingo's end", at({-1000, 0, 0}), 1},
        {"5", "p_rect", "bingo's penalty, the card unfilled", at_object("4_player0"), 3, {}, 120},
        {"19", "p_flower", "memory cards' result, the origin", at({0, 0, 0}), 1},
        {"19", "p_particle", "memory cards' result, the origin", at({0, 0, 0}), 1},
        {"19", "p_particle2", "memory cards' result, the origin", at({0, 0, 0}), 1},
        {"10", "p_flower", "quick five's win and \"p\", the origin", at({0, 0, 0}), 2},
        {"16", "p_flower", "cubix's \"p\", the origin", at({0, 0, 0}), 1.5f},
        {"16", "p_rect", "cubix's sample, the origin", at({0, 0, 0}), 3},
        {"16", "p_star", "cubix's win, the origin", at({0, 0, 0}), 1.5f},
        {"17",
         "p_flower",
         "the number puzzle's \"p\", the origin",
         at({0, 0, 0}),
         1.5f,
         {"g_image/bu_start"}},
        {"17",
         "p_star",
         "the number puzzle's win, the origin",
         at({0, 0, 0}),
         1.5f,
         {"g_image/bu_start"}},
        {"15", "p_particle", "bunny ball's end, the felt", at_object("15pan"), 1},
        {"6", "p_star_loop", "duck escape's win, the duck", at_object("duck0"), 1},
        {"13", "p_flower", "table baseball's end, the origin", at({0, 0, 0}), 2},
        {"13", "p_particle", "table baseball's home run and end", at({0, 20, 0}), 0.5f},
        {"13", "p_particle2", "table baseball's home run and end", at({0, 20, 0}), 0.5f},
        {"1", "p_skel", "duck block's defeat, below the pedestal", at({-600, -120, -300}), 2},
        {"12", "p_particle", "table soccer's goal, the origin", at({0, 0, 0}), 1},
        {"12", "p_flower", "table soccer's end, the origin", at({0, 0, 0}), 1},
        {"2", "p_skel", "arctic duck's fall, the camera's pivot", at_object("g_pivot"), 2},
    };
    return all;
}

/// A shown object: a name, or a name and the path of a child below it ("g_info/bu_ok").
engine::Object* widget(engine::Scene& s, std::string_view path) {
    const auto slash = path.find('/');
    engine::Object* o = s.find(path.substr(0, slash));
    return o && slash != std::string_view::npos ? o->find_child(path.substr(slash + 1)) : o;
}

/// A share of the screen a player cannot miss.
constexpr double kVisibleShare = 0.01;
constexpr glm::ivec2 kSize{480, 270};

class EffectsPixels : public ::testing::Test {
  protected:
    /// The frame a player sees a moment after the effect would be spawned.
    engine::Image frame(const Case& c, bool with_effect) {
        testing_support::TempDir dir;
        app::RuntimeOptions o;
        o.data_dir = dir.path();
        o.echo_log = false;
        o.language = "English";
        o.video = app::RuntimeOptions::Video::Offscreen;
        o.window_size = kSize;
        auto device = app::make_device(o, app::game_catalog());
        device->settings().set_int("player", 2);
        device->open_scene(c.scene);
        device->run_frames(c.frames_before);
        for (const char* click : c.clicks) {
            testing_support::click_uncovered(*device, widget(device->scene(), click));
            device->run_frames(30);
        }
        if (with_effect) {
            glm::vec3 p = c.where(device->scene());
            EXPECT_NE(shell::spawn_effect(device->scene(), c.effect, p, c.scale), nullptr);
        }
        device->run_frames(c.frames_after);
        return device->system<engine::RenderSystem>()->capture();
    }
};

double changed_share(const engine::Image& a, const engine::Image& b) {
    std::size_t changed = 0, n = static_cast<std::size_t>(a.width) * a.height;
    for (std::size_t i = 0; i < n; ++i) {
        int most = 0;
        for (int k = 0; k < 3; ++k)
            most = std::max(most, std::abs(int(a.rgba[i * 4 + k]) - int(b.rgba[i * 4 + k])));
        if (most > 24) ++changed;
    }
    return n ? double(changed) / double(n) : 0;
}

TEST_F(EffectsPixels, EveryGamesEffectsChangeAVisibleShareOfTheScreen) {
    for (const Case& c : cases()) {
        std::string what = std::string("scene ") + c.scene + ", " + c.effect + " at " + c.spawned;
        SCOPED_TRACE(what);
        engine::Image without = frame(c, false), with = frame(c, true);
        ASSERT_EQ(with.width, without.width);
        double share = changed_share(with, without);
        std::printf("%-60s %6.2f %%\n", what.c_str(), 100 * share);
        if (share < kVisibleShare || std::getenv("EFFECTS_PIXELS_DIR")) {
            // The two frames, to look at.
            const char* d = std::getenv("EFFECTS_PIXELS_DIR");
            std::filesystem::path folder = d ? d : ".";
            std::string stem = std::string(c.scene) + "_" + c.effect;
            std::replace(stem.begin(), stem.end(), '/', '_');
            engine::write_png(folder / (stem + "_with.png"), with);
            engine::write_png(folder / (stem + "_without.png"), without);
        }
        EXPECT_GE(share, kVisibleShare);
    }
}

}  // namespace
