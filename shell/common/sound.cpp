/*
 * Finds an audio source, puts a clip on it and starts it. The rotating variants share one pattern:
 * bring the caller's counter into range, play on the source it picks, then advance it, so that
 * sounds close together land on different sources. The counter belongs to the caller and no state
 * is kept here.
 */
#include "shell/common/sound.hpp"

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/object.hpp"

namespace shell {

namespace {

// Passes null through, so a failed object lookup and an object without a source both end as null.
engine::AudioSource* source_on(const engine::Object* o) {
    return o ? o->get_component<engine::AudioSource>() : nullptr;
}

/// Plays on the source, or logs the scene's missing source; the turn is the caller's.
void play_or_report(engine::Scene& scene, engine::AudioSource* source, std::string_view where,
                    std::shared_ptr<const engine::AudioClip> clip) {
    if (source)
        play_clip(*source, std::move(clip));
    else
        scene.device().log().error("no audio source on \"" + std::string(where) + "\"");
}

/// The next turn of a rotation of count sources; a counter left out of range starts over.
int next_turn(int in_wave, int count) {
    // With a count of 3, turn 0 gives 1 and 2 gives 0; -1 or 7 gives 0 as well.
    return in_wave + 1 < count && in_wave >= 0 ? in_wave + 1 : 0;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> wav(engine::Resources& resources, std::string_view nm) {
    return resources.load<engine::AudioClip>("wav/" + std::string(nm));
}

std::shared_ptr<const engine::AudioClip> wav(const engine::Component& caller, std::string_view nm) {
    return wav(caller.resources(), nm);
}

void play_clip(engine::AudioSource& source, std::shared_ptr<const engine::AudioClip> clip) {
    source.clip = std::move(clip);
    source.play();
}

void play_three_source(engine::Scene& scene, int& in_wave,
                       std::shared_ptr<const engine::AudioClip> clip) {
    // The range check comes before the name is built: a counter of 5 plays on "as0" and leaves 1
    // behind.
    if (in_wave < 0 || in_wave > 2) in_wave = 0;
    std::string name = "as" + std::to_string(in_wave);
    play_or_report(scene, source_on(scene.find(name)), name, std::move(clip));
    in_wave = next_turn(in_wave, 3);
}

void play_source_list(const std::vector<engine::Ref<engine::AudioSource>>& sources, int& in_wave,
                      std::shared_ptr<const engine::AudioClip> clip) {
    // An empty list leaves the counter as it was and keeps the index below valid.
    if (sources.empty()) return;
    const int count = static_cast<int>(sources.size());
    if (in_wave < 0 || in_wave >= count) in_wave = 0;
    // An entry whose Ref yields null is passed over without a log line, and its turn is still used
    // up.
    if (engine::AudioSource* s = sources[static_cast<std::size_t>(in_wave)].get())
        play_clip(*s, std::move(clip));
    in_wave = next_turn(in_wave, count);
}

void play_camera_two_source(engine::Scene& scene, int& in_wave,
                            std::shared_ptr<const engine::AudioClip> clip) {
    if (in_wave < 0 || in_wave > 1) in_wave = 0;
    std::string name = "as" + std::to_string(in_wave);
    engine::Camera* cam = engine::Camera::main(scene);
    // A missing camera and a missing child both give null here and are logged alike.
    engine::Object* child = cam ? cam->object().find_child(name) : nullptr;
    play_or_report(scene, source_on(child), "Main Camera/" + name, std::move(clip));
    in_wave = next_turn(in_wave, 2);
}

void play_first_source(engine::Scene& scene, std::shared_ptr<const engine::AudioClip> clip) {
    play_or_report(scene, source_on(scene.find("as0")), "as0", std::move(clip));
}

}  // namespace shell
