/*
 * Samples keyframe tracks onto an object's properties and calls events as playback time passes
 * them. ClipPlayback holds the clock: advance moves it, wraps or clamps it to the clip's length,
 * applies the pose through Clip::apply and then sends the events crossed. Clip::apply samples each
 * track and hands the value to set_property. Keys must be in time order, which Clip::add ensures
 * by sorting; keys put straight into a Track need sorting beforehand.
 */
#include "engine/anim/clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/color_target.hpp"
#include "engine/core/object.hpp"

namespace engine {

namespace {

float eased(float u, Ease e) {
    switch (e) {
        case Ease::Linear:
            return u;
        case Ease::In:
            return u * u;
        case Ease::Out:
            return 1 - (1 - u) * (1 - u);
        case Ease::InOut:
            return u * u * (3 - 2 * u);
        case Ease::Step:
            return u < 1 ? 0.0f : 1.0f;
    }
    return u;
}

ColorTarget* color_target(Object& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
    return nullptr;
}

void set_property(Object& o, Property p, glm::vec4 v) {
    Transform& t = o.transform();
    switch (p) {
        case Property::Position:
            t.set_local_position(glm::vec3(v));
            break;
        case Property::Rotation:
            t.set_local_euler_angles(glm::vec3(v));
            break;
        case Property::Scale:
            t.set_local_scale(glm::vec3(v));
            break;
        case Property::Color:
            if (auto* c = color_target(o)) c->set_target_color(v);
            break;
        case Property::Alpha:
            if (auto* c = color_target(o)) {
                // Color and Alpha share one stored colour, so the other channels are read back
                // first. A Color track placed later in the clip overwrites this alpha.
                glm::vec4 col = c->target_color();
                col.w = v.x;
                c->set_target_color(col);
            }
            break;
        case Property::Active:
            o.set_active(v.x > 0.5f);
            break;
    }
}

}  // namespace

glm::vec4 Track::sample(float t) const {
    if (keys.empty()) return glm::vec4(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so next has a key
    // before it and is not end(). Keys at 1 and 3 sampled at 1.5 give u = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    if (property == Property::Active) u = u < 1 ? 0 : 1;  // a flag does not blend
    return glm::mix(a.value, b.value, eased(u, b.ease));
}

Clip& Clip::add(Property p, std::vector<Keyframe> keys, std::string path) {
    // Stable, so two keys at one time keep their given order, which makes a sudden jump possible.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), p, std::move(keys)});
    return *this;
}

Clip& Clip::event(float time, std::string method, MessageArg arg) {
    events.push_back({time, std::move(method), std::move(arg)});
    return *this;
}

float Clip::duration() const {
    if (length > 0) return length;
    float end = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (auto& e : events)
        end = std::max(end, e.time);
    return end;
}

void Clip::apply(Object& root, float time) const {
    for (const Track& t : tracks) {
        Object* target = t.path.empty() ? &root : root.find_child(t.path);
        if (target) set_property(*target, t.property, t.sample(time));
    }
}

void ClipPlayback::advance(Object& root, double dt) {
    if (!clip) return;
    // Just below zero on the first advance, so that an event at time 0 passes the strict
    // comparison with before.
    double before = started ? time : -1e-9;
    time += std::max(0.0, dt);
    started = true;
    double len = clip->duration();
    double local = clip->loop && len > 0 ? std::fmod(time, len) : std::min(time, len);
    clip->apply(root, static_cast<float>(local));
    // Events between the previous time and now, at every pass of a looping clip.
    for (const ClipEvent& e : clip->events) {
        if (!clip->loop || len <= 0) {
            if (e.time > before && e.time <= time) root.send_message(e.method, e.arg);
            continue;
        }
        // First pass worth testing. With len 2, an event at 0.5, before 1.9 and time 4.6, first is
        // 1 and the event fires at 2.5 and 4.5. A hit exactly on before went out last time, hence
        // the check below.
        double first = std::ceil((before - e.time) / len);
        for (double k = std::max(0.0, first); e.time + k * len <= time; ++k)
            if (e.time + k * len > before) root.send_message(e.method, e.arg);
    }
}

double ClipPlayback::normalized_time() const {
    if (!clip) return 0;
    double len = clip->duration();
    if (len <= 0) return started ? 1 : 0;
    return time / len;
}

bool ClipPlayback::finished() const {
    return clip && !clip->loop && started && time >= clip->duration();
}

}  // namespace engine
