#pragma once
#include "engine/core/system.hpp"
#include "engine/render/world_quads.hpp"

namespace engine {

/// Draws the live particles of every active particle system as camera-facing squares.
class ParticleQuads : public System, public WorldQuadSource {
  public:
    void collect_quads(Scene& scene, const Camera& camera, std::vector<WorldQuad>& out) override;
};

}  // namespace engine
