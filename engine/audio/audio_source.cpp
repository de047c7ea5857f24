/*
 * Plays a clip on a mixer channel taken when first needed and kept until destruction, while the
 * playing state comes from the real-time clock, so it also works without a channel.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/mixer.hpp"
#include "engine/core/device.hpp"

namespace engine {

// Playing state and channel are left out: a shared channel would be released by both copies.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o),
      clip(o.clip),
      loop(o.loop),
      play_on_awake(o.play_on_awake),
      volume_(o.volume_) {}

AudioSource::~AudioSource() {
    if (channel_owner_) channel_owner_->release_channel(channel_);
}

int AudioSource::channel() {
    if (channel_owner_) return channel_;
    auto* sys = device().system<AudioSystem>();
    // Failure is not remembered, so a later play tries again.
    if (!sys || !sys->shared_mixer() || !sys->mixer()->is_open()) return -1;
    channel_owner_ = sys->shared_mixer();
    channel_ = channel_owner_->acquire_channel();
    return channel_;
}

void AudioSource::play() {
    if (!clip) {
        stop();
        return;
    }
    playing_ = true;
    started_ = time().realtime();
    length_ = clip->duration();
    if (channel() >= 0) channel_owner_->play(channel_, clip, loop, volume_);
}

void AudioSource::stop() {
    playing_ = false;
    if (channel_owner_) channel_owner_->stop(channel_);
}

bool AudioSource::is_playing() const {
    if (!playing_) return false;
    // playing_ stays set after a one-shot clip ends; a 2 s clip started at 10 reads false from 12
    // on.
    return loop ? length_ > 0 : time().realtime() - started_ < length_;
}

void AudioSource::set_volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (channel_owner_) channel_owner_->set_volume(channel_, volume_);
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

}  // namespace engine
