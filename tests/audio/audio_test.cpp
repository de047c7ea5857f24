/*
 * Checks sound at three levels: the samples the generators produce, the gain that keeps
 * overlapping sounds within full scale, and sources that play clips inside a scene. The first two
 * levels need no device, while the source tests run on a fixture that registers a half-second clip
 * and opens a scene with one source. Time there moves only when a test steps its device, so
 * playing can be checked to the exact frame. Mixers are opened on the silent driver, and the last
 * test shares one between two devices that keep separate clocks and logs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer.hpp"
#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

// Counts sign changes between neighbouring samples. Zero counts as positive, so a wave touching
// zero from above adds nothing, and a clip of no or one sample gives 0.
int zero_crossings(const AudioClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
    return n;
}

TEST(SynthesisTest, ClipsHaveTheirLengthPitchAndLevel) {
    AudioClip a = tone(441, 0.5f, 0.8f);
    EXPECT_NEAR(a.duration(), 0.5, 1e-4);
    EXPECT_NEAR(zero_crossings(a), 441, 2);  // two a period for half a second
    float peak = 0;
    for (float s : a.samples)
        peak = std::max(peak, std::abs(s));
    // Samples need not land on the crest of the wave, hence the wide tolerance.
    EXPECT_NEAR(peak, 0.8f, 0.01f);

    AudioClip c = chord({440, 550, 660}, 0.2f, 0.9f);
    for (float s : c.samples)
        ASSERT_LE(std::abs(s), 0.9f + 1e-5f);

    // The fades take the first 0.05 s and the last 0.1 s of 0.3 s, so the middle sample at 0.15 s
    // lies outside both. A square wave has full magnitude there whatever its phase.
    AudioClip e = envelope(tone(300, 0.3f, 1, Wave::Square), 0.05f, 0.1f);
    EXPECT_FLOAT_EQ(e.samples.front(), 0);
    EXPECT_NEAR(e.samples.back(), 0, 1e-6f);
    EXPECT_NEAR(std::abs(e.samples[e.samples.size() / 2]), 1, 1e-6f);

    // Equal arguments must repeat the same noise, and changing just the third must alter it.
    EXPECT_EQ(noise_burst(0.1f, 0.5f, 3).samples, noise_burst(0.1f, 0.5f, 3).samples);
    EXPECT_NE(noise_burst(0.1f, 0.5f, 3).samples, noise_burst(0.1f, 0.5f, 4).samples);
    EXPECT_NEAR(sequence({a, tone(200, 0.25f)}).duration(), 0.75, 1e-4);
    EXPECT_TRUE(tone(440, -1).samples.empty());
}

TEST(MixHeadroomTest, PlayingSoundsTogetherStayWithinFullScale) {
    struct Case {
        std::vector<MixVoice> voices;
        float gain;
    };
    const Case cases[] = {
        {{}, 1},
        {{{1, 1, true}}, 1},                             // one loud sound as it is
        {{{0.4f, 1, true}, {0.5f, 1, true}}, 1},         // quiet ones together fit
        {{{0.8f, 1, true}, {0.8f, 1, true}}, 1 / 1.6f},  // two loud ones share full scale
        {{{1, 0.5f, true}, {1, 1, true}, {1, 1, false}}, 1 / 1.5f},  // ended ones count not
    };
    for (const Case& c : cases) {
        // The gain is 1 until the summed peak times volume of the playing voices passes 1, then
        // its inverse. In the last case 1 * 0.5 + 1 * 1 = 1.5, giving 1 / 1.5.
        const float g = mix_headroom(c.voices);
        EXPECT_NEAR(g, c.gain, 1e-6f);
        float sum = 0;
        for (const MixVoice& v : c.voices)
            if (v.playing) sum += v.peak * v.volume * g;
        EXPECT_LE(sum, 1 + 1e-6f);
    }
}

TEST(MixHeadroomTest, TheMixerLowersEveryChannelWhileLoudSoundsOverlap) {
    engine::Log log({}, false);
    Mixer mixer(log, true);
    ASSERT_TRUE(mixer.is_open());
    auto loud = std::make_shared<AudioClip>(tone(440, 2, 0.9f));
    std::vector<int> channels;
    for (int i = 0; i < 3; ++i)
        channels.push_back(mixer.acquire_channel());
    mixer.play(channels[0], loud, false, 1);
    EXPECT_NEAR(mixer.applied_volume(channels[0]), 1, 0.01f) << "a sound alone is untouched";
    mixer.play(channels[1], loud, false, 1);
    mixer.play(channels[2], loud, false, 1);
    float sum = 0;
    for (int ch : channels) {
        // Three peaks of 0.9 add up to 2.7, so the channels that were already playing must be
        // lowered too, not just the newest.
        EXPECT_NEAR(mixer.applied_volume(ch), 1 / 2.7f, 0.01f);
        sum += 0.9f * mixer.applied_volume(ch);
    }
    // There is no tolerance here, so an applied volume may round down but not up.
    EXPECT_LE(sum, 1.0f);
    // A stopped sound gives its share back.
    mixer.stop(channels[2]);
    mixer.stop(channels[1]);
    EXPECT_NEAR(mixer.applied_volume(channels[0]), 1, 0.01f);
    for (int ch : channels)
        mixer.release_channel(ch);
}

class AudioTest : public testing_support::DeviceTest {
  protected:
    void SetUp() override {
        also_register(
            [](Catalog& c) { register_clip(c, "tick1", [] { return tone(880, 0.5f); }); });
    }
    // Opens a scene holding one source and adds the audio system to its device. Without a mixer,
    // playing is timed by the device clock alone. The returned reference belongs to the open
    // scene.
    AudioSource& build(std::shared_ptr<Mixer> mixer = nullptr) {
        open([](Scene& s) { s.create("as0").add_component<AudioSource>(); });
        device().add_system(std::make_unique<AudioSystem>(std::move(mixer)));
        return *device().scene().find("as0")->get_component<AudioSource>();
    }
};

TEST_F(AudioTest, HeadlessSourcePlaysForTheClipsLengthOnTheDeviceClock) {
    AudioSource& as = build();
    as.clip = device().resources().load<AudioClip>("wav/tick1");
    ASSERT_TRUE(as.clip);
    EXPECT_EQ(as.clip->name, "tick1");
    // Gets the scene's start over with, so that the frames below are counted from play().
    step();
    as.play();
    EXPECT_TRUE(as.is_playing());
    // At 60 steps a second the half-second clip lasts 30 steps, so 29 leave it one short of its
    // end.
    step(29);
    EXPECT_TRUE(as.is_playing());
    as.play();  // cuts and starts over
    step(29);
    EXPECT_TRUE(as.is_playing());
    step(1);
    EXPECT_FALSE(as.is_playing());
    as.loop = true;
    as.play();
    // More than six lengths of the clip, so only looping can keep it playing.
    step(200);
    EXPECT_TRUE(as.is_playing());
    as.stop();
    EXPECT_FALSE(as.is_playing());
    EXPECT_EQ(device().log().error_count(), 0);
}

TEST_F(AudioTest, SourceWithAClipPlaysAsTheSceneStarts) {
    // The clips are set while the scene is built, before its first step. Only the quiet source
    // changes play_on_awake, so the other one shows the default.
    open([](Scene& s) {
        auto& music = s.create("music").add_component<AudioSource>();
        music.clip = s.device().resources().load<AudioClip>("wav/tick1");
        music.loop = true;
        auto& quiet = s.create("quiet").add_component<AudioSource>();
        quiet.clip = music.clip;
        quiet.play_on_awake = false;
    });
    step();
    EXPECT_TRUE(device().scene().find("music")->get_component<AudioSource>()->is_playing());
    EXPECT_FALSE(device().scene().find("quiet")->get_component<AudioSource>()->is_playing());
}

TEST_F(AudioTest, MissingClipPlaysNothingAndIsLogged) {
    AudioSource& as = build();
    as.clip = device().resources().load<AudioClip>("wav/nothing");
    as.play();
    EXPECT_FALSE(as.is_playing());
    EXPECT_TRUE(device().log().contains("wav/nothing"));
}

TEST_F(AudioTest, DeactivatingTheObjectStopsItsSound) {
    AudioSource& as = build();
    as.clip = std::make_shared<AudioClip>(tone(440, 2));
    as.play();
    // No step is taken after play(), so the silence can't come from the clip running out.
    device().scene().find("as0")->set_active(false);
    EXPECT_FALSE(as.is_playing());
    // Volume is clamped: 3 is stored as 1.
    as.set_volume(3);
    EXPECT_FLOAT_EQ(as.volume(), 1);
}

TEST_F(AudioTest, SilentDriverMixerIsSharedByTwoDevicesWithoutErrors) {
    engine::Log log({}, false);
    auto mixer = std::make_shared<Mixer>(log, true);
    ASSERT_TRUE(mixer->is_open());
    EXPECT_EQ(mixer->driver(), "dummy");
    AudioSource& first = build(mixer);
    first.clip = device().resources().load<AudioClip>("wav/tick1");

    auto catalog = std::make_shared<Catalog>();
    catalog->add_scene("other", [](Scene& s) { s.create("as0").add_component<AudioSource>(); });
    DeviceConfig config;
    config.echo_log = false;
    Device other(config, catalog);
    other.add_system(std::make_unique<AudioSystem>(mixer));
    other.open_scene("other");
    AudioSource& second = *other.scene().find("as0")->get_component<AudioSource>();
    second.clip = first.clip;
    second.set_volume(0.5f);

    first.play();
    second.play();
    step(10);
    other.run_frames(10);
    EXPECT_TRUE(first.is_playing());
    EXPECT_TRUE(second.is_playing());
    // The first source is now at 40 of its 30 steps and has ended, while the second device still
    // stands at 10.
    step(30);
    EXPECT_FALSE(first.is_playing());
    EXPECT_TRUE(second.is_playing());  // its own clock
    EXPECT_EQ(log.error_count() + device().log().error_count() + other.log().error_count(), 0);
    EXPECT_EQ(log.recent().size(), 1u);  // the driver line, no warning
}

}  // namespace
