#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
};

/// A camera looking along its object's +z. The main camera carries the tag "MainCamera".
struct Camera : Behaviour<Camera> {
    bool orthographic = false;
    float field_of_view = 60;     // vertical, degrees
    float orthographic_size = 5;  // half the vertical extent, world units
    float near_clip = 0.3f;
    float far_clip = 1000;
    glm::vec4 background{0.19f, 0.3f, 0.47f, 1};
    bool clear_color = true;
    int depth = 0;                // cameras draw from low to high depth
    unsigned culling_mask = ~0u;  // layers drawn

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    /// A ray from the camera through a screen point (pixels, origin bottom left).
    Ray screen_point_to_ray(glm::vec2 point, glm::ivec2 screen) const;
    /// The screen point (pixels, origin bottom left) of a world point; z is the distance along
    /// the view direction.
    glm::vec3 world_to_screen_point(glm::vec3 world, glm::ivec2 screen) const;
    /// The world point at a screen point and a distance z in front of the camera.
    glm::vec3 screen_to_world_point(glm::vec3 point, glm::ivec2 screen) const;

    /// The scene's camera tagged "MainCamera", or nullptr.
    static Camera* main(const Scene& scene);
};

}  // namespace engine
