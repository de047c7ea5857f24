#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Mixer;

/// Plays sources through a shared Mixer, or silently when it has none (headless devices).
class AudioSystem : public System {
  public:
    explicit AudioSystem(std::shared_ptr<Mixer> mixer = nullptr) : mixer_(std::move(mixer)) {}
    Mixer* mixer() const { return mixer_.get(); }
    const std::shared_ptr<Mixer>& shared_mixer() const { return mixer_; }

  private:
    std::shared_ptr<Mixer> mixer_;
};

/// Plays one clip at a time. Whether it plays is told by the device's real-time clock, so it
/// reads the same with or without a sound card.
class AudioSource : public Behaviour<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    /// Plays the clip whenever the source is enabled (as a scene starts), when it has one.
    bool play_on_awake = true;

    /// Plays the clip from its start, cutting what this source played.
    void play();
    void stop();
    bool is_playing() const;
    float volume() const { return volume_; }
    /// Clamped to [0, 1]; applies to what plays now too.
    void set_volume(float v);

    void on_enable() override;
    void on_disable() override { stop(); }

  private:
    /// The channel of this source on the device's mixer, or -1 when silent.
    int channel();

    float volume_ = 1;
    bool playing_ = false;
    double started_ = 0;
    double length_ = 0;
    std::shared_ptr<Mixer> channel_owner_;  // keeps the mixer while this holds a channel
    int channel_ = -1;
};

}  // namespace engine
