/*
 * Synthesises mono clips and combines them into new ones. tone and noise_burst make raw samples,
 * chord builds on tone and mix, and envelope, sequence and mix reshape or join finished clips.
 * These return clips by value, so calls can be nested. Nothing resamples: joined clips take the
 * first one's rate, so a part of another rate would change pitch and length. register_clip hands
 * such a recipe to the catalog.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/resources.hpp"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Rounded to the nearest sample, 0.1 s at 22050 Hz being 2205; zero or negative lengths give an
// empty clip.
std::size_t sample_count(float seconds, int rate) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * rate)) : 0;
}

float wave_at(Wave w, float phase) {  // phase in [0, 1)
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw:
            return 2 * phase - 1;
    }
    return 0;
}

}  // namespace

AudioClip tone(float frequency, float seconds, float volume, Wave wave) {
    AudioClip c;
    c.name = "tone";
    c.samples.resize(sample_count(seconds, c.sample_rate));
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        // Wrapped in double before narrowing, so that long tones keep their pitch accurate.
        double phase = std::fmod(static_cast<double>(i) * frequency / c.sample_rate, 1.0);
        c.samples[i] = volume * wave_at(wave, static_cast<float>(phase));
    }
    return c;
}

AudioClip noise_burst(float seconds, float volume, std::uint32_t seed) {
    AudioClip c;
    c.name = "noise";
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-1, 1);
    c.samples.resize(sample_count(seconds, c.sample_rate));
    for (float& s : c.samples)
        s = volume * d(rng);
    return c;
}

AudioClip chord(const std::vector<float>& frequencies, float seconds, float volume, Wave wave) {
    std::vector<AudioClip> parts;
    // Three tones at volume 0.6 get 0.2 each, so even aligned peaks stay within 0.6.
    float each = frequencies.empty() ? 0 : volume / frequencies.size();
    for (float f : frequencies)
        parts.push_back(tone(f, seconds, each, wave));
    AudioClip c = mix(parts);
    c.name = "chord";
    return c;
}

AudioClip envelope(AudioClip clip, float attack, float release, float decay) {
    const std::size_t n = clip.samples.size();
    const float rate = static_cast<float>(clip.sample_rate);
    for (std::size_t i = 0; i < n; ++i) {
        // left reaches 0 on the last sample, so a release ends in silence. The gains multiply:
        // where attack and release overlap in a short clip, both apply.
        float t = i / rate, left = (n - 1 - i) / rate;
        float g = 1;
        if (attack > 0 && t < attack) g *= t / attack;
        if (release > 0 && left < release) g *= left / release;
        if (decay > 0) g *= std::exp(-decay * t);
        clip.samples[i] *= g;
    }
    return clip;
}

AudioClip sequence(const std::vector<AudioClip>& clips) {
    AudioClip c;
    c.name = "sequence";
    if (!clips.empty()) c.sample_rate = clips.front().sample_rate;
    for (auto& part : clips)
        c.samples.insert(c.samples.end(), part.samples.begin(), part.samples.end());
    return c;
}

AudioClip mix(const std::vector<AudioClip>& clips) {
    AudioClip c;
    c.name = "mix";
    if (!clips.empty()) c.sample_rate = clips.front().sample_rate;
    for (auto& part : clips) {
        if (part.samples.size() > c.samples.size()) c.samples.resize(part.samples.size());
        for (std::size_t i = 0; i < part.samples.size(); ++i)
            c.samples[i] += part.samples[i];
    }
    // Clamped only after the whole sum, so 0.8 + 0.6 - 0.5 ends at 0.9 rather than 0.5.
    for (float& s : c.samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return c;
}

void register_clip(Catalog& catalog, const std::string& name, std::function<AudioClip()> make) {
    catalog.add_resource<AudioClip>("wav/" + name, [name, make = std::move(make)] {
        auto clip = std::make_shared<AudioClip>(make());
        // Replaces the generic name the synthesiser gave, while the clip is still mutable.
        clip->name = name;
        return std::shared_ptr<const AudioClip>(std::move(clip));
    });
}

}  // namespace engine
