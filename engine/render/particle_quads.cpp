/*
 * Turns the particles of each system on a layer the camera sees into billboards, appended to the
 * list shared with other quad sources.
 */
#include "engine/render/particle_quads.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"

namespace engine {

void ParticleQuads::collect_quads(Scene& scene, const Camera& camera, std::vector<WorldQuad>& out) {
    scene.for_each_in_play<ParticleSystem>([&](const ParticleSystem& ps) {
        // Layer 3 is tested as bit 8.
        if ((camera.culling_mask & (1u << ps.object().layer())) == 0) return;
        for (const Particle& p : ps.particles())
            out.push_back(billboard(camera, ps.world_position(p), ps.world_size(p), p.color));
    });
}

}  // namespace engine
