#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"

namespace engine {
struct MeshRenderer;
class Object;
}  // namespace engine

namespace games::cards {

/// A table's block under a seat's area of the table's frame, its top at 0: the wood as the
/// first sub-mesh, the cloth on top as the second.
engine::Mesh f_table_mesh(glm::vec2 centre, glm::vec2 size);

/// Adds a part to a mesh, moved by an offset; the parts share one sub-mesh.
void f_append_mesh(engine::Mesh& into, const engine::Mesh& part, glm::vec3 offset);

/// Gives an object the mesh of a path and a renderer in a colour.
engine::MeshRenderer& f_add_mesh(engine::Object& o, const std::string& mesh, glm::vec4 colour);

/// Registers the mesh that a function makes under a path, made on first use.
template <class F>
void f_add_mesh_resource(engine::Catalog& c, const std::string& path, F make) {
    c.add_resource<engine::Mesh>(path, std::function<std::shared_ptr<const engine::Mesh>()>([make] {
                                     return std::make_shared<engine::Mesh>(make());
                                 }));
}

}  // namespace games::cards
