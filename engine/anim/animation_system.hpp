#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Catalog;

/// Advances the scene's animators, clip players, timelines and particle systems in the late
/// hook of each frame, with scaled time.
class AnimationSystem : public System {
  public:
    void late(Scene& scene) override;
};

/// Registers an animator controller as a resource under path ("animation/itemlife").
void register_controller(Catalog& catalog, std::string path, AnimatorController controller);

}  // namespace engine
