/*
 * Runs a state machine whose states each play a clip. Each advance first restarts if the
 * controller was swapped, then follows at most one transition, then moves the clip on. The
 * controller is only read; the current state, playback and parameter values belong to the
 * animator, so several can share one controller.
 */
#include "engine/anim/animator.hpp"

#include "engine/core/object.hpp"

namespace engine {

AnimatorController AnimatorController::of_clip(std::shared_ptr<const Clip> clip) {
    AnimatorController c;
    // The name is copied before the pointer is moved, as braces evaluate left to right. The clip
    // must not be null.
    c.states.push_back({clip->name, std::move(clip)});
    return c;
}

const AnimatorState* AnimatorController::state(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::start_state() const {
    if (const AnimatorState* s = state(default_state)) return s;
    return states.empty() ? nullptr : &states.front();
}

void Animator::restart() {
    started_with_ = controller;
    state_.clear();
    playback_ = {};
    values_.clear();
    if (!controller) return;
    values_ = controller->parameters;
    if (const AnimatorState* s = controller->start_state()) enter(*s, 0);
}

void Animator::enter(const AnimatorState& s, float normalized_time) {
    state_ = s.name;
    state_speed_ = s.speed;
    playback_.clip = s.clip;
    playback_.restart();
    if (s.clip && normalized_time > 0) {
        // Turns a fraction into clip time: 0.25 of a 2 second clip starts at 0.5.
        playback_.time = normalized_time * s.clip->duration();
        playback_.started = true;
    }
}

void Animator::play(std::string_view state, float normalized_time) {
    // Without this, the next advance would see the new controller, restart and lose the state
    // chosen here.
    if (started_with_ != controller) restart();
    if (!controller) return;
    if (const AnimatorState* s = controller->state(state)) enter(*s, normalized_time);
}

void Animator::set_integer(std::string_view name, int value) {
    if (auto it = values_.find(name); it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(name), value);
}

int Animator::get_integer(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second;
}

float Animator::normalized_time() const {
    return static_cast<float>(playback_.normalized_time());
}

bool Animator::holds(const AnimatorTransition& t) const {
    if (!t.from.empty() && t.from != state_) return false;
    // A transition from any state must not re-enter its own target, or it would rewind the clip on
    // each frame its condition held.
    if (t.from.empty() && t.to == state_) return false;
    if (t.exit_time && playback_.normalized_time() < *t.exit_time) return false;
    // An unknown parameter reads as 0, so it passes a test such as Less than 1.
    int v = get_integer(t.parameter);
    switch (t.test) {
        case AnimatorTransition::Test::Equals:
            return v == t.value;
        case AnimatorTransition::Test::NotEquals:
            return v != t.value;
        case AnimatorTransition::Test::Greater:
            return v > t.value;
        case AnimatorTransition::Test::Less:
            return v < t.value;
        case AnimatorTransition::Test::Always:
            return true;
    }
    return false;
}

void Animator::follow_transitions() {
    for (const AnimatorTransition& t : controller->transitions)
        if (holds(t)) {
            // The first transition that holds wins by list order, and it ends the search even if
            // its target state does not exist.
            if (const AnimatorState* s = controller->state(t.to)) enter(*s, 0);
            return;
        }
}

void Animator::advance(float dt) {
    // A controller given after the component was enabled starts here.
    if (started_with_ != controller) restart();
    if (!controller || state_.empty()) return;
    follow_transitions();
    playback_.advance(object(), static_cast<double>(dt) * speed * state_speed_);
}

}  // namespace engine
