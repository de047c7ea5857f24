/*
 * Derives a mesh's box from its positions alone, scanning them anew on each call.
 */
#include "engine/core/mesh.hpp"

#include <algorithm>

namespace engine {

namespace {
std::pair<glm::vec3, glm::vec3> min_max(const std::vector<glm::vec3>& points) {
    // Without positions the box is a point at the origin.
    if (points.empty()) return {glm::vec3(0), glm::vec3(0)};
    glm::vec3 lo = points.front(), hi = points.front();
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}
}  // namespace

glm::vec3 Mesh::bounds_center() const {
    auto [lo, hi] = min_max(positions);
    return (lo + hi) * 0.5f;
}

glm::vec3 Mesh::bounds_extents() const {
    auto [lo, hi] = min_max(positions);
    // With x from -1 to 3 the half size is 2, around centre 1.
    return (hi - lo) * 0.5f;
}

}  // namespace engine
