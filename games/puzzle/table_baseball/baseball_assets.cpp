// Table baseball's sounds and pictures, made by code: a wooden crack, a crowd cheering and
// groaning, a golden cup and a grey cloud.
#include "games/puzzle/table_baseball/baseball_assets.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "assets/raster.hpp"
#include "engine/audio/audio_clip.hpp"

namespace games::table_baseball {

namespace {

using engine::AudioClip;
using glm::vec2;
using glm::vec4;

/// A short knock of a few tones over a burst of noise: wood meeting a ball.
AudioClip hit() {
    AudioClip knock =
        engine::envelope(engine::chord({820, 1230, 1900}, 0.12f, 0.6f), 0.001f, 0.08f, 30);
    AudioClip crack = engine::envelope(engine::noise_burst(0.06f, 0.7f, 13), 0.001f, 0.05f, 40);
    return engine::mix({knock, crack});
}

/// A crowd: many voices of noise swelling and fading, pitched by a chord.
AudioClip cheer() {
    std::vector<AudioClip> voices;
    for (std::uint32_t k = 0; k < 4; ++k)
        voices.push_back(
            engine::envelope(engine::noise_burst(1.4f, 0.22f, 40 + k), 0.25f, 0.6f, 0.3f));
    voices.push_back(
        engine::envelope(engine::chord({330, 415, 494, 660}, 1.4f, 0.25f), 0.3f, 0.6f, 0.2f));
    return engine::mix(voices);
}

/// The crowd's falling "oh".
AudioClip groan() {
    AudioClip c;
    const float rate = static_cast<float>(AudioClip::kDefaultRate);
    const auto n = static_cast<std::size_t>(0.8f * rate);
    c.samples.resize(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        phase = std::fmod(phase + (260.0 - 120.0 * t) / rate, 1.0);
        const float s = std::sin(6.2831853f * static_cast<float>(phase));
        c.samples[i] = 0.4f * s * std::sin(3.14159f * t);
    }
    return engine::mix({c, engine::envelope(engine::noise_burst(0.8f, 0.08f, 7), 0.1f, 0.5f)});
}

/// A golden cup with a star above it.
assets::Raster win_picture() {
    assets::Raster r(256, 256);
    const vec4 gold{1, 0.8f, 0.2f, 1}, dark{0.75f, 0.5f, 0.05f, 1};
    r.circle({128, 128}, 124, vec4(1, 0.97f, 0.8f, 0.9f));
    const std::array<vec2, 4> cup{{{68, 92}, {188, 92}, {160, 170}, {96, 170}}};
    r.polygon(cup, gold);
    r.ring({62, 118}, 22, 8, gold);
    r.ring({194, 118}, 22, 8, gold);
    r.rounded_rect({116, 168}, {140, 200}, 4, dark);
    r.rounded_rect({88, 198}, {168, 216}, 6, dark);
    std::array<vec2, 10> star{};
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159f * (static_cast<float>(i) / 5.0f) - 1.5708f;
        const float rad = i % 2 == 0 ? 30.0f : 13.0f;
        star[static_cast<std::size_t>(i)] = {128 + rad * std::cos(a), 52 + rad * std::sin(a)};
    }
    r.polygon(star, vec4(1, 0.55f, 0.1f, 1));
    return r;
}

/// A grey cloud with rain.
assets::Raster lose_picture() {
    assets::Raster r(256, 256);
    const vec4 cloud{0.55f, 0.58f, 0.64f, 1}, rain{0.35f, 0.5f, 0.85f, 1};
    r.circle({128, 128}, 124, vec4(0.9f, 0.92f, 0.96f, 0.9f));
    r.circle({96, 110}, 40, cloud);
    r.circle({150, 96}, 50, cloud);
    r.circle({186, 124}, 32, cloud);
    r.rounded_rect({60, 110}, {212, 156}, 22, cloud);
    for (int i = 0; i < 5; ++i) {
        const float x = 78 + 26 * static_cast<float>(i);
        r.line({x, 176}, {x - 8, 204}, 7, rain);
    }
    return r;
}

}  // namespace

void add_baseball_assets(engine::Catalog& catalog) {
    engine::register_clip(catalog, kHitClip, hit);
    engine::register_clip(catalog, kWowClip, cheer);
    engine::register_clip(catalog, kOhClip, groan);
    assets::register_picture(catalog, kWinSprite, win_picture);
    assets::register_picture(catalog, kLoseSprite, lose_picture);
}

}  // namespace games::table_baseball
