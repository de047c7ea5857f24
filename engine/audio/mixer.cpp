/*
 * Plays clips on numbered SDL_mixer channels and turns them all down together when their sum could
 * exceed full scale. A caller acquires a channel, plays on it and releases it; play() converts a
 * clip to the device format once and caches the result. Each play, stop or volume change updates
 * the channel's voice and then rebalances every channel. While no device is open, channels are
 * still handed out but playing has no effect.
 */
#include "engine/audio/mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace engine {

float mix_headroom(std::span<const MixVoice> voices) {
    float sum = 0;
    for (const MixVoice& v : voices)
        if (v.playing) sum += v.peak * v.volume;
    return sum > 1 ? 1 / sum : 1;
}

// SDL_mixer plays straight from data without copying it, so the buffer must stay in place as long
// as the chunk. The destructor frees the chunk first; data goes after it, as a member.
struct Mixer::Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the cache key alive
    float peak = 0;
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

Mixer::Mixer(Log& log, bool silent_driver) : log_(log) {
    if (!silent_driver && try_open()) return;
    // No sound card (or asked for silence): SDL only falls back when told before init.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!try_open()) log_.warn(std::string("audio: no mixer, sound is off: ") + Mix_GetError());
}

Mixer::~Mixer() {
    if (!open_) return;
    // Channels are halted before their buffers go, and the chunks are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::try_open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    int ch = 0;
    Mix_QuerySpec(&frequency_, &format_, &ch);
    channels_ = ch;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    log_.info("audio: mixer open on driver \"" + driver_ + "\"");
    return true;
}

int Mixer::acquire_channel() {
    // Takes the lowest free number, so released channels are reused before the list grows.
    auto it = std::find(used_.begin(), used_.end(), false);
    int ch = static_cast<int>(it - used_.begin());
    if (it == used_.end())
        used_.push_back(true);
    else
        *it = true;
    // An argument of -1 only asks for the count. Growing by a few at a time saves a call per
    // channel: channel 8 raises the count to 16.
    if (open_ && Mix_AllocateChannels(-1) <= ch) Mix_AllocateChannels(ch + 8);
    return ch;
}

void Mixer::release_channel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(used_.size())) return;
    // Silenced before it is marked free, so the next owner doesn't inherit a sound.
    stop(channel);
    used_[channel] = false;
}

Mixer::Chunk* Mixer::chunk_for(const std::shared_ptr<const AudioClip>& clip) {
    // The cache is keyed by the clip's address. The chunk shares ownership of the clip, so that
    // address cannot be reused by another clip while the entry exists.
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.get();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sample_rate, format_, channels_,
                          frequency_) < 0)
        return nullptr;
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    for (float v : clip->samples)
        c->peak = std::max(c->peak, std::min(std::abs(v), 1.0f));
    const int bytes = static_cast<int>(clip->samples.size() * sizeof(float));
    // The conversion works in place and may need len_mult times the input size on the way, so the
    // buffer is made that large beforehand.
    c->data.resize(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(c->data.data(), clip->samples.data(), bytes);
    cvt.len = bytes;
    cvt.buf = c->data.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c->chunk =
        Mix_QuickLoad_RAW(c->data.data(), static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes));
    if (!c->chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(c)).first->second.get();
}

void Mixer::play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                 float volume) {
    if (!open_ || channel < 0 || !clip || clip->samples.empty()) return;
    Chunk* c = chunk_for(clip);
    if (!c) return;
    MixVoice& v = voice(channel);
    v = {c->peak, std::clamp(volume, 0.0f, 1.0f), true};
    // The new sound's share is taken before it starts: its first samples are in range too.
    balance(channel);
    Mix_PlayChannel(channel, c->chunk, loop ? -1 : 0);
}

void Mixer::stop(int channel) {
    if (!open_ || channel < 0) return;
    Mix_HaltChannel(channel);
    voice(channel).playing = false;
    balance();
}

void Mixer::set_volume(int channel, float volume) {
    if (!open_ || channel < 0) return;
    voice(channel).volume = std::clamp(volume, 0.0f, 1.0f);
    balance();
}

float Mixer::applied_volume(int channel) const {
    if (!open_ || channel < 0) return 0;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

// Grows the list on demand. The reference is valid only until a later call grows it again.
MixVoice& Mixer::voice(int channel) {
    if (static_cast<std::size_t>(channel) >= voices_.size())
        voices_.resize(static_cast<std::size_t>(channel) + 1);
    return voices_[static_cast<std::size_t>(channel)];
}

// Ended sounds are noticed only here, so the remaining ones get their level back at the next play,
// stop or volume change, not at the moment a sound ends.
void Mixer::balance(int starting) {
    // A sound that has ended no longer needs its share (the one starting has not begun yet).
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        if (static_cast<int>(ch) != starting && voices_[ch].playing &&
            !Mix_Playing(static_cast<int>(ch)))
            voices_[ch].playing = false;
    const float gain = mix_headroom(voices_);
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        // Rounded down: the sum stays at or below full scale.
        Mix_Volume(static_cast<int>(ch),
                   static_cast<int>(voices_[ch].volume * gain * MIX_MAX_VOLUME));
}

}  // namespace engine
