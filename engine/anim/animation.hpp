#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

/// Named clips played on an object, one at a time.
class Animation : public Behaviour<Animation> {
  public:
    std::vector<std::shared_ptr<const Clip>> clips;
    /// The clip that play() without a name and play_automatically start; the first when empty.
    std::string default_clip;
    bool play_automatically = true;
    /// The speed of every clip, times the clip's own speed.
    float speed = 1;

    /// A clip's own speed, 1 until set; it holds for that clip only, playing or not.
    float clip_speed(std::string_view name) const;
    void set_clip_speed(std::string_view name, float s);

    /// Starts a clip from its beginning; false when there is no such clip.
    bool play(std::string_view name = {});
    void stop();
    /// Whether a clip (any clip when no name is given) is playing and not yet at its end.
    bool is_playing(std::string_view name = {}) const;
    const Clip* clip(std::string_view name) const;

    void on_enable() override;
    void on_disable() override { stop(); }
    void advance(float dt);

  private:
    ClipPlayback playback_;
    bool playing_ = false;
    std::map<std::string, float, std::less<>> clip_speeds_;
};

/// A clip played as a timeline. Its state reads Playing while it runs and Paused once it is
/// paused, stopped or has reached its end.
class TimelinePlayer : public Behaviour<TimelinePlayer> {
  public:
    enum class PlayState { Paused, Playing };

    std::shared_ptr<const Clip> timeline;
    bool play_on_awake = true;

    void play();
    void pause() { state_ = PlayState::Paused; }
    /// Back to the start, paused.
    void stop();
    PlayState state() const { return state_; }
    /// "Playing" or "Paused".
    std::string state_text() const { return state_ == PlayState::Playing ? "Playing" : "Paused"; }
    double time() const { return playback_.time; }
    double duration() const { return timeline ? timeline->duration() : 0; }

    void on_enable() override;
    void advance(float dt);

  private:
    ClipPlayback playback_;
    PlayState state_ = PlayState::Paused;
};

}  // namespace engine
