#include "games/cards/common/table_parts.hpp"

#include "assets/meshes.hpp"
#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace games::cards {

engine::Mesh f_table_mesh(glm::vec2 centre, glm::vec2 size) {
    engine::Mesh m = assets::make_box_top_apart({size.x, 10, size.y});
    for (glm::vec3& p : m.positions)
        p += glm::vec3(centre.x, -5, centre.y);
    return m;
}

engine::MeshRenderer& f_add_mesh(engine::Object& o, const std::string& mesh, glm::vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

}  // namespace games::cards
