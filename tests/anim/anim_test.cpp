/*
 * Checks the animation and particle code by frame count: a test builds a small scene, steps the
 * device a number of frames and compares progress, transforms, messages or particles with values
 * worked out by hand. A frame lasts 1/60 second, so 30 steps are half a second, and most expected
 * numbers follow from that. Small behaviours placed on the objects record what the animators send,
 * or interfere during a frame. The animator tests share one controller recipe, and the fixture
 * adds the animation system to each scene it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/color_target.hpp"
#include "engine/anim/particle_system.hpp"
#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

/// Records the messages it receives and the frame of each.
struct Listener : Behaviour<Listener> {
    // One entry per message, in order of arrival, written as method, integer argument in brackets
    // if there is one, "@" and frame: "on_quarter(7)@16", but "on_end@60".
    std::vector<std::string> heard;
    bool on_message(std::string_view method, const MessageArg& arg) override {
        std::string what(method);
        if (auto* i = std::get_if<int>(&arg)) what += "(" + std::to_string(*i) + ")";
        heard.push_back(what + "@" + std::to_string(time().frame_count()));
        return true;
    }
};

/// A colour that clips can drive, as a renderer would offer.
struct Tint : Behaviour<Tint>, ColorTarget {
    // Starts as opaque white, so a channel that no clip drives keeps the value 1 or whatever the
    // scene builder set.
    glm::vec4 value{1};
    glm::vec4 target_color() const override { return value; }
    void set_target_color(glm::vec4 c) override { value = c; }
};

/// Waits in a routine until an animator has played its state through.
struct ProgressWatcher : Behaviour<ProgressWatcher> {
    // Stays -1 until the wait is over, so a routine that never finished cannot pass for a frame
    // number.
    std::int64_t done_frame = -1;
    void start() override { start_routine(IE_watch()); }
    Routine IE_watch() {
        Animator* a = object().get_component<Animator>();
        // The lambda copies the pointer. The routine is suspended over many frames, during which
        // the animator must stay alive.
        co_await wait_until([a] { return a->normalized_time() >= 1; });
        done_frame = time().frame_count();
    }
};

// Builds a one-second "grow" state that passes to a looping "idle". The parameter "go" steers it:
// 1 leaves "grow", but only once its pass is complete (exit time 1.0), while 2 enters "grow" from
// whatever state is current, with no exit time to wait for.
std::shared_ptr<const AnimatorController> pop_controller() {
    auto grow = std::make_shared<Clip>();
    grow->name = "grow";
    // The event at 0.26 s falls between two frames: frame 15 stands at 0.25 s and frame 16 at
    // about 0.267 s, so it is sent in frame 16. The tests' frame numbers depend on this.
    grow->add(Property::Scale, {keyframe(0, glm::vec3(0)), keyframe(1, glm::vec3(1))})
        .event(0.26f, "on_quarter", 7)
        .event(1, "on_end");
    auto idle = std::make_shared<Clip>();
    idle->name = "idle";
    idle->loop = true;
    idle->add(Property::Position, {keyframe(0, glm::vec3(0)), keyframe(0.5f, glm::vec3(0, 1, 0))});
    AnimatorController c;
    c.states = {{"grow", grow, 1}, {"idle", idle, 1}};
    c.transitions = {{"grow", "idle", "go", AnimatorTransition::Test::Equals, 1, 1.0f},
                     {"", "grow", "go", AnimatorTransition::Test::Equals, 2, std::nullopt}};
    // Starting at 0 matches neither transition, so an animator left alone stays in "grow".
    c.parameters = {{"go", 0}};
    return std::make_shared<const AnimatorController>(std::move(c));
}

class AnimTest : public testing_support::DeviceTest {
  protected:
    // Every test here opens its scene through this, since the clips advance by the animation
    // system it adds.
    Scene& open_anim(std::function<void(Scene&)> build) {
        Scene& s = open(std::move(build));
        device().add_system(std::make_unique<AnimationSystem>());
        return s;
    }
    // The object must exist, as the result is dereferenced unchecked. A test that expects an
    // object to be gone asks the scene itself.
    Object& find(const std::string& n) { return *device().scene().find(n); }
};

// Follows one animator through its pass, beyond its end and through a restart caused by hiding and
// showing its object.
TEST_F(AnimTest, AnimatorProgressEventsAndRestartComeAtTheExpectedFrames) {
    open_anim([](Scene& s) {
        auto& o = s.create("pop");
        o.add_component<Animator>().controller = pop_controller();
        o.add_component<Listener>();
        o.add_component<ProgressWatcher>();
    });
    auto& anim = *find("pop").get_component<Animator>();
    auto& heard = find("pop").get_component<Listener>()->heard;
    step(30);
    EXPECT_NEAR(anim.normalized_time(), 0.5f, 1e-4f);
    EXPECT_NEAR(find("pop").transform().local_scale().x, 0.5f, 1e-4f);
    EXPECT_EQ(heard, std::vector<std::string>{"on_quarter(7)@16"});
    step(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"on_quarter(7)@16", "on_end@60"}));
    // Without the parameter it stays; past 1 the progress keeps growing.
    step(6);
    // The routine saw the progress reach 1 in the frame after the animator got there.
    EXPECT_EQ(find("pop").get_component<ProgressWatcher>()->done_frame, 61);
    EXPECT_TRUE(anim.is_in_state("grow"));
    // 66 frames are 66/60 = 1.1 passes. Progress is not capped at 1, while the scale holds the
    // value of the last key.
    EXPECT_NEAR(anim.normalized_time(), 1.1f, 1e-4f);
    EXPECT_FLOAT_EQ(find("pop").transform().local_scale().x, 1);

    Object& pop = find("pop");
    // Frames 67 to 71 pass while the object is hidden. Showing it again sets the progress to 0 at
    // once, before any step.
    pop.set_active(false);
    step(5);
    pop.set_active(true);
    EXPECT_FLOAT_EQ(anim.normalized_time(), 0);
    step(1);
    EXPECT_NEAR(anim.normalized_time(), 1.0f / 60, 1e-4f);
    step(15);
    // The restarted pass sends its events again: 16 frames after frame 71 is frame 87.
    EXPECT_EQ(heard.back(), "on_quarter(7)@87");
}

// Tells a transition that waits for its exit time from one that acts at once, then checks the two
// ways of halting an animator.
TEST_F(AnimTest, TransitionsFollowTheIntegerParameterAndExitTime) {
    open_anim(
        [](Scene& s) { s.create("pop").add_component<Animator>().controller = pop_controller(); });
    auto& anim = *find("pop").get_component<Animator>();
    anim.set_integer("go", 1);
    step(30);
    EXPECT_TRUE(anim.is_in_state("grow"));  // waits for the end of the pass
    step(31);
    EXPECT_TRUE(anim.is_in_state("idle"));
    anim.set_integer("go", 2);
    // One step both enters "grow" and advances it, hence a progress of 1/60 rather than 0.
    step();
    EXPECT_TRUE(anim.is_in_state("grow"));
    EXPECT_NEAR(anim.normalized_time(), 1.0f / 60, 1e-4f);
    // "go" is still 2 here. Progress holding at 1/60 also shows that "grow" is not entered again
    // each frame, which would put it back to 0.
    anim.speed = 0;
    step(10);
    EXPECT_NEAR(anim.normalized_time(), 1.0f / 60, 1e-4f);
    anim.set_enabled(false);
    // The speed goes back to 1 so that only the disabled flag can account for the progress
    // standing still.
    anim.speed = 1;
    step(10);
    EXPECT_NEAR(anim.normalized_time(), 1.0f / 60, 1e-4f);
}

/// At its quarter, the animator's object destroys the victim and gives the late one an
/// animator, as a game's animation event may.
struct Saboteur : Behaviour<Saboteur> {
    // Both must be set before the quarter event, which dereferences them unchecked.
    Ref<Object> victim, late;
    bool on_message(std::string_view method, const MessageArg&) override {
        // The controller also sends "on_end"; acting on that would try to destroy the victim a
        // second time.
        if (method != "on_quarter") return false;
        scene().destroy(*victim);
        late->add_component<Animator>().controller = pop_controller();
        return true;
    }
};

/// Writes down, into the test's list, each message its object's animator sends.
struct Witness : Behaviour<Witness> {
    // Points to a list owned by the test, because this component is destroyed together with the
    // victim and its own record would go with it. It must be set before the first message.
    std::vector<std::string>* heard = nullptr;
    bool on_message(std::string_view method, const MessageArg&) override {
        heard->push_back(std::string(method) + "@" + std::to_string(time().frame_count()));
        return true;
    }
};

TEST_F(AnimTest, AnAnimatorDestroyedDuringTheFrameIsSkippedAndOneAddedStartsNextFrame) {
    std::vector<std::string> victim_heard;
    open_anim([&](Scene& s) {
        auto& a = s.create("a");
        // This animator is created before the victim's, which gives it the earlier turn in the
        // frame; the test depends on that order.
        a.add_component<Animator>().controller = pop_controller();
        auto& victim = s.create("victim");
        victim.add_component<Animator>().controller = pop_controller();
        victim.add_component<Witness>().heard = &victim_heard;
        auto& saboteur = a.add_component<Saboteur>();
        saboteur.victim = victim.ref();
        saboteur.late = s.create("late").ref();
    });
    step(15);
    EXPECT_TRUE(victim_heard.empty());
    // Frame 16 passes both quarters: the first animator's event destroys the victim before
    // the victim's own turn, which is skipped.
    step();
    // The streamed front() is evaluated only if the check fails, that is when the list has an
    // entry, so an empty list is not read.
    EXPECT_TRUE(victim_heard.empty()) << victim_heard.front();
    EXPECT_EQ(device().scene().find("victim"), nullptr);
    auto& late = *find("late").get_component<Animator>();
    // The animator added during frame 16 gets no turn in that frame; its first advance comes with
    // the next step.
    EXPECT_FLOAT_EQ(late.normalized_time(), 0);
    step();
    EXPECT_NEAR(late.normalized_time(), 1.0f / 60, 1e-4f);
}

// Samples a track directly, without a scene. Times before the first key give its value and times
// after the last key give the last value, as the cases -1 and 9 show.
TEST(ClipTest, KeysInterpolateWithTheirEase) {
    Track t{"",
            Property::Position,
            {keyframe(0, 0.0f), keyframe(1, 1.0f), keyframe(2, 0.0f, Ease::In),
             keyframe(3, 1.0f, Ease::Out), keyframe(4, 0.0f, Ease::InOut),
             keyframe(5, 1.0f, Ease::Step)}};
    // Expected values, with u the fraction of the way between two keys: easing in follows u
    // squared, so at 1.5 it is 1 - 0.25 = 0.75; easing out mirrors it, also 0.75 at 2.5. The
    // smooth ease is 3u² - 2u³: at 3.25, u = 0.25 gives 0.15625, hence 0.84375. The step holds 0
    // until time 5 itself.
    struct Case {
        float time, expected;
    };
    // A key's ease shapes the way toward it: 1 -> 0 easing in, 0 -> 1 easing out, 1 -> 0
    // smoothly, then a step.
    for (auto [time, expected] : std::vector<Case>{{-1, 0},
                                                   {0.5f, 0.5f},
                                                   {1.5f, 0.75f},
                                                   {2.5f, 0.75f},
                                                   {3.25f, 0.84375f},
                                                   {3.5f, 0.5f},
                                                   {4.5f, 0},
                                                   {4.99f, 0},
                                                   {5, 1},
                                                   {9, 1}})
        EXPECT_NEAR(t.sample(time).x, expected, 1e-4f) << "at " << time;
}

// Track paths such as "lamp/bulb" are relative to the object that carries the Animation. No play()
// is needed, because the component starts its clip by itself unless told otherwise.
TEST_F(AnimTest, ClipsDriveChildrenColourAlphaAndActiveFlag) {
    auto clip = std::make_shared<Clip>();
    clip->name = "blink";
    clip->add(Property::Color,
              {keyframe(0, glm::vec4(1, 0, 0, 1)), keyframe(1, glm::vec4(0, 0, 1, 1))}, "lamp")
        .add(Property::Alpha, {keyframe(0, 1.0f), keyframe(1, 0.0f)}, "glow")
        .add(Property::Active, {keyframe(0, 1.0f), keyframe(0.5f, 0.0f)}, "lamp/bulb");
    open_anim([clip](Scene& s) {
        auto& root = s.create("root");
        auto& lamp = s.create("lamp", &root);
        lamp.add_component<Tint>();
        s.create("bulb", &lamp);
        s.create("glow", &root).add_component<Tint>().value = {0.2f, 0.3f, 0.4f, 1};
        auto& a = root.add_component<Animation>();
        a.clips = {clip};
    });
    // Half a second is the middle of the colour and alpha tracks and exactly the time of the key
    // that switches the bulb off.
    step(30);
    EXPECT_NEAR(find("root").find_child("lamp")->get_component<Tint>()->value.z, 0.5f, 1e-4f);
    Tint& glow = *find("root").find_child("glow")->get_component<Tint>();
    EXPECT_NEAR(glow.value.w, 0.5f, 1e-4f);
    // An alpha track must leave red, green and blue as they were.
    EXPECT_FLOAT_EQ(glow.value.x, 0.2f);
    EXPECT_FALSE(find("root").find_child("lamp/bulb")->active_self());
}

TEST_F(AnimTest, NamedClipsPlayAtTheirSpeedUntilTheirEnd) {
    auto wave = std::make_shared<Clip>();
    wave->name = "wave";
    wave->add(Property::Rotation, {keyframe(0, glm::vec3(0)), keyframe(1, glm::vec3(0, 90, 0))});
    // Copies the clip itself, not the pointer, so renaming and looping "spin" leaves "wave"
    // unchanged.
    auto spin = std::make_shared<Clip>(*wave);
    spin->name = "spin";
    spin->loop = true;
    open_anim([&](Scene& s) {
        auto& a = s.create("hand").add_component<Animation>();
        a.clips = {wave, spin};
        a.play_automatically = false;
    });
    auto& a = *find("hand").get_component<Animation>();
    EXPECT_FALSE(a.is_playing());
    EXPECT_FALSE(a.play("missing"));
    ASSERT_TRUE(a.play("wave"));
    a.speed = 2;
    // At speed 2, 15 frames cover 0.5 s of the clip: half of 90 degrees. Another 15 reach its end,
    // and a clip that does not loop then stops playing.
    step(15);
    EXPECT_TRUE(a.is_playing("wave"));
    EXPECT_FALSE(a.is_playing("spin"));
    EXPECT_NEAR(find("hand").transform().local_euler_angles().y, 45, 0.01f);
    step(15);
    EXPECT_FALSE(a.is_playing());
    a.play("spin");
    // The speed is still 2, so 200 frames run through the one-second clip more than six times.
    step(200);
    EXPECT_TRUE(a.is_playing("spin"));
}

TEST_F(AnimTest, AClipsOwnSpeedScalesThatClipOnly) {
    auto wave = std::make_shared<Clip>();
    wave->name = "wave";
    wave->add(Property::Rotation, {keyframe(0, glm::vec3(0)), keyframe(1, glm::vec3(0, 90, 0))});
    auto idle = std::make_shared<Clip>(*wave);
    idle->name = "idle";
    idle->loop = true;
    open_anim([&](Scene& s) {
        auto& a = s.create("hand").add_component<Animation>();
        a.clips = {wave, idle};
        a.play_automatically = false;
    });
    auto& a = *find("hand").get_component<Animation>();
    auto yaw = [&] { return find("hand").transform().local_euler_angles().y; };
    EXPECT_FLOAT_EQ(a.clip_speed("idle"), 1);
    a.set_clip_speed("idle", 1.5f);
    a.speed = 2;  // both speeds hold at once
    ASSERT_TRUE(a.play("idle"));
    // 10 frames at 2 x 1.5 advance the clip by 10/60 x 3 = 0.5 s, giving 45 degrees.
    step(10);
    EXPECT_NEAR(yaw(), 45, 0.01f);
    // The other clip keeps its own speed, and the idle's stays set while it does not play.
    ASSERT_TRUE(a.play("wave"));
    // "wave" has clip speed 1, so it takes 15 frames at the component's speed 2 to reach the same
    // 45 degrees.
    step(15);
    EXPECT_NEAR(yaw(), 45, 0.01f);
    EXPECT_FLOAT_EQ(a.clip_speed("idle"), 1.5f);
    EXPECT_FLOAT_EQ(a.clip_speed("wave"), 1);
}

// The clip lasts 0.5 s, or 30 frames, split here into 20 before the pause and 10 after it.
TEST_F(AnimTest, TimelineReadsPlayingThenPausedAtItsEnd) {
    auto intro = std::make_shared<Clip>();
    intro->add(Property::Position, {keyframe(0, glm::vec3(0)), keyframe(0.5f, glm::vec3(3, 0, 0))});
    open_anim(
        [intro](Scene& s) { s.create("g_exs").add_component<TimelinePlayer>().timeline = intro; });
    auto& tl = *find("g_exs").get_component<TimelinePlayer>();
    EXPECT_EQ(tl.state_text(), "Playing");  // plays on awake
    step(20);
    EXPECT_EQ(tl.state_text(), "Playing");
    tl.pause();
    step(20);
    EXPECT_EQ(tl.state(), TimelinePlayer::PlayState::Paused);
    tl.play();
    // These 10 frames reach the end only if play() resumes at frame 20 of the clip; from the start
    // it would still read "Playing".
    step(10);
    EXPECT_EQ(tl.state_text(), "Paused");
    EXPECT_FLOAT_EQ(find("g_exs").transform().local_position().x, 3);
}

// Adds nothing to its base; it gives the particle tests a group name of their own.
class ParticleTest : public AnimTest {};

TEST_F(ParticleTest, StoppedEmitterDiesOut) {
    ParticleDescription d;
    d.rate = 60;
    d.lifetime = {0.5f, 0.5f};
    d.bursts = {{0, 5}};
    d.gravity = 1;
    d.size_over_life = {{0, 1}, {1, 0}};
    open_anim([d](Scene& s) { s.create("fx").add_component<ParticleSystem>(d); });
    auto& ps = *find("fx").get_component<ParticleSystem>();
    step();
    EXPECT_EQ(ps.particles().size(), 6u);  // the burst and one from the rate
    // After 60 frames the burst has expired, and only particles born in the last 0.5 s remain: 60
    // x 0.5 = 30.
    step(59);
    EXPECT_EQ(ps.particles().size(), 30u);  // half a second of 60 a second
    EXPECT_TRUE(ps.is_emitting());
    for (const Particle& p : ps.particles())
        EXPECT_LE(p.size, p.start_size);
    ps.stop();
    // Stopping ends emission but leaves existing particles to live out their 30 frames, so the
    // effect is alive after 29 frames and gone after 31.
    step(29);
    EXPECT_FALSE(ps.is_emitting());
    EXPECT_TRUE(ps.is_alive());
    step(2);
    EXPECT_FALSE(ps.is_alive());
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleTest, OneShotEffectEndsAndRestartsWhenReactivated) {
    // The effect must be in the catalog before the scene builder instantiates it by its path. It
    // is registered as "p_flower" and requested as "particle/p_flower".
    also_register([](Catalog& c) {
        ParticleDescription d;
        d.looping = false;
        d.duration = 0.25f;
        d.rate = 0;
        d.bursts = {{0, 12}};
        d.lifetime = {0.2f, 0.4f};
        d.space = SimulationSpace::World;
        register_effect(c, "p_flower", d);
    });
    open_anim([](Scene& s) {
        s.instantiate("particle/p_flower", {5, 0, 0}, glm::quat(1, 0, 0, 0));
    });
    auto& ps = *find("p_flower").get_component<ParticleSystem>();
    step();
    ASSERT_EQ(ps.particles().size(), 12u);
    EXPECT_NEAR(ps.world_position(ps.particles()[0]).x, 5, 0.2f);
    // Kept as a copy, since the particle it comes from is gone by the time of the comparison.
    auto first = ps.particles()[0].velocity;
    // The longest lifetime, 0.4 s, is 24 frames, so 30 more frames outlast every particle of the
    // burst.
    step(30);
    EXPECT_FALSE(ps.is_alive());
    Object& fx = find("p_flower");
    fx.set_active(false);
    fx.set_active(true);
    step();
    ASSERT_EQ(ps.particles().size(), 12u);
    // Exact equality is meant: a restart must draw the same random values again.
    EXPECT_EQ(ps.particles()[0].velocity, first);  // the same effect again
}

// One effect under parents of scale 1 and 250 makes the same picture, 250 times larger: the
// particles' sizes, their spread and the way gravity bends them follow the world scale, in
// either simulation space.
TEST_F(ParticleTest, AnEffectFollowsTheWorldScaleOfItsHierarchy) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
        ParticleDescription d;
        d.looping = false;
        d.rate = 0;
        d.bursts = {{0, 8}};
        d.lifetime = {2, 2};
        d.speed = {2, 3};
        d.size = {0.3f, 0.5f};
        d.radius = 0.5f;
        d.gravity = 0.5f;
        d.cone_angle = 60;
        d.space = space;
        open_anim([d](Scene& s) {
            for (float scale : {1.0f, 250.0f}) {
                Object& board = s.create("board" + std::to_string(int(scale)));
                board.transform().set_local_scale(glm::vec3(scale));
                // Each board stands at x equal to its scale, so the comparison below first
                // subtracts 1 or 250 to get offsets from the emitter.
                board.transform().set_position({scale, 0, 0});
                Object& fx = s.create("fx", &board);
                fx.transform().set_local_scale({0.5f, 2, 1});  // the largest axis counts
                fx.add_component<ParticleSystem>(d);
            }
        });
        // Both emitters are named "fx", so each is reached through its own board.
        auto& small = *find("board1").child(0)->get_component<ParticleSystem>();
        auto& large = *find("board250").child(0)->get_component<ParticleSystem>();
        // The largest axis of the emitter's own scale is 2, multiplied by the board's 1 or 250.
        EXPECT_FLOAT_EQ(small.world_scale(), 2);
        EXPECT_FLOAT_EQ(large.world_scale(), 500);
        step(20);
        ASSERT_EQ(small.particles().size(), 8u);
        ASSERT_EQ(large.particles().size(), 8u);
        // Comparing by index relies on both emitters drawing the same random values in the same
        // order. The lifetime of 2 s keeps all eight alive over these 20 frames.
        for (std::size_t i = 0; i < 8; ++i) {
            const Particle &a = small.particles()[i], &b = large.particles()[i];
            EXPECT_NEAR(large.world_size(b), 250 * small.world_size(a), 1e-3f);
            glm::vec3 from_a = small.world_position(a) - glm::vec3(1, 0, 0);
            glm::vec3 from_b = large.world_position(b) - glm::vec3(250, 0, 0);
            // The tolerance is in the large picture's units; 0.05 there is 0.0002 in the small
            // one.
            EXPECT_LT(glm::distance(from_b, 250.0f * from_a), 0.05f) << i;
        }
    }
}

}  // namespace
