/*
 * Wraps SDL2_mixer: opens the device, hands out channel numbers and plays clips converted to the
 * device's format. play goes through chunk_for, which converts a clip once and caches the result
 * until the Mixer is destroyed. Channel bookkeeping in used_ works even when no device is open,
 * while playing, stopping and volume changes check open_ first.
 */
#include "engine/audio/mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace engine {

struct Mixer::Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the cache key alive
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
    // Runs before data is destroyed, which matters because the library's chunk only points into
    // data.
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
    // Channels must be silent before their chunks go, and chunks are freed while the library is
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
    // The device may open with other settings than asked for; chunk_for converts to these.
    Mix_QuerySpec(&frequency_, &format_, &ch);
    channels_ = ch;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    log_.info("audio: mixer open on driver \"" + driver_ + "\"");
    return true;
}

int Mixer::acquire_channel() {
    auto it = std::find(used_.begin(), used_.end(), false);
    int ch = static_cast<int>(it - used_.begin());
    if (it == used_.end())
        used_.push_back(true);
    else
        *it = true;
    // Passing -1 only asks for the count. Growing in steps spares a call for each new source:
    // channel 8 with 8 allocated raises the count to 16.
    if (open_ && Mix_AllocateChannels(-1) <= ch) Mix_AllocateChannels(ch + 8);
    return ch;
}

void Mixer::release_channel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(used_.size())) return;
    stop(channel);
    used_[channel] = false;
}

Mixer::Chunk* Mixer::chunk_for(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.get();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sample_rate, format_, channels_,
                          frequency_) < 0)
        return nullptr;
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    const int bytes = static_cast<int>(clip->samples.size() * sizeof(float));
    // SDL_ConvertAudio works in place, so the buffer must hold the grown result: 1 s of mono float
    // at 22050 Hz is 88200 bytes, but 176400 as 16-bit stereo at 44100 Hz.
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
    if (!open_ || !clip || clip->samples.empty()) return;
    Chunk* c = chunk_for(clip);
    if (!c) return;
    set_volume(channel, volume);
    Mix_PlayChannel(channel, c->chunk, loop ? -1 : 0);
}

void Mixer::stop(int channel) {
    // The library takes -1 as all channels, so a negative number must not reach it.
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void Mixer::set_volume(int channel, float volume) {
    if (open_ && channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine
