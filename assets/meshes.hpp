#pragma once
#include "engine/core/mesh.hpp"

namespace assets {

// Procedural meshes with normals and texture coordinates, centred on the origin, in the sizes
// the games' layouts assume.

/// A box of the given size (1 x 1 x 1 by default).
engine::Mesh make_box(glm::vec3 size = glm::vec3(1));
/// A box whose every face shows the part uv_min..uv_max of a texture (a tile cut from a
/// picture sheet); on the top face, seen from above with +z up, u grows with x and v with z.
engine::Mesh make_box(glm::vec3 size, glm::vec2 uv_min, glm::vec2 uv_max);
/// The same box with its top face (+y, texture coordinates 0..1 over it) as sub-mesh 1 and
/// the other five faces as sub-mesh 0: a card's face or a table's cloth takes its own material.
engine::Mesh make_box_top_apart(glm::vec3 size = glm::vec3(1));
/// A sphere of diameter 1.
engine::Mesh make_sphere(float radius = 0.5f, int segments = 20, int rings = 10);
/// A cylinder along y, diameter 1 and height 2.
engine::Mesh make_cylinder(float radius = 0.5f, float height = 2, int segments = 24);
/// A capsule along y, diameter 1 and height 2 (its caps included).
engine::Mesh make_capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 4);
/// A prism along y with flat sides: a hexagon of corner radius 0.5, height 1, a corner on +x.
engine::Mesh make_prism(int sides = 6, float radius = 0.5f, float height = 1);
/// A plane in x-z facing +y, 10 x 10.
engine::Mesh make_plane(float size = 10);
/// A quad in x-y facing -z (the default camera), 1 x 1.
engine::Mesh make_quad(float size = 1);

}  // namespace assets
