#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Object;
}

namespace games::common {

/// A thrown body as the rest watch samples it.
struct BodySample {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    /// Its largest extent in world units: its own size, whatever the scene's units.
    float size = 1;
    /// The physics engine has put it to sleep.
    bool sleeping = false;
};

/// The pose of a scene object and whether its rigid body sleeps, for a body of that size.
BodySample sample_body(const engine::Object& body, float size);

/// The rest test of thrown bodies, sampled as often as the game likes. A body is still while
/// no point of it strays further than a share of its size from where it lay when its stillness
/// began (its middle's step plus the arc its ends turn through, the angle times half its
/// size): so a stick rocking or jittering by a fraction of a unit on a mat of hundreds counts
/// as still, as does a die of a third of a unit that creeps a hundredth, while a die over the
/// top of its flight or one rolling across the board does not. The bodies rest once every one
/// has been still for a while, or all of them sleep in the physics engine, or the time allowed
/// is out.
class RestWatch {
  public:
    struct Limits {
        /// How far a still body strays, in its sizes.
        float share = 0.05f;
        /// How long (seconds) every body must stay still: a die at the top of its flight keeps
        /// within the share for a few frames only.
        double still_for = 0.2;
        /// After this long (seconds from the first sample) the bodies count as resting.
        double most = 10;
    };
    RestWatch() = default;
    explicit RestWatch(Limits limits) : limits_(limits) {}

    /// Takes a sample of every body at a time (seconds, any clock that only goes forward);
    /// true once they rest. The bodies come in the same order at every sample.
    bool sample(std::span<const BodySample> bodies, double now);
    /// Whether the last sample found them resting only because the time was out.
    bool timed_out() const { return timed_out_; }
    int samples() const { return samples_; }

  private:
    /// How far the body's farthest point has strayed from the pose, in its sizes.
    static float strayed(const BodySample& from, const BodySample& now);

    Limits limits_;
    std::vector<BodySample> anchor_;  // the poses when the stillness began
    double first_ = 0, still_since_ = 0;
    int samples_ = 0;
    bool timed_out_ = false;
};

}  // namespace games::common
