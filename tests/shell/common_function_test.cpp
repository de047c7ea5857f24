/*
 * Drives the shared game helpers for sound, effects, self-removal, item pops, picking and camera
 * shake against one small scene. SetUp registers clips and templates, opens the scene, adds the
 * physics, animation and audio systems and runs one frame, so a test body starts with its
 * components in place. Most helpers are reached through the c_common_function on the canvas, the
 * others are called as free functions with the scene or an object. Time moves only through step(),
 * at sixty frames a second, so what is checked before the first step is what a call did at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/builders.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/c_particleTime.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/common/ui_effects.hpp"
#include "tests/support/device_fixture.hpp"

using namespace engine;
using shell::c_common_function;

namespace {

/// A looping emitter, turned a quarter round and doubled in size by its template.
void build_star(Object& root) {
    // Both values differ from the defaults so that a spawn shows what it keeps: F_particle leaves
    // the 90 degrees alone, and a scale of 1.5 comes out as 2 * 1.5 = 3.
    root.transform().set_euler_angles({0, 90, 0});
    root.transform().set_local_scale(glm::vec3(2));
    root.add_component<ParticleSystem>();
    root.add_component<shell::c_autodestroy>();
}

/// A label that removes itself, with no particles.
void build_label(Object& root) {
    root.add_component<shell::c_autodestroy>();
}

/// The scene every helper test stands on: the three sources, a camera with its c_game_cam,
/// a canvas carrying c_common_function, and an item image to pop.
void build_game(Scene& s) {
    // The names as0 and as1 are used twice, here at the root and again below the camera. Tests
    // reach the second pair as "Main Camera/as0" and expect the bare name to give the root one.
    for (const char* n : {"as0", "as1", "as2"})
        s.create(n).add_component<AudioSource>();
    Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    // Ten units back on z, the camera meets a box at z = 0 before one at z = 5, which the picking
    // test relies on. The field of view of 60 is the rest value the shake swings around.
    cam.transform().set_position({0, 0, -10});
    cam.add_component<Camera>().field_of_view = 60;
    cam.add_component<shell::c_game_cam>();
    for (const char* n : {"as0", "as1"})
        s.create(n, &cam).add_component<AudioSource>();
    auto& canvas = ui::add_canvas(s);
    canvas.object().add_component<c_common_function>();
    auto& panel = ui::add_rect(canvas.object(), "panel", {{0.5f, 0.5f}, {0, 0}, {400, 400}});
    ui::add_image(panel.object(), "item", {{0.5f, 0.5f}, {0, 0}, {80, 80}});
}

class HelperTest : public testing_support::DeviceTest {
  protected:
    void SetUp() override {
        also_register([](Catalog& c) {
            register_clip(c, "tick", [] { return tone(880, 0.5f); });
            register_clip(c, "tock", [] { return tone(440, 0.5f); });
            // Templates are registered under "particle/", while the tests spawn them by the bare
            // name, so the prefix is part of the helpers' lookup.
            c.add_template("particle/p_twirl", build_star);
            c.add_template("particle/p_label", build_label);
            shell::register_common_resources(c);
        });
        open(build_game);
        device().add_system(std::make_unique<PhysicsSystem>());
        device().add_system(std::make_unique<AnimationSystem>());
        device().add_system(std::make_unique<AudioSystem>());
        step();
    }
    Object* find(const std::string& n) { return device().scene().find(n); }
    // Dereferences without a check, as source() does, so the canvas must still exist. The shake
    // test destroys it and does not call this afterwards.
    c_common_function& cf() { return *find("Canvas")->get_component<c_common_function>(); }
    AudioSource& source(const std::string& path) {
        return *find(path)->get_component<AudioSource>();
    }
    /// "name:clip" of every playing source among the names, in order.
    std::string playing(const std::vector<std::string>& paths) {
        std::string out;
        for (const auto& p : paths) {
            AudioSource& s = source(p);
            // Stopped sources are left out altogether, so a missing name in the result means
            // silence. The clip is read only while the source plays, since a source that never
            // played may have none.
            if (s.is_playing()) out += (out.empty() ? "" : " ") + p + ":" + s.clip->name;
        }
        return out;
    }
};

// Three plays fill as0, as1 and as2 and bring the counter back to 0. The missing clip therefore
// lands on as0 and moves the counter to 1, so a bad name costs a turn and silences the oldest
// sound.
TEST_F(HelperTest, ThreeSourceSoundRotatesAndAMissingClipStillTakesItsTurn) {
    const std::vector<std::string> three{"as0", "as1", "as2"};
    cf().F_sound("tick");
    cf().F_sound("tock");
    cf().F_sound("tick");
    EXPECT_EQ(playing(three), "as0:tick as1:tock as2:tick");
    cf().F_sound("no_such_clip");  // cuts off as0, plays nothing
    EXPECT_EQ(playing(three), "as1:tock as2:tick");
    EXPECT_EQ(cf().in_wave, 1);
    // as1 already held "tock", so the list of playing sources looks the same after this call. Only
    // the counter going from 1 to 2 shows that the turn was taken.
    cf().F_sound("tock");
    EXPECT_EQ(playing(three), "as1:tock as2:tick");
    EXPECT_EQ(source("as1").clip->name, "tock");
    EXPECT_EQ(cf().in_wave, 2);

    // A random one of a list; an empty list neither plays nor takes a turn.
    auto tick = shell::wav(cf(), "tick");
    auto tock = shell::wav(cf(), "tock");
    cf().F_sound(std::vector<std::shared_ptr<const AudioClip>>{});
    EXPECT_EQ(cf().in_wave, 2);
    std::set<std::string> heard;
    for (int i = 0; i < 12; ++i) {
        cf().F_sound({tick, tock});
        // in_wave already points at the next source, so the one just used is two further on modulo
        // three. Starting at 2, the first play uses as2 and leaves 0, and (0 + 2) % 3 is 2 again.
        heard.insert(source("as" + std::to_string((cf().in_wave + 2) % 3)).clip->name);
    }
    // If both clips are equally likely, twelve picks miss one of them about once in 2048 runs.
    EXPECT_EQ(heard, (std::set<std::string>{"tick", "tock"}));
}

TEST_F(HelperTest, TheOtherSoundVariantsUseTheirOwnSourcesAndCounters) {
    Scene& s = device().scene();
    auto tick = shell::wav(cf(), "tick");

    // The list order is deliberately not the name order, so turns must follow the list. The
    // counter belongs to the caller and wraps at the list's size: 0, 1, 0, which leaves 1 after
    // three plays.
    std::vector<Ref<AudioSource>> aus{&source("as2"), &source("as0")};
    int list_wave = 0;
    for (int i = 0; i < 3; ++i)
        shell::play_source_list(aus, list_wave, tick);
    EXPECT_EQ(list_wave, 1);  // as2, as0, as2

    int cam_wave = 0;
    shell::play_camera_two_source(s, cam_wave, tick);
    EXPECT_TRUE(source("Main Camera/as0").is_playing());
    EXPECT_FALSE(source("Main Camera/as1").is_playing());
    shell::play_camera_two_source(s, cam_wave, tick);
    EXPECT_TRUE(source("Main Camera/as1").is_playing());
    EXPECT_EQ(cam_wave, 0);

    // The list plays left "tick" on as0. Stopping it first means the later "as0:tock" can only
    // come from play_first_source, and as1 staying silent after two calls shows that it does not
    // rotate.
    source("as0").stop();
    shell::play_first_source(s, shell::wav(cf(), "tock"));
    shell::play_first_source(s, shell::wav(cf(), "tock"));
    EXPECT_EQ(playing({"as0", "as1", "as2"}), "as0:tock as2:tick");
    EXPECT_EQ(cf().in_wave, 0);  // nobody else's turn moved
}

TEST_F(HelperTest, EffectSpawnsKeepOrSetTheirPoseAndScale) {
    Scene& s = device().scene();
    Object* plain = cf().F_particle("p_twirl", {1, 2, 3}, 1.5f);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(plain->transform().euler_angles().y, 90, 1e-3);
    EXPECT_EQ(plain->transform().local_scale(), glm::vec3(3));

    // A rotation passed in replaces the template's, so y is 0 and not 90, while the scale still
    // multiplies: 2 * 0.5 = 1.
    Object* turned = shell::spawn_effect(s, "p_twirl", {0, 1, 0}, {0, 0, 45}, 0.5f);
    ASSERT_TRUE(turned);
    glm::vec3 e = turned->transform().euler_angles();
    EXPECT_NEAR(e.y, 0, 1e-3);
    EXPECT_NEAR(e.z, 45, 1e-3);
    EXPECT_EQ(turned->transform().local_scale(), glm::vec3(1));

    Object& anchor = s.create("anchor");
    anchor.transform().set_position({5, 0, 5});
    anchor.transform().set_euler_angles({0, 30, 0});
    // Here the scale is set outright: 4 stays 4 and does not become 2 * 4 = 8. Position and
    // rotation come from the anchor.
    Object* at = shell::spawn_effect_at(s, "p_twirl", anchor, 4);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_NEAR(at->transform().euler_angles().y, 30, 1e-3);
    EXPECT_EQ(at->transform().local_scale(), glm::vec3(4));

    // An unknown effect gives null, so a caller must check before using the result.
    EXPECT_EQ(cf().F_particle("p_none", {0, 0, 0}, 1), nullptr);
}

// Emission stops one frame after in_n counted frames, and removal follows 20 counted frames later
// whatever in_n is: 5 gives 6 and 26. Without particles there is nothing to let fade, so the
// object goes at the stop frame, 21. At half speed the counts double before the extra frame: 2 *
// 20 + 1 = 41 and 2 * 40 + 1 = 81.
TEST_F(HelperTest, AutodestroyStopsThenRemovesAtTheCountedFrames) {
    struct Case {
        const char* name;
        const char* effect;
        float time_scale;
        float in_n;
        int stop_frame, gone_frame;
    };
    // Frames of a 60-per-second clock on scaled time: at half speed each takes two.
    for (Case c :
         {Case{"defaults", "p_twirl", 1, 20, 21, 41},
          Case{"half speed", "p_twirl", 0.5f, 20, 41, 81}, Case{"shorter", "p_twirl", 1, 5, 6, 26},
          Case{"no particles", "p_label", 1, 20, 21, 21}}) {
        SCOPED_TRACE(c.name);
        device().time().set_time_scale(c.time_scale);
        Object* fx = cf().F_particle(c.effect, {0, 0, 0}, 1);
        ASSERT_TRUE(fx);
        // Set after the spawn but before the first step, so the count runs with the case's own
        // value.
        fx->get_component<shell::c_autodestroy>()->in_n = c.in_n;
        // The Ref turns false once the object is gone, whereas fx and ps would dangle. That is why
        // ps is read only before gone_frame.
        Ref<Object> ref = fx->ref();
        auto* ps = fx->get_component<ParticleSystem>();
        for (int frame = 1; frame <= c.gone_frame; ++frame) {
            step();
            if (ps && frame < c.gone_frame) {
                EXPECT_EQ(ps->is_emitting(), frame < c.stop_frame) << "frame " << frame;
            }
            EXPECT_EQ(bool(ref), frame < c.gone_frame) << "frame " << frame;
        }
    }
}

TEST_F(HelperTest, SharedEffectsBurstAndRemoveThemselves) {
    for (const char* effect :
         {"p_heart", "p_flower", "p_skel", "p_rect", "p_star", "p_particle", "p_particle2"}) {
        SCOPED_TRACE(effect);
        Object* fx = cf().F_particle(effect, {0, 0, 0}, 1);
        ASSERT_TRUE(fx);
        Ref<Object> ref = fx->ref();
        step(2);
        EXPECT_FALSE(fx->get_component<ParticleSystem>()->particles().empty());
        step(40);
        ASSERT_TRUE(ref) << "still flying after two thirds of a second, long enough to be seen";
        EXPECT_FALSE(fx->get_component<ParticleSystem>()->particles().empty());
        // 122 frames have now passed, about two seconds, by which time the effect must have
        // removed itself. Only the Ref may be asked from here on.
        step(80);
        EXPECT_FALSE(ref);
    }
    EXPECT_TRUE(device().resources().load<AudioClip>("wav/heart"));
}

// A scene's unit of the shared effects sizes their copies; the game's own effects keep theirs.
TEST_F(HelperTest, SharedEffectsAreDrawnInTheScenesEffectUnit) {
    shell::set_effect_unit(device().scene(), 40);
    Object* flower = cf().F_particle("p_flower", {0, 0, 0}, 2);
    Object* own = cf().F_particle("p_twirl", {0, 0, 0}, 2);
    Object* own_at_one = cf().F_particle("p_twirl", {0, 0, 0}, 1);
    ASSERT_TRUE(flower && own && own_at_one);
    // The requested size is multiplied by the scene's unit, 2 * 40 = 80.
    EXPECT_EQ(flower->transform().local_scale(), glm::vec3(80));
    EXPECT_EQ(own->transform().local_scale(), 2.0f * own_at_one->transform().local_scale());
    step(2);
    auto* ps = flower->get_component<ParticleSystem>();
    ASSERT_FALSE(ps->particles().empty());
    // The particles follow the object's scale too, so a particle's size in the world is 80 times
    // its own size.
    EXPECT_NEAR(ps->world_size(ps->particles()[0]), 80 * ps->particles()[0].size, 1e-3f);
}

TEST_F(HelperTest, ItemPopCopiesTheElementAndGoesWhenItsAnimatorIsThrough) {
    Object& item = *find("item");
    RoutineHandle pop = cf().start_routine(cf().IE_effect_ui(item));
    // The copy is there without a step because the routine runs up to its first wait when started.
    // Child 0 is the original item, and the copy comes after it.
    Object* copy = find("panel")->child(1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "item(Clone)");
    auto* animator = copy->get_component<Animator>();
    ASSERT_TRUE(animator);
    Ref<Object> ref = copy->ref();

    step(15);  // half way: swollen and half faded
    EXPECT_GT(copy->transform().local_scale().x, 1.1f);
    float alpha = copy->get_component<ui::Image>()->color.w;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);

    float last_progress = 0;
    int frames = 15;
    // The frame limit turns a copy that never goes into a failed check instead of an endless loop.
    while (ref && frames < 120) {
        // Read before the step, because the animator is destroyed together with the copy.
        last_progress = animator->normalized_time();
        step();
        ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_GE(last_progress, 1);  // it went in the frame after the animator reached 1
    EXPECT_FALSE(pop.running());
    // The swelling and fading happened on the copy alone; the original keeps its scale and alpha
    // and gains no Animator.
    EXPECT_EQ(item.transform().local_scale(), glm::vec3(1));
    EXPECT_EQ(item.get_component<ui::Image>()->color.w, 1);
    EXPECT_FALSE(item.get_component<Animator>());
}

TEST_F(HelperTest, UiEffectCopyPlaysAndRemovesItselfWhileTheOriginalStays) {
    Object& item = *find("item");
    auto& d = item.add_component<shell::c_autodestroy>();
    d.set_enabled(false);  // the original must not remove itself
    d.in_n = 3;
    Object& copy = shell::F_ui_effect(item);
    EXPECT_EQ(copy.parent(), item.parent());
    EXPECT_TRUE(copy.get_component<shell::c_autodestroy>()->enabled());
    Ref<Object> ref = copy.ref();
    // With in_n at 3 and no particles the copy goes in frame 3 + 1 = 4.
    step(4);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(find("item"));
}

TEST_F(HelperTest, RayPickFindsTheNearerOfTwoBoxes) {
    Scene& s = device().scene();
    // The farther box is created first, so returning the first one made would give the wrong
    // answer.
    for (auto [name, z] : {std::pair{"far", 5.0f}, std::pair{"near", 0.0f}}) {
        Object& box = s.create(name);
        box.transform().set_position({0, 0, z});
        box.add_component<BoxCollider>();
    }
    step();
    glm::vec2 centre{640, 360};
    ASSERT_TRUE(cf().f_raycast(centre));
    EXPECT_EQ(cf().f_raycast(centre)->name(), "near");
    // Twenty units to the side takes this box off the ray through the screen's centre, leaving the
    // one behind it to be hit.
    find("near")->transform().set_position({20, 0, 0});
    step();
    ASSERT_TRUE(cf().f_raycast(centre));
    EXPECT_EQ(cf().f_raycast(centre)->name(), "far");
    EXPECT_EQ(cf().f_raycast({10, 10}), nullptr);
}

TEST_F(HelperTest, CamshakeKicksTheMainCameraAndEndsWithItsCaller) {
    Camera& cam = *find("Main Camera")->get_component<Camera>();
    cf().F_camshake(1.5f, 7);
    // Checked without a step, as the first kick is applied within the call itself.
    EXPECT_NEAR(cam.field_of_view, 58.71f, 0.01f);
    step(7);
    EXPECT_FLOAT_EQ(cam.field_of_view, 60);

    cf().F_camshake(1.5f, 7);
    step(2);
    // The shake runs as a routine of the canvas's component. When that goes, nobody restores the
    // field of view, and the camera stays at whatever value the last swing left.
    device().scene().destroy(*find("Canvas"));
    step();  // the caller goes at the end of this frame
    float held = cam.field_of_view;
    EXPECT_NE(held, 60);
    step(10);
    EXPECT_EQ(cam.field_of_view, held);
}

TEST_F(HelperTest, ParticleTimeRestartsTheEffectAndStopsItAfterRealSeconds) {
    Object* fx = cf().F_particle("p_twirl", {0, 0, 0}, 1);
    // Self-removal is switched off so that only IE_particle can end the emission.
    fx->get_component<shell::c_autodestroy>()->set_enabled(false);
    auto& pt = fx->add_component<shell::c_particleTime>();
    auto* ps = fx->get_component<ParticleSystem>();
    step(5);
    ps->stop();
    device().time().set_time_scale(0);  // real seconds: a stopped game still ends the effect
    cf().start_routine(pt.IE_particle(0.5f));
    EXPECT_TRUE(ps->is_emitting());
    // Half a second is 30 frames, so the effect still emits after 29 and has stopped after 31,
    // although scaled time stands still.
    step(29);
    EXPECT_TRUE(ps->is_emitting());
    step(2);
    EXPECT_FALSE(ps->is_emitting());

    // The effect may go while the caller's routine waits.
    cf().start_routine(pt.IE_particle(0.5f));
    device().scene().destroy(*fx);
    step(40);
}

}  // namespace
