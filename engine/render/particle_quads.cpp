#include "engine/render/particle_quads.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"

namespace engine {

void ParticleQuads::collect_quads(Scene& scene, const Camera& camera, std::vector<WorldQuad>& out) {
    for (ParticleSystem* ps : scene.find_objects_of_type<ParticleSystem>()) {
        if ((camera.culling_mask & (1u << ps->object().layer())) == 0) continue;
        for (const Particle& p : ps->particles())
            out.push_back(billboard(camera, ps->world_position(p), ps->world_size(p), p.color));
    }
}

}  // namespace engine
