// The scene "13" for 1280 x 720: a camera straight above the table (turned round while player
// 2 bats, so that the batter is always at the batting player's edge), the light, the field with
// its zones and stadiums, the templates and markers, the sound sources and the screen.
#include "games/puzzle/table_baseball/baseball_scene.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/light.hpp"
#include "games/puzzle/table_baseball/baseball_assets.hpp"
#include "games/puzzle/table_baseball/baseball_canvas.hpp"
#include "games/puzzle/table_baseball/baseball_field.hpp"
#include "games/puzzle/table_baseball/baseball_figures.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"

namespace games::table_baseball {

namespace {

/// The camera shows z -66..86 (the plate, the field and the home-run strip) from above.
constexpr float kFieldOfView = 30;
constexpr float kViewHalfHeight = 76;
constexpr float kViewCentreZ = 10;
/// Strong enough that a new ball lands on the table within a third of a second.
constexpr float kGravity = -150;

engine::Ref<engine::AudioSource> add_source(engine::Scene& s, const char* name, const char* clip) {
    auto& source = s.create(name).add_component<engine::AudioSource>();
    source.play_on_awake = false;
    source.clip = shell::wav(s.device().resources(), clip);
    return &source;
}

play2_play& build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    const float height = kViewHalfHeight / std::tan(glm::radians(kFieldOfView / 2));
    cam.transform().set_position({0, height, kViewCentreZ});
    cam.transform().set_euler_angles({90, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = kFieldOfView;
    camera.near_clip = 10;
    camera.far_clip = height + 60;
    camera.background = glm::vec4(0.12f, 0.16f, 0.2f, 1);
    // The shared effects at the scale of a screen about 150 units tall, a little larger, so
    // that the home run's glitter at its small spawn scale still reads.
    shell::set_effect_unit(s, 20.0f);
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({65, -30, 0});
    light.add_component<engine::Light>().ambient = glm::vec3(0.55f);
    auto& ctl = cam.add_component<play2_play>();
    ctl.maincam = &cam;
    return ctl;
}

}  // namespace

void build_baseball_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::Physics::set_gravity(s, {0, kGravity, 0});
    play2_play& ctl = build_camera(s);
    build_field(s);
    ctl.stadium1 = s.find("stadium1");
    ctl.stadium2 = s.find("stadium2");
    build_figures(s, ctl, ctl.object());
    ctl.a_hit = add_source(s, "a_hit", kHitClip);
    ctl.a_wow = add_source(s, "a_wow", kWowClip);
    ctl.a_oh = add_source(s, "a_oh", kOhClip);
    build_canvas(s, ctl);
}

void add_table_baseball(engine::Catalog& catalog) {
    add_baseball_assets(catalog);
    catalog.add_scene("13", build_baseball_scene);
}

}  // namespace games::table_baseball
