// Procedural meshes, drawn pictures, materials by path and the check for missing resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "assets/builtin.hpp"
#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "assets/missing.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"
#include "shell/menu/menu_games.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// One shape and the half-size it must have along each axis. A zero y or z extent marks an open
// surface, for which the outward check is skipped.
struct MeshCase {
    const char* name;
    engine::Mesh mesh;
    glm::vec3 extents;
};

// Every mesh is whole (indices in range, unit normals) and closed shapes face outwards.
TEST(Meshes, AreWellFormedAndFaceOutwards) {
    // The prism's z extent is 0.5 * sqrt(3) / 2, about 0.433: a hexagon with corners 0.5 from its
    // centre on the x axis has its flat sides that much nearer along z.
    const MeshCase cases[] = {
        {"box", assets::make_box(), {0.5f, 0.5f, 0.5f}},
        {"sphere", assets::make_sphere(), {0.5f, 0.5f, 0.5f}},
        {"cylinder", assets::make_cylinder(), {0.5f, 1, 0.5f}},
        {"capsule", assets::make_capsule(), {0.5f, 1, 0.5f}},
        {"hex prism", assets::make_prism(6), {0.5f, 0.5f, 0.5f * std::sqrt(3.0f) / 2}},
        {"plane", assets::make_plane(), {5, 0, 5}},
        {"quad", assets::make_quad(), {0.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& m = c.mesh;
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        EXPECT_EQ(m.normals.size(), m.positions.size());
        EXPECT_EQ(m.uvs.size(), m.positions.size());
        // An index equal to the number of positions is already out of range, so the comparison is
        // strict.
        for (auto i : m.indices)
            ASSERT_LT(i, m.positions.size());
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-4);
            if (c.extents.y > 0 && c.extents.z > 0) {  // closed: normals point away from the centre
                // The origin stands for the centre, so a position doubles as the outward
                // direction. The box corner (0.5, 0.5, 0.5) with normal (0, 1, 0) gives 0.5, while
                // a flipped normal gives -0.5 and fails. The small negative bound leaves room for
                // rounding.
                EXPECT_GE(glm::dot(m.normals[i], m.positions[i]), -1e-4);
            }
        }
        glm::vec3 e = m.bounds_extents();
        EXPECT_NEAR(e.x, c.extents.x, 1e-3);
        EXPECT_NEAR(e.y, c.extents.y, 1e-3);
        EXPECT_NEAR(e.z, c.extents.z, 1e-3);
    }
}

// A tile cut from a picture sheet: every face shows only its part, and seen from above (+z
// up) the top's u grows with x and its v with z, so the part stands upright.
TEST(Meshes, ABoxCutFromASheetShowsItsPart) {
    const glm::vec2 lo{0.25f, 0.5f}, hi{0.5f, 0.75f};
    const engine::Mesh m = assets::make_box({54, 16, 54}, lo, hi);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec2 uv = m.uvs[i];
        EXPECT_TRUE(uv.x >= lo.x && uv.x <= hi.x && uv.y >= lo.y && uv.y <= hi.y);
        // Only the top face has its direction checked; the sides and the bottom need only stay
        // inside the part.
        if (m.normals[i].y < 0.99f) continue;
        // Maps -27..27 to 0..1 across the tile. At x = -27 the expected u is 0.25, at x = 0 it is
        // 0.375 and at x = 27 it is 0.5.
        const glm::vec2 along = glm::vec2(m.positions[i].x, m.positions[i].z) / 54.0f + 0.5f;
        EXPECT_NEAR(uv.x, lo.x + along.x * (hi.x - lo.x), 1e-5);
        EXPECT_NEAR(uv.y, lo.y + along.y * (hi.y - lo.y), 1e-5);
    }
}

TEST(Images, ShapesHaveClearCornersAndFilledMiddles) {
    // Reads the alpha byte, the fourth of each RGBA pixel. In the 40 wide image, (20, 10) is byte
    // (10 * 40 + 20) * 4 + 3 = 1683.
    auto at = [](const engine::Image& img, int x, int y) {
        return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
    };
    auto round = assets::rounded_rect_image({40, 20}, 8, glm::vec4(1));
    EXPECT_EQ(at(round, 0, 0), 0);
    EXPECT_EQ(at(round, 20, 10), 255);
    EXPECT_EQ(at(round, 20, 0), 255) << "straight edges reach the border";
    // The pixel (20, 1) lies about 18.5 from the centre, just inside the radius of 20, so it must
    // be solid. The corner is about 28 away and must be clear.
    auto ring = assets::circle_image(40, glm::vec4(1), 4);
    EXPECT_EQ(at(ring, 20, 20), 0) << "a ring is hollow";
    EXPECT_EQ(at(ring, 20, 1), 255);
    EXPECT_EQ(at(ring, 0, 0), 0);
}

TEST(Images, TextLabelsHaveInkInEveryLanguage) {
    engine::Log log({}, false);
    auto font = engine::Font::open(log);
    ASSERT_TRUE(font);
    for (const char* text : {"점수", "Score", "スコア"}) {
        auto img = assets::text_label_image(*font, text, 32, glm::vec4(1));
        // Counts pixels more than half opaque, so faint edge smoothing alone can't pass for text.
        int ink = 0;
        for (std::size_t i = 3; i < img.rgba.size(); i += 4)
            ink += img.rgba[i] > 128;
        EXPECT_GT(ink, 50) << text;
        EXPECT_GE(img.height, 32) << text;
    }
}

TEST(Builtin, MaterialsMeshesAndSpritesLoadByPath) {
    auto catalog = std::make_shared<engine::Catalog>();
    assets::register_builtin(*catalog);
    engine::Log log({}, false);
    engine::Resources res(catalog, log, {});
    auto red = res.load<engine::Material>("mesh/Materials/m_color_red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name, "m_color_red");
    EXPECT_GT(red->color.x, 0.8f);
    EXPECT_LT(red->color.y, 0.3f);
    // Goes through material_path, so the paths that helper builds must match the registered ones.
    for (const char* c : {"blue", "green", "yellow", "orange", "brown"})
        EXPECT_TRUE(res.load<engine::Material>(assets::material_path(c))) << c;
    auto box = res.load<engine::Mesh>("mesh/box");
    ASSERT_TRUE(box);
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(box->indices.size(), 36u);
    auto white = res.load<engine::Sprite>("texture/white");
    ASSERT_TRUE(white);
    EXPECT_EQ(white->name, "white");
    // The log is shared by all the loads above, so an error logged by any of them shows up here.
    EXPECT_EQ(log.error_count(), 0);
}

/// Asks for resources when it starts, as game components do.
struct Loader : engine::Behaviour<Loader> {
    // Set after add_component returns, so the load has to wait for start(); the loaded result is
    // dropped because only the request matters here.
    std::string path;
    void start() override { resources().load<engine::Material>(path); }
};

TEST(MissingResources, ListsWhatScenesAndTemplatesNameButNobodyRegistered) {
    testing_support::TempDir dir;
    auto catalog = std::make_shared<engine::Catalog>();
    assets::register_builtin(*catalog);
    catalog->add_scene("a", [](engine::Scene& s) {
        s.create("x").add_component<Loader>().path = "mesh/Materials/m_color_red";  // exists
        s.create("y").add_component<Loader>().path = "mesh/Materials/m_nowhere";
        s.instantiate("prefab/1/none");
    });
    // No scene here instantiates this template, so its missing path is found only if templates are
    // tried on their own as well.
    catalog->add_template("prefab/1/card", [](engine::Object& root) {
        root.add_component<Loader>().path = "texture/1/back";
    });
    // Each call builds a fresh device over the same catalog and directory. Both are captured by
    // reference and must outlive the check.
    auto make = [&] {
        engine::DeviceConfig c;
        c.data_dir = dir.path();
        c.echo_log = false;
        return std::make_unique<engine::Device>(c, catalog);
    };
    // The comparison depends on order: the paths are expected alphabetically, across scenes and
    // templates, without the registered red material.
    EXPECT_EQ(
        assets::missing_resources(make),
        (std::vector<std::string>{"mesh/Materials/m_nowhere", "prefab/1/none", "texture/1/back"}));
}

TEST(MissingResources, TheGameCatalogLacksNothing) {
    testing_support::TempDir dir;
    auto catalog = app::game_catalog();
    auto make = [&] {
        app::RuntimeOptions o;
        o.data_dir = dir.path();
        o.echo_log = false;
        return app::make_device(o, catalog);
    };
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // paths that are missing.
    EXPECT_EQ(assets::missing_resources(make), std::vector<std::string>{});
}

// The menu starts a game by loading the scene named after its number; no game lacks one.
TEST(MissingResources, EveryGameTheMenuOffersHasItsScene) {
    auto names = app::game_catalog()->scene_names();
    // Scene names are the plain decimal numbers from 0 up to, but not including, kGameCount.
    for (int n = 0; n < shell::kGameCount; ++n)
        EXPECT_NE(std::find(names.begin(), names.end(), std::to_string(n)), names.end()) << n;
}

}  // namespace

namespace {

TEST(Runtime, OnlyDevicesWithVideoHaveARenderer) {
    testing_support::TempDir dir;
    auto catalog = app::game_catalog();
    app::RuntimeOptions o;
    o.data_dir = dir.path();
    o.echo_log = false;
    // The options leave video at its default here. This device is a temporary, gone at the end of
    // the statement, before the next one opens the same data directory.
    EXPECT_EQ(app::make_device(o, catalog)->system<engine::RenderSystem>(), nullptr);
    o.video = app::RuntimeOptions::Video::Offscreen;
    o.window_size = {200, 100};
    auto drawn = app::make_device(o, catalog);
    ASSERT_NE(drawn->system<engine::RenderSystem>(), nullptr);
    EXPECT_EQ(drawn->screen_size(), glm::ivec2(200, 100));
    drawn->open_scene("main");
    // A frame has to be stepped before capture() so that there is a picture of the opened scene to
    // read.
    drawn->step();
    EXPECT_EQ(drawn->system<engine::RenderSystem>()->capture().width, 200);
}

}  // namespace
