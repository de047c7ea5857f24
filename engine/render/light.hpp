#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

/// The scene's directional light, shining along its object's +z, with the ambient light of
/// the scene. The first active one counts; a scene without one gets a soft default light.
struct Light : Behaviour<Light> {
    glm::vec3 color{1};
    float intensity = 1;
    glm::vec3 ambient{0.35f};
};

}  // namespace engine
