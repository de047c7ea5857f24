#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/painter.hpp"

namespace engine {

struct Camera;
class Scene;

/// A blended quad in the world (a particle): four corners (bottom left, bottom right, top right,
/// top left; texture coordinates (0,0), (1,0), (1,1), (0,1)), a colour, an optional texture.
struct WorldQuad {
    glm::vec3 corners[4];
    glm::vec4 color{1};
    std::shared_ptr<const Image> texture;
};

/// A source of world quads drawn with the transparent objects of every camera, sorted with
/// them by distance. The renderer asks every system that is also a WorldQuadSource, the way it
/// draws every ScreenLayer; the particle systems draw through this.
class WorldQuadSource {
  public:
    virtual ~WorldQuadSource() = default;
    /// Adds the quads the camera sees; called once per camera per frame.
    virtual void collect_quads(Scene& scene, const Camera& camera, std::vector<WorldQuad>& out) = 0;
};

/// A square quad centred on a world point, facing the camera (its edges along the camera's
/// right and up), of a world size: how a particle is drawn.
WorldQuad billboard(const Camera& camera, glm::vec3 centre, float size, glm::vec4 color,
                    std::shared_ptr<const Image> texture = nullptr);

}  // namespace engine
