// Frames drawn offscreen and read back: what a player would see at known pixels.
#include <memory>

#include "assets/meshes.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/camera.hpp"
#include "engine/render/particle_quads.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/world_quads.hpp"
#include "tests/render/render_fixture.hpp"

namespace {

using testing_support::RenderTest;

const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// The camera looks along +z from z -10, so a smaller z is nearer to it. At a distance of 10 one
// unit covers about 20.8 pixels, the figure behind most pixel offsets in these tests.
engine::Camera& add_camera(engine::Scene& s, glm::vec3 at = {0, 0, -10}) {
    auto& o = s.create("Main Camera");
    o.set_tag("MainCamera");
    o.transform().set_position(at);
    auto& c = o.add_component<engine::Camera>();
    c.background = {0, 0, 0, 1};
    return c;
}

// Each call wraps its mesh in a new shared pointer, so two objects made here never share a mesh
// unless the caller replaces the pointer afterwards.
engine::Object& add_mesh(engine::Scene& s, std::string name, engine::Mesh mesh, glm::vec3 at,
                         glm::vec4 color, std::shared_ptr<const engine::Image> texture = {}) {
    auto& o = s.create(std::move(name));
    o.transform().set_position(at);
    o.add_component<engine::MeshFilter>().mesh =
        std::make_shared<const engine::Mesh>(std::move(mesh));
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = color;
    // Without lighting the material's colour reaches the frame as it is, so tests can compare
    // pixels with it directly. A test of light has to switch this on again.
    r.material().lit = false;
    r.material().texture = std::move(texture);
    return o;
}

// Compares all four channels, alpha included, after scaling the wanted colour from 0..1 to 0..255.
// A wanted 0.5 becomes 128, so the default tolerance accepts 120 to 136.
bool near(glm::ivec4 got, glm::vec4 want, int tolerance = 8) {
    glm::ivec4 w = glm::ivec4(glm::round(want * 255.0f));
    return glm::all(glm::lessThanEqual(glm::abs(got - w), glm::ivec4(tolerance)));
}

// Whichever is created first, the nearer box hides the cylinder behind it.
TEST_F(RenderTest, BoxInFrontOfCylinderHidesItWhateverTheOrder) {
    // Both orders must give the same picture; with only one of them, a renderer that simply
    // painted in order of creation could pass.
    for (bool box_first : {true, false}) {
        SCOPED_TRACE(box_first ? "box first" : "cylinder first");
        open([box_first](engine::Scene& s) {
            add_camera(s);
            auto box = [&] { add_mesh(s, "box", assets::make_box(glm::vec3(2)), {0, 0, 0}, kRed); };
            auto cylinder = [&] {
                auto& c = add_mesh(s, "cylinder", assets::make_cylinder(), {0, 0, 4}, kBlue);
                c.transform().set_local_scale({8, 3, 8});
            };
            if (box_first)
                box(), cylinder();
            else
                cylinder(), box();
        });
        draw();
        // The box's front face is 9 units away and reaches about 23 pixels either side of the
        // centre, so x 160 hits it and x 100 passes it by.
        EXPECT_TRUE(near(pixel(160, 120), kRed)) << "centre";
        EXPECT_TRUE(near(pixel(100, 120), kBlue)) << "left of the box, the cylinder";
        EXPECT_TRUE(near(pixel(160, 235), {0, 0, 0, 1})) << "above the cylinder, background";
    }
}

// Copies of one mesh are drawn together; each keeps its own place and colour.
TEST_F(RenderTest, CopiesOfOneMeshKeepTheirOwnColours) {
    open([](engine::Scene& s) {
        add_camera(s);
        auto box = std::make_shared<const engine::Mesh>(assets::make_box(glm::vec3(2)));
        const glm::vec4 colours[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            // add_mesh would give each object a mesh of its own, so it gets an empty one here, and
            // the next line puts the common box in its place.
            auto& o = add_mesh(s, "box", engine::Mesh{}, {(i - 1) * 3.0f, 0, 0}, colours[i]);
            o.get_component<engine::MeshFilter>()->mesh = box;
        }
    });
    draw();
    // The boxes stand 3 units apart, and 3 x 20.8 is about 62 pixels.
    EXPECT_TRUE(near(pixel(160 - 62, 120), kRed));
    EXPECT_TRUE(near(pixel(160, 120), kGreen));
    EXPECT_TRUE(near(pixel(160 + 62, 120), kBlue));
    // The single call shows that the three were drawn as one batch; the colour checks alone would
    // also pass with three calls.
    EXPECT_EQ(renderer().draw_calls(), 1);
}

TEST_F(RenderTest, TexturedQuadShowsItsImageTheRightWayUp) {
    // 2 x 2 pixels, row 0 at the top: red, green / blue, white; read at the texel centres.
    auto image = std::make_shared<engine::Image>();
    image->width = image->height = 2;
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    open([image](engine::Scene& s) {
        add_camera(s);
        auto& q = add_mesh(s, "quad", assets::make_quad(), {0, 0, 0}, glm::vec4(1), image);
        q.transform().set_local_scale(glm::vec3(8));
    });
    draw();
    // Scaled by 8, the quad's texel centres lie 2 units from its middle, about 42 pixels: 160 - 42
    // = 118 and 120 + 42 = 162. Nearer the middle, filtering could mix neighbouring colours.
    EXPECT_TRUE(near(pixel(118, 162), kRed, 12)) << "top left";
    EXPECT_TRUE(near(pixel(202, 162), kGreen, 12)) << "top right";
    EXPECT_TRUE(near(pixel(118, 78), kBlue, 12)) << "bottom left";
    EXPECT_TRUE(near(pixel(202, 78), glm::vec4(1), 12)) << "bottom right";
}

// A transparent quad made before the opaque box behind it still blends over the box.
TEST_F(RenderTest, TransparentObjectsBlendOverOpaqueOnesDrawnLater) {
    open([](engine::Scene& s) {
        add_camera(s);
        add_mesh(s, "glass", assets::make_quad(4), {0, 0, -2}, {0, 1, 0, 0.5f});
        add_mesh(s, "box", assets::make_box(glm::vec3(2)), {0, 0, 0}, kRed);
    });
    draw();
    // Half of the green glass plus half of what lies behind it gives 0.5, 0.5, 0 over the red box
    // and 0, 0.5, 0 over black.
    EXPECT_TRUE(near(pixel(160, 120), {0.5f, 0.5f, 0, 1}, 10)) << "glass over the box";
    // At a distance of 8 the glass reaches about 52 pixels from the centre and the box only about
    // 23, so 45 pixels out there is glass alone.
    EXPECT_TRUE(near(pixel(160 + 45, 120), {0, 0.5f, 0, 1}, 10)) << "glass over the background";
}

TEST_F(RenderTest, LitFacesTurnedFromTheLightAreDarker) {
    open([](engine::Scene& s) {
        add_camera(s, {0, 0, -10});
        auto& box = add_mesh(s, "box", assets::make_box(glm::vec3(3)), {0, 0, 0}, glm::vec4(1));
        box.get_component<engine::MeshRenderer>()->material().lit = true;
        // Turned by 45 degrees, the box shows the camera a vertical edge at x 160 with one face on
        // each side. The light meets the left face head on and only grazes the right one.
        box.transform().set_euler_angles({0, 45, 0});
        auto& light = s.create("light");
        light.transform().set_euler_angles({0, 45, 0});  // shines along +x+z, onto the left face
        light.add_component<engine::Light>().ambient = glm::vec3(0.2f);
    });
    draw();
    glm::ivec4 left = pixel(140, 120), right = pixel(180, 120);
    EXPECT_GT(left.x, 200);
    // An ambient of 0.2 is 51 out of 255, so the limit of 80 leaves room for it but not for direct
    // light.
    EXPECT_LT(right.x, 80);
}

TEST_F(RenderTest, SpritesTextMeshesAndWorldQuadsDraw) {
    // A source of quads is a system added to the device, not an object in the scene, so it is
    // handed the camera to turn its quad towards.
    struct OneQuad final : engine::System, engine::WorldQuadSource {
        void collect_quads(engine::Scene&, const engine::Camera& camera,
                           std::vector<engine::WorldQuad>& out) override {
            out.push_back(engine::billboard(camera, {2.5f, 0, 0}, 1.5f, kBlue));
        }
    };
    open([](engine::Scene& s) {
        add_camera(s);
        auto& sprite = s.create("sprite");
        sprite.transform().set_position({-3, 0, 0});
        auto image = std::make_shared<engine::Image>();
        image->width = image->height = 100;
        image->rgba.assign(100 * 100 * 4, 255);
        sprite.add_component<engine::SpriteRenderer>().sprite =
            std::make_shared<engine::Sprite>(engine::Sprite{"white", image});
        auto& text = s.create("label");
        text.transform().set_position({0, 2.5f, 0});
        auto& t = text.add_component<engine::TextMesh>();
        t.text = "WWW";
        t.character_size = 1.5f;
        t.color = kGreen;
    });
    device_->add_system(std::make_unique<OneQuad>());
    draw();
    // The camera sees 11.5 units up and down over 240 pixels: about 20.8 pixels a unit.
    EXPECT_TRUE(near(pixel(160 - 62, 120), glm::vec4(1))) << "sprite";
    EXPECT_TRUE(near(pixel(160 + 52, 120), kBlue)) << "world quad";
    int green = 0;
    // The label's centre, 2.5 units up, is about 52 pixels above the middle, at y 172, inside this
    // window. Requiring little red keeps white pixels out of the count.
    for (int x = 120; x < 200; ++x)
        for (int y = 160; y < 190; ++y)
            green += pixel(x, y).y > 128 && pixel(x, y).x < 60;
    EXPECT_GT(green, 100) << "3D text";
}

}  // namespace

namespace {

// A burst of large red particles in front of the camera shows; once they die, the
// background does.
using testing_support::RenderTest;

TEST_F(RenderTest, ParticlesDrawAsSquaresFacingTheCamera) {
    open([](engine::Scene& s) {
        auto& cam = s.create("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 0, -10});
        cam.add_component<engine::Camera>().background = {0, 0, 0, 1};
        // One particle is born at time 0 and stays at the origin, as its speed is 0. Equal ends of
        // each range leave nothing to chance.
        engine::ParticleDescription d;
        d.looping = false;
        d.rate = 0;
        d.bursts = {{0, 1}};
        d.speed = {0, 0};
        d.size = {4, 4};
        d.lifetime = {0.5f, 0.5f};
        d.color = {1, 0, 0, 1};
        s.create("effect").add_component<engine::ParticleSystem>(d);
    });
    device_->add_system(std::make_unique<engine::AnimationSystem>());
    device_->add_system(std::make_unique<engine::ParticleQuads>());
    // The second call replaces the frame kept by the first, so the checks below read the second
    // frame.
    draw();
    draw();
    glm::ivec4 c = pixel(kSize.x / 2, kSize.y / 2);
    EXPECT_GT(c.x, 200);
    EXPECT_LT(c.y, 40);
    // At 1/60 s a frame, the life of 0.5 s is 30 frames, so 40 more take the particle well past
    // its end. No pixels are needed in between, hence step() and not draw().
    for (int i = 0; i < 40; ++i)
        device_->step();
    draw();
    EXPECT_LT(pixel(kSize.x / 2, kSize.y / 2).x, 40);
}

}  // namespace
