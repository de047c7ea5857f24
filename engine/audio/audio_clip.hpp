#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Catalog;

/// A sound in memory: mono samples in [-1, 1] at a sample rate.
struct AudioClip {
    static constexpr int kDefaultRate = 22050;
    std::string name;
    int sample_rate = kDefaultRate;
    std::vector<float> samples;

    double duration() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0;
    }
};

/// Wave forms of the tone synthesiser.
enum class Wave { Sine, Square, Triangle, Saw };

/// A tone of a frequency (Hz) and length (seconds) at a volume in [0, 1].
AudioClip tone(float frequency, float seconds, float volume = 0.5f, Wave wave = Wave::Sine);
/// White noise, the same for the same seed.
AudioClip noise_burst(float seconds, float volume = 0.5f, std::uint32_t seed = 1);
/// Tones played together, scaled so that the sum stays within the volume.
AudioClip chord(const std::vector<float>& frequencies, float seconds, float volume = 0.5f,
                Wave wave = Wave::Sine);
/// The clip faded in over attack seconds and out over release seconds, decaying exponentially
/// by decay per second in between (0 keeps the level).
AudioClip envelope(AudioClip clip, float attack, float release, float decay = 0);
/// The clips one after the other (at the first one's rate).
AudioClip sequence(const std::vector<AudioClip>& clips);
/// The clips mixed sample by sample, clipped to [-1, 1].
AudioClip mix(const std::vector<AudioClip>& clips);

/// Registers a clip made on first use under "wav/" + name; the clip takes the name.
void register_clip(Catalog& catalog, const std::string& name, std::function<AudioClip()> make);

}  // namespace engine
