#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/painter.hpp"

namespace engine {
class Catalog;
}

namespace assets {

/// Draws anti-aliased shapes into a code-made picture. Points are pixels with y down (row 0 at
/// the top), as the picture stores them; colours are RGBA in 0..1, blended over what is there.
class Raster {
  public:
    Raster(int width, int height);

    void rounded_rect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour);
    void circle(glm::vec2 centre, float radius, glm::vec4 colour);
    void ring(glm::vec2 centre, float radius, float width, glm::vec4 colour);
    /// A thick line with round ends.
    void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour);
    /// A simple polygon (convex or not), its corners in order.
    void polygon(std::span<const glm::vec2> corners, glm::vec4 colour);

    /// The finished picture.
    std::shared_ptr<const engine::Image> image() const {
        return std::make_shared<const engine::Image>(image_);
    }

  private:
    /// Fills where the signed distance (negative inside) is below half a pixel, in a box.
    template <class Sdf>
    void fill(glm::vec2 min, glm::vec2 max, glm::vec4 colour, Sdf sdf);
    void blend(int x, int y, glm::vec4 colour, float coverage);

    engine::Image image_;
};

/// Registers the picture a function draws as a sprite under a path, named after the path's last
/// part and drawn on first use.
void register_picture(engine::Catalog& catalog, const std::string& path,
                      std::function<Raster()> draw);

}  // namespace assets
