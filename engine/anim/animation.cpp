/*
 * Drives clip playback for two components, one choosing among named clips and one running a single
 * timeline. Starting puts a clip in the playback and rewinds it; the per-frame advance() then
 * moves it on and drops back to idle once the playback reports its end.
 */
#include "engine/anim/animation.hpp"

#include "engine/core/object.hpp"

namespace engine {

const Clip* Animation::clip(std::string_view name) const {
    for (auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

bool Animation::play(std::string_view name) {
    if (name.empty()) name = default_clip;
    // Null entries are skipped. With no name and no default clip, the first entry that is set
    // matches.
    std::shared_ptr<const Clip> chosen;
    for (auto& c : clips)
        if (c && (name.empty() || c->name == name)) {
            chosen = c;
            break;
        }
    if (!chosen) return false;
    playback_.clip = chosen;
    playback_.restart();
    playing_ = true;
    return true;
}

float Animation::clip_speed(std::string_view name) const {
    auto it = clip_speeds_.find(name);
    return it == clip_speeds_.end() ? 1.0f : it->second;
}

void Animation::set_clip_speed(std::string_view name, float s) {
    clip_speeds_.insert_or_assign(std::string(name), s);
}

void Animation::stop() {
    playing_ = false;
}

bool Animation::is_playing(std::string_view name) const {
    if (!playing_ || !playback_.clip || playback_.finished()) return false;
    return name.empty() || playback_.clip->name == name;
}

void Animation::on_enable() {
    if (play_automatically) play();
}

void Animation::advance(float dt) {
    if (!playing_) return;
    const float own = playback_.clip ? clip_speed(playback_.clip->name) : 1.0f;
    // The factors multiply: a dt of 0.1 with speed 2 and an own speed of 0.5 moves the clip on by
    // 0.1 seconds.
    playback_.advance(object(), static_cast<double>(dt) * speed * own);
    if (playback_.finished()) playing_ = false;
}

void TimelinePlayer::play() {
    // After a pause the playback resumes where it was. A timeline assigned meanwhile is picked up
    // only by stop() or by a play() after the end.
    if (playback_.finished() || !playback_.clip) {
        playback_.clip = timeline;
        playback_.restart();
    }
    state_ = timeline ? PlayState::Playing : PlayState::Paused;
}

void TimelinePlayer::stop() {
    playback_.clip = timeline;
    playback_.restart();
    state_ = PlayState::Paused;
}

void TimelinePlayer::on_enable() {
    stop();
    if (play_on_awake) play();
}

void TimelinePlayer::advance(float dt) {
    if (state_ != PlayState::Playing) return;
    playback_.advance(object(), dt);
    if (playback_.finished()) state_ = PlayState::Paused;
}

}  // namespace engine
