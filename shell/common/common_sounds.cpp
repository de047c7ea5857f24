// The sounds that several games play, synthesised: each is built to sound like its name (a bell
// rings, glass clinks, applause claps, dice rattle).
#include "shell/common/common_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"

namespace shell {

namespace {

using engine::AudioClip;
using engine::envelope;
using engine::mix;
using engine::sequence;
using engine::tone;
using engine::Wave;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = AudioClip::kDefaultRate;

AudioClip silence(float seconds) {
    AudioClip c;
    c.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
    return c;
}

/// A tone whose pitch glides from f0 to f1 (Hz) over its length.
AudioClip glide(float f0, float f1, float seconds, float volume, Wave wave = Wave::Sine) {
    AudioClip c;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    c.samples.resize(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(n - 1, 1));
        phase = std::fmod(phase + (f0 + (f1 - f0) * t) / kRate, 1.0);
        float p = static_cast<float>(phase);
        float s = std::sin(kTwoPi * p);
        if (wave == Wave::Saw) s = 2 * p - 1;
        if (wave == Wave::Square) s = p < 0.5f ? 1.0f : -1.0f;
        if (wave == Wave::Triangle) s = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        c.samples[i] = volume * s;
    }
    return c;
}

/// A one-pole low-pass: a higher cut-off keeps more of the hiss.
AudioClip low_pass(AudioClip c, float cutoff) {
    const float a = 1 - std::exp(-kTwoPi * cutoff / kRate);
    float y = 0;
    for (float& s : c.samples)
        s = y += a * (s - y);
    return c;
}

/// What the low-pass takes away: the hiss without its rumble.
AudioClip high_pass(AudioClip c, float cutoff) {
    AudioClip low = low_pass(c, cutoff);
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] -= low.samples[i];
    return c;
}

/// The clip louder or softer, clipped to [-1, 1].
AudioClip gain(AudioClip c, float g) {
    for (float& s : c.samples)
        s = std::clamp(s * g, -1.0f, 1.0f);
    return c;
}

/// The clip starting after a pause of seconds.
AudioClip delayed(const AudioClip& c, float seconds) {
    return sequence({silence(seconds), c});
}

/// A struck metal or glass body: inharmonic partials, each softer than the one below and dying
/// away faster; together they peak at the volume.
AudioClip strike(float base, const std::vector<float>& ratios, float seconds, float decay,
                 float volume) {
    std::vector<AudioClip> partials;
    float total = 0;
    for (std::size_t k = 0; k < ratios.size(); ++k)
        total += std::pow(0.6f, static_cast<float>(k));
    float v = volume / total;
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        partials.push_back(envelope(tone(base * ratios[k], seconds, v), 0.001f, 0.02f,
                                    decay * (1 + static_cast<float>(k))));
        v *= 0.6f;
    }
    return mix(partials);
}

/// A knock of wood or plastic: a short pitched click over a puff of noise.
AudioClip knock(float pitch, float volume, std::uint32_t seed) {
    return mix(
        {envelope(tone(pitch, 0.05f, volume, Wave::Triangle), 0.001f, 0.01f, 60),
         envelope(high_pass(engine::noise_burst(0.03f, volume, seed), 1500), 0.001f, 0.01f, 90)});
}

/// Brushed paper: hiss that swells and fades.
AudioClip swish(float seconds, float brightness, float volume, std::uint32_t seed) {
    AudioClip n = high_pass(low_pass(engine::noise_burst(seconds, volume, seed), brightness), 400);
    return envelope(n, seconds * 0.4f, seconds * 0.6f);
}

/// Hand claps of a crowd: many short noise bursts at random moments, thinning out at the end.
AudioClip applause(float seconds, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(0, seconds), pitch(900, 2600), loud(0.2f, 0.5f);
    AudioClip out = silence(seconds + 0.1f);
    for (int k = 0; k < 260; ++k) {
        float t = at(rng);
        if (t > seconds * 0.7f && (k % 3) != 0) continue;  // the last claps come from fewer hands
        AudioClip clap = envelope(
            low_pass(high_pass(engine::noise_burst(0.02f, loud(rng), rng()), 600), pitch(rng)),
            0.001f, 0.005f, 150);
        auto from = static_cast<std::size_t>(t * kRate);
        for (std::size_t i = 0; i < clap.samples.size() && from + i < out.samples.size(); ++i)
            out.samples[from + i] += clap.samples[i];
    }
    return gain(envelope(out, 0.05f, 0.4f), 0.9f);
}

/// A voice's "wow": a rich vowel that rises and falls.
AudioClip wow(float base, float seconds, float volume) {
    const float half = seconds / 2;
    AudioClip rise = glide(base, base * 1.5f, half, volume, Wave::Saw);
    AudioClip fall = glide(base * 1.5f, base * 0.9f, half, volume, Wave::Saw);
    return envelope(low_pass(sequence({rise, fall}), 1400), 0.05f, seconds * 0.3f);
}

/// Notes one after the other: (frequency, seconds) pairs, each plucked softly.
AudioClip melody(const std::vector<std::pair<float, float>>& notes, float volume, Wave wave) {
    std::vector<AudioClip> parts;
    for (auto [f, s] : notes)
        parts.push_back(envelope(tone(f, s, volume, wave), 0.01f, s * 0.3f, 1.5f));
    return sequence(parts);
}

/// A plucked string: a burst of noise in a delay line that rings at the line's pitch, with the
/// quick downward bend of a twanged ruler over it.
AudioClip twang(float f0, float seconds, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-1, 1);
    std::vector<float> line(static_cast<std::size_t>(kRate / f0));
    for (float& s : line)
        s = d(rng);
    AudioClip c;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0, at = 0; i < n; ++i, at = (at + 1) % line.size()) {
        c.samples.push_back(0.5f * line[at]);
        line[at] = 0.498f * (line[at] + line[(at + 1) % line.size()]);
    }
    AudioClip bend = envelope(glide(f0 * 2, f0, 0.25f, 0.35f, Wave::Triangle), 0.002f, 0.1f, 6);
    return envelope(mix({c, bend}), 0.001f, 0.05f);
}

/// Dice thrown on a board: knocks that come quicker and softer as the dice settle.
AudioClip dice_rattle() {
    std::vector<AudioClip> parts;
    float t = 0, gap = 0.11f, v = 0.7f;
    for (std::uint32_t k = 0; k < 9; ++k) {
        parts.push_back(delayed(knock(k % 2 ? 1900 : 1500, v, 40 + k), t));
        t += gap;
        gap *= 0.78f;
        v *= 0.85f;
    }
    return mix(parts);
}

/// Coins: bright metal pings, one after another, with a register's bell at the end.
AudioClip coins() {
    std::vector<AudioClip> parts;
    const float pitches[] = {2637, 3136, 2794, 3520};
    for (std::size_t k = 0; k < 4; ++k)
        parts.push_back(delayed(strike(pitches[k], {1, 2.4f, 3.9f}, 0.35f, 9, 0.45f),
                                0.06f * static_cast<float>(k)));
    parts.push_back(delayed(strike(1568, {1, 2.76f, 5.4f}, 0.6f, 5, 0.5f), 0.28f));
    return mix(parts);
}

/// A match struck on its box: a rough scratch, then the flame catching with a soft roar.
AudioClip struck_match() {
    AudioClip scratch =
        envelope(high_pass(engine::noise_burst(0.12f, 0.7f, 71), 2500), 0.005f, 0.03f, 8);
    AudioClip flare = envelope(low_pass(engine::noise_burst(0.7f, 0.6f, 72), 600), 0.04f, 0.5f, 3);
    return mix({scratch, delayed(flare, 0.08f)});
}

/// A blast: a crack over a deep rumble that dies away.
AudioClip explosion() {
    AudioClip crack = envelope(engine::noise_burst(0.15f, 0.9f, 91), 0.001f, 0.1f, 20);
    AudioClip rumble =
        gain(envelope(low_pass(engine::noise_burst(1.4f, 1, 92), 180), 0.005f, 0.9f, 2.5f), 2.2f);
    return mix({crack, rumble});
}

/// Breathing in and out: soft air noise that swells twice.
AudioClip breath() {
    AudioClip in =
        envelope(high_pass(low_pass(engine::noise_burst(0.9f, 0.5f, 81), 1800), 300), 0.45f, 0.4f);
    AudioClip out =
        envelope(high_pass(low_pass(engine::noise_burst(1.1f, 0.45f, 82), 1100), 200), 0.3f, 0.7f);
    return sequence({in, silence(0.1f), out});
}

/// Fate knocking: the four-note motif of the famous symphony, on strings.
AudioClip fate_motif() {
    auto note = [](float f, float s) {
        return envelope(
            low_pass(mix({tone(f, s, 0.3f, Wave::Saw), tone(f / 2, s, 0.25f, Wave::Saw)}), 2500),
            0.01f, s * 0.25f);
    };
    return sequence({note(392, 0.16f), silence(0.03f), note(392, 0.16f), silence(0.03f),
                     note(392, 0.16f), silence(0.03f), note(311, 1.3f)});
}

AudioClip click(float frequency, float seconds) {
    return envelope(tone(frequency, seconds, 0.5f, Wave::Triangle), 0.005f, seconds / 2, 8);
}

using Maker = AudioClip (*)();

struct NamedSound {
    const char* name;
    Maker make;
};

/// The sounds of the games, by name.
const NamedSound kSounds[] = {
    // A piece steps: a short wooden tick.
    {"fx_move", [] { return click(660, 0.08f); }},
    // A turn ends: two rising chimes.
    {"fx_end",
     [] {
         return sequence({click(784, 0.12f), click(1047, 0.25f)});
     }},
    {"s_wow_02", [] { return wow(220, 1.2f, 0.6f); }},
    {"s_wow_2_short", [] { return wow(260, 0.55f, 0.6f); }},
    // Surprise: an "oh!" that shoots up.
    {"s_wow_suprise_0",
     [] { return envelope(low_pass(glide(240, 520, 0.6f, 0.6f, Wave::Saw), 1600), 0.02f, 0.25f); }},
    {"s_applau_0", [] { return applause(2.4f, 11); }},
    // Failure: a sagging "no-oh" on a muted horn.
    {"s_no_0",
     [] {
         return low_pass(sequence({envelope(glide(330, 300, 0.35f, 0.5f, Wave::Saw), 0.02f, 0.1f),
                                   envelope(glide(290, 200, 0.7f, 0.5f, Wave::Saw), 0.02f, 0.3f)}),
                         900);
     }},
    {"match", struck_match},
    // A mistake: a low double buzz.
    {"error",
     [] {
         AudioClip buzz = envelope(tone(150, 0.14f, 0.4f, Wave::Square), 0.005f, 0.02f);
         return sequence({buzz, silence(0.06f), buzz});
     }},
    {"dice0", dice_rattle},
    {"money_gain", coins},
    // A card turned face up: a flick of paper with a snap.
    {"cardopen",
     [] {
         return mix({swish(0.14f, 6000, 0.6f, 31), delayed(knock(2400, 0.4f, 32), 0.11f)});
     }},
    // A card dealt: a short slide of paper on the table.
    {"card", [] { return swish(0.18f, 3500, 0.6f, 33); }},
    // A desk bell: a bright strike that rings on.
    {"bell",
     [] {
         return strike(1760, {1, 2.76f, 5.4f, 8.93f}, 1.6f, 2.2f, 0.7f);
     }},
    // A book put down: a dull thud with the pages' rustle.
    {"book",
     [] {
         return mix({envelope(low_pass(engine::noise_burst(0.25f, 1, 41), 220), 0.002f, 0.15f, 14),
                     envelope(tone(90, 0.2f, 0.4f), 0.002f, 0.1f, 18),
                     swish(0.2f, 4000, 0.25f, 42)});
     }},
    {"twa01", [] { return twang(196, 0.9f, 51); }},
    {"tick1", [] { return knock(1800, 0.6f, 61); }},
    {"tick2", [] { return knock(2000, 0.6f, 62); }},
    {"tick3", [] { return knock(2250, 0.6f, 63); }},
    {"tick4", [] { return knock(2500, 0.6f, 64); }},
    {"tick5",
     [] {
         return mix({knock(2800, 0.6f, 65), delayed(knock(2800, 0.35f, 66), 0.09f)});
     }},
    // Victory: a rising fanfare that ends on a held chord.
    {"win01",
     [] {
         AudioClip run = melody({{523, 0.12f}, {659, 0.12f}, {784, 0.12f}}, 0.45f, Wave::Square);
         AudioClip chord = envelope(engine::chord({523, 659, 784, 1047}, 0.9f, 0.5f, Wave::Square),
                                    0.01f, 0.5f, 1);
         return low_pass(sequence({run, chord}), 3500);
     }},
    // The end of a game: a short tune that comes home to its key note.
    {"music_end01",
     [] {
         return melody({{784, 0.2f}, {659, 0.2f}, {698, 0.2f}, {587, 0.2f}, {523, 0.8f}}, 0.45f,
                       Wave::Triangle);
     }},
    // A button pressed, a page turned.
    {"btn_down_page",
     [] {
         return mix({click(520, 0.05f), delayed(swish(0.12f, 5000, 0.35f, 21), 0.02f)});
     }},
    {"s_exp11", explosion},
    {"s_music_unmyung", fate_motif},
    {"s_breath", breath},
};

}  // namespace

std::vector<std::string> common_sound_names() {
    std::vector<std::string> names;
    for (const NamedSound& s : kSounds)
        names.emplace_back(s.name);
    for (int k = 0; k < 5; ++k)
        names.push_back("glass" + std::to_string(k));
    return names;
}

void register_common_sounds(engine::Catalog& catalog) {
    for (const NamedSound& s : kSounds)
        engine::register_clip(catalog, s.name, s.make);
    // Glasses touched together, each a little higher.
    const float glass_pitch[] = {1975, 2217, 2489, 2794, 3136};
    for (int k = 0; k < 5; ++k)
        engine::register_clip(catalog, "glass" + std::to_string(k), [f = glass_pitch[k]] {
            return strike(f, {1, 2.32f, 4.25f, 6.63f}, 0.7f, 6, 0.6f);
        });
}

}  // namespace shell
