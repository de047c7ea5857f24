#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Object;

/// How a value approaches a key from the key before it.
enum class Ease { Linear, In, Out, InOut, Step };

/// A value at a time. Vectors use x, y, z; colours all four; single values (alpha, active) x.
struct Keyframe {
    float time = 0;
    glm::vec4 value{0};
    Ease ease = Ease::Linear;
};
inline Keyframe keyframe(float t, glm::vec3 v, Ease e = Ease::Linear) {
    return {t, glm::vec4(v, 0), e};
}
inline Keyframe keyframe(float t, glm::vec4 v, Ease e = Ease::Linear) {
    return {t, v, e};
}
inline Keyframe keyframe(float t, float v, Ease e = Ease::Linear) {
    return {t, glm::vec4(v, 0, 0, 0), e};
}

/// What a track animates.
enum class Property {
    Position,  ///< local position
    Rotation,  ///< local Euler angles, degrees
    Scale,     ///< local scale
    Color,     ///< the colour of the object's ColorTarget
    Alpha,     ///< only the alpha of that colour
    Active,    ///< the object's active flag (on while the value is above 0.5)
};

/// Keys on one property of the animated object or of a descendant given by a path of names.
struct Track {
    std::string path;  // "" for the animated object itself
    Property property = Property::Position;
    std::vector<Keyframe> keys;  // by time

    glm::vec4 sample(float t) const;
};

/// A method called on the animated object's components when playback passes a time.
struct ClipEvent {
    float time = 0;
    std::string method;
    MessageArg arg;
};

/// An animation defined in code: tracks of keys and events.
struct Clip {
    std::string name;
    bool loop = false;
    /// Seconds; the last key or event when zero.
    float length = 0;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;

    Clip& add(Property p, std::vector<Keyframe> keys, std::string path = {});
    Clip& event(float time, std::string method, MessageArg arg = {});
    float duration() const;
    /// Sets the animated properties at a time of the clip.
    void apply(Object& root, float time) const;
};

/// A clip being played on an object: its time, the pose at that time and the events passed.
struct ClipPlayback {
    std::shared_ptr<const Clip> clip;
    double time = 0;  // seconds since the start, not wrapped
    bool started = false;

    void restart() { time = 0, started = false; }
    /// Moves on by dt seconds, applies the pose and calls the events passed (those at the very
    /// start included on the first advance).
    void advance(Object& root, double dt);
    /// Progress in lengths of the clip: 1 at the end of the first pass, growing while looping.
    double normalized_time() const;
    bool finished() const;
};

}  // namespace engine
