/*
 * Builds and joins table geometry in code, and puts a mesh with a coloured renderer on an object.
 */
#include "games/cards/common/table_parts.hpp"

#include "assets/meshes.hpp"
#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace games::cards {

engine::Mesh f_table_mesh(glm::vec2 centre, glm::vec2 size) {
    engine::Mesh m = assets::make_box_top_apart({size.x, 10, size.y});
    // Lowering the box of height 10 by half of it moves its top from 5 to 0.
    for (glm::vec3& p : m.positions)
        p += glm::vec3(centre.x, -5, centre.y);
    return m;
}

void f_append_mesh(engine::Mesh& into, const engine::Mesh& part, glm::vec3 offset) {
    // Taken before the part's vertices go in, since its indices count from its own first vertex:
    // with 24 already present, index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    for (glm::vec3 p : part.positions)
        into.positions.push_back(p + offset);
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    for (std::uint32_t i : part.indices)
        into.indices.push_back(base + i);
}

engine::MeshRenderer& f_add_mesh(engine::Object& o, const std::string& mesh, glm::vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

}  // namespace games::cards
