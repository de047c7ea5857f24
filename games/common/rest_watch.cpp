/*
 * Judges rest by comparing each new sample with an anchor, the poses held since the stillness
 * began. sample_body reads a scene object into a sample, and RestWatch::sample measures drift
 * through strayed, taking a new anchor when a body goes too far. Drift therefore adds up across
 * samples, so a slow creep still ends the stillness.
 */
#include "games/common/rest_watch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace games::common {

BodySample sample_body(const engine::Object& body, float size) {
    const engine::Rigidbody* rb = body.get_component<engine::Rigidbody>();
    return {body.transform().position(), body.transform().rotation(), size,
            rb && !rb->is_kinematic() && rb->is_sleeping()};
}

float RestWatch::strayed(const BodySample& from, const BodySample& now) {
    const float step = glm::distance(from.position, now.position);
    // The angle between the two rotations, either way round.
    const float cos_half = std::min(1.0f, std::abs(glm::dot(from.rotation, now.rotation)));
    // A quarter turn at size 2 gives an arc of about 1.57, hence 0.785 sizes.
    const float turn = 2 * std::acos(cos_half) * now.size / 2;
    return (step + turn) / std::max(now.size, 1e-6f);
}

bool RestWatch::sample(std::span<const BodySample> bodies, double now) {
    timed_out_ = false;
    if (samples_++ == 0) first_ = now;
    const bool asleep = !bodies.empty() && std::all_of(bodies.begin(), bodies.end(),
                                                       [](const auto& b) { return b.sleeping; });
    // The anchor starts empty, so the first sample holding bodies sets it, as does a changed
    // count.
    bool still = anchor_.size() == bodies.size();
    for (std::size_t i = 0; i < bodies.size() && still; ++i)
        still = strayed(anchor_[i], bodies[i]) <= limits_.share;
    // A body that strays starts the stillness again from where they all are now.
    if (!still) {
        anchor_.assign(bodies.begin(), bodies.end());
        still_since_ = now;
    }
    if (asleep || now - still_since_ >= limits_.still_for - 1e-9) return true;
    timed_out_ = now - first_ >= limits_.most;
    return timed_out_;
}

}  // namespace games::common
