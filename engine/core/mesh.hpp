#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine {

/// Triangles in an object's local space. Each sub-mesh is a range of indices drawn with its own
/// material slot.
struct Mesh {
    struct SubMesh {
        std::uint32_t first_index = 0;
        std::uint32_t index_count = 0;
    };
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;  // empty: one sub-mesh of all indices

    /// The smallest box around the positions, as centre and half size.
    glm::vec3 bounds_center() const;
    glm::vec3 bounds_extents() const;
};

/// The mesh of an object, read by the renderer and by colliders made from a mesh.
struct MeshFilter : Behaviour<MeshFilter> {
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
