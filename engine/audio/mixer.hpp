#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;
class Log;

/// What the mixer knows of one channel's sound: its clip's loudest sample, the volume asked
/// for, and whether it still plays.
struct MixVoice {
    float peak = 0;
    float volume = 0;
    bool playing = false;
};

/// The gain every playing channel takes so that their sum stays within full scale: 1 while
/// their peaks at their volumes add up to 1 or less, else the inverse of that sum. The mixer
/// sums channels and clips what passes full scale: this keeps several loud sounds at once
/// from clipping, and leaves one sound, or a few quiet ones, as they are.
float mix_headroom(std::span<const MixVoice> voices);

/// The sound card through SDL2_mixer. The library's mixer is one per process, so the devices
/// of a process share one Mixer (handed to each AudioSystem) and each audio source owns a
/// channel of it. Without a sound card it falls back to SDL's "dummy" driver, which plays
/// nothing and reports no errors.
class Mixer {
  public:
    /// Opens the audio device; with silent_driver the dummy driver is used from the start.
    explicit Mixer(Log& log, bool silent_driver = false);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Whether a mixer is open (the dummy driver counts).
    bool is_open() const { return open_; }
    /// The name of the SDL audio driver in use.
    const std::string& driver() const { return driver_; }

    int acquire_channel();
    void release_channel(int channel);
    /// Plays a clip on a channel, cutting what the channel played.
    void play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void stop(int channel);
    void set_volume(int channel, float volume);
    /// The volume the channel plays at now, after the headroom (0..1).
    float applied_volume(int channel) const;

  private:
    struct Chunk;
    bool try_open();
    Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip);
    MixVoice& voice(int channel);
    /// Gives every channel its volume under the present headroom; the channel starting now
    /// counts as playing.
    void balance(int starting = -1);

    Log& log_;
    bool open_ = false;
    std::string driver_;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::vector<bool> used_;
    std::vector<MixVoice> voices_;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
};

}  // namespace engine
