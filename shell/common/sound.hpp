#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Component;
class Resources;
class Scene;
}  // namespace engine

namespace shell {

/// The ways the games play a short sound. Each takes the caller's own turn counter (its
/// in_wave) where it has one, so that every component keeps its own rotation. A null clip (a
/// missing "wav/" resource) plays nothing, cuts what the source played, and still takes its
/// turn.

/// The clip "wav/" + nm, or null (logged) when there is none or it is not a clip.
std::shared_ptr<const engine::AudioClip> wav(engine::Resources& resources, std::string_view nm);
/// The same through a component's device.
std::shared_ptr<const engine::AudioClip> wav(const engine::Component& caller, std::string_view nm);

/// Sets the clip on the source and plays it from its start, cutting what it played. Also the
/// single-source sound, on the controller's one source.
void play_clip(engine::AudioSource& source, std::shared_ptr<const engine::AudioClip> clip);

/// Three-source sound: the source on the scene object "as" + in_wave, then in_wave goes
/// 0, 1, 2, 0...
void play_three_source(engine::Scene& scene, int& in_wave,
                       std::shared_ptr<const engine::AudioClip> clip);
/// Source-list sound: the caller's own sources in turn, after the last the first.
void play_source_list(const std::vector<engine::Ref<engine::AudioSource>>& sources, int& in_wave,
                      std::shared_ptr<const engine::AudioClip> clip);
/// Camera two-source sound: the main camera's children "as0" and "as1", alternating.
void play_camera_two_source(engine::Scene& scene, int& in_wave,
                            std::shared_ptr<const engine::AudioClip> clip);
/// First-source sound: always the scene object "as0", no turn.
void play_first_source(engine::Scene& scene, std::shared_ptr<const engine::AudioClip> clip);

}  // namespace shell
