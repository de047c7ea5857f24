#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

/// A named state of an animator and the clip it plays.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const Clip> clip;
    float speed = 1;
};

/// A switch between states when an integer parameter meets a condition (and, when given,
/// once the current state has reached a normalized time).
struct AnimatorTransition {
    enum class Test { Equals, NotEquals, Greater, Less, Always };
    std::string from;  // "" for any state other than the target
    std::string to;
    std::string parameter;
    Test test = Test::Always;
    int value = 0;
    std::optional<float> exit_time;
};

/// The states, transitions and parameters an animator runs; shared between animators and
/// registered as a resource ("animation/..." paths).
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The first state when empty.
    std::string default_state;
    /// Integer parameters and their values at the start.
    std::map<std::string, int, std::less<>> parameters;

    const AnimatorState* state(std::string_view name) const;
    const AnimatorState* start_state() const;

    /// A controller of one state, named after the clip, that plays the clip.
    static AnimatorController of_clip(std::shared_ptr<const Clip> clip);
};

/// Plays an animator controller on its object. Advanced by the AnimationSystem each frame
/// with scaled time; starts over from the default state whenever it is enabled or its object
/// is activated.
class Animator : public Behaviour<Animator> {
  public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    /// Switches to a state at once, at a normalized time of it.
    void play(std::string_view state, float normalized_time = 0);
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    /// Progress of the current state in lengths of its clip (1 at the end of a pass).
    float normalized_time() const;
    const std::string& current_state() const { return state_; }
    bool is_in_state(std::string_view name) const { return state_ == name; }

    void on_enable() override { restart(); }
    /// Moves the current state on by scaled seconds and follows the transitions.
    void advance(float dt);

  private:
    void restart();
    void enter(const AnimatorState& s, float normalized_time);
    void follow_transitions();
    bool holds(const AnimatorTransition& t) const;

    std::string state_;
    ClipPlayback playback_;
    float state_speed_ = 1;
    std::map<std::string, int, std::less<>> values_;
    std::shared_ptr<const AnimatorController> started_with_;
};

}  // namespace engine
