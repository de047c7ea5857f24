#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;
class Log;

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

  private:
    struct Chunk;
    bool try_open();
    Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip);

    Log& log_;
    bool open_ = false;
    std::string driver_;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::vector<bool> used_;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
};

}  // namespace engine
