#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/mesh.hpp"

namespace engine {
struct MeshRenderer;
class Object;
}  // namespace engine

namespace games::cards {

/// A table's block under a seat's area of the table's frame, its top at 0: the wood as the
/// first sub-mesh, the cloth on top as the second.
engine::Mesh f_table_mesh(glm::vec2 centre, glm::vec2 size);

/// Gives an object the mesh of a path and a renderer in a colour.
engine::MeshRenderer& f_add_mesh(engine::Object& o, const std::string& mesh, glm::vec4 colour);

}  // namespace games::cards
