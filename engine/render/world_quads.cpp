/*
 * Builds a camera-facing square from the camera's right and up axes.
 */
#include "engine/render/world_quads.hpp"

#include "engine/core/camera.hpp"
#include "engine/core/transform.hpp"

namespace engine {

WorldQuad billboard(const Camera& camera, glm::vec3 centre, float size, glm::vec4 color,
                    std::shared_ptr<const Image> texture) {
    const Transform& t = camera.transform();
    // Half the size each way from the centre: a size of 2 puts each edge 1 unit away.
    glm::vec3 r = t.right() * (size * 0.5f), u = t.up() * (size * 0.5f);
    WorldQuad q;
    q.corners[0] = centre - r - u;
    q.corners[1] = centre + r - u;
    q.corners[2] = centre + r + u;
    q.corners[3] = centre - r + u;
    q.color = color;
    q.texture = std::move(texture);
    return q;
}

}  // namespace engine
