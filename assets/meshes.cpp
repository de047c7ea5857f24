#include "assets/meshes.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace assets {

namespace {
using engine::Mesh;

class Builder {
  public:
    explicit Builder(std::string name) { m_.name = std::move(name); }
    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        m_.positions.push_back(p);
        m_.normals.push_back(n);
        m_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(m_.positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    /// Corners in order around the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    /// A flat face from four corners (uv (0,0), (1,0), (1,1), (0,1)) with a normal.
    void face(const glm::vec3 (&c)[4], glm::vec3 n) {
        auto a = vertex(c[0], n, {0, 0}), b = vertex(c[1], n, {1, 0});
        auto d = vertex(c[2], n, {1, 1}), e = vertex(c[3], n, {0, 1});
        quad(a, b, d, e);
    }
    /// A flat disc at height y facing up or down.
    void disc(float radius, float y, int segments, bool up) {
        glm::vec3 n{0, up ? 1 : -1, 0};
        auto centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            glm::vec2 c{std::cos(a), std::sin(a)};
            auto v = vertex({c.x * radius, y, c.y * radius}, n, 0.5f + 0.5f * c);
            if (i > 0) triangle(centre, v - 1, v);
        }
    }
    /// Rings around y joined into a smooth surface; each ring is (radius, y, normal in the
    /// radius-y plane).
    void lathe(const std::vector<glm::vec3>& rings, int segments) {
        auto start = static_cast<std::uint32_t>(m_.positions.size());
        const auto per_ring = static_cast<std::uint32_t>(segments + 1);
        for (std::size_t r = 0; r < rings.size(); ++r) {
            float v =
                rings.size() > 1 ? static_cast<float>(r) / static_cast<float>(rings.size() - 1) : 0;
            for (int i = 0; i <= segments; ++i) {
                float u = static_cast<float>(i) / static_cast<float>(segments);
                float a = glm::two_pi<float>() * u;
                glm::vec3 dir{std::cos(a), 0, std::sin(a)};
                glm::vec3 p = dir * rings[r].x + glm::vec3(0, rings[r].y, 0);
                glm::vec3 n = dir * std::cos(rings[r].z) + glm::vec3(0, std::sin(rings[r].z), 0);
                vertex(p, n, {u, v});
            }
        }
        for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
                std::uint32_t a = start + r * per_ring + i, b = a + per_ring;
                quad(a, a + 1, b + 1, b);
            }
    }
    Mesh done() { return std::move(m_); }

  private:
    Mesh m_;
};

/// Rings of a half sphere of a radius centred at height y, from its pole to its equator
/// (upper) or from the equator down to the pole. The ring's z is its normal's elevation.
void hemisphere(std::vector<glm::vec3>& rings, float radius, float y, int steps, bool upper) {
    for (int k = 0; k <= steps; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(steps);
        float elevation = upper ? glm::half_pi<float>() * t : -glm::half_pi<float>() * (1 - t);
        rings.push_back(
            {radius * std::cos(elevation), y + radius * std::sin(elevation), elevation});
    }
}
}  // namespace

namespace {
/// The six faces of a box seen from outside (corners bottom left, bottom right, top right,
/// top left), the top (+y) last.
void box_faces(Builder& b, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    b.face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}},
           {0, 0, -1});
    b.face({{h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}}, {0, 0, 1});
    b.face({{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}},
           {-1, 0, 0});
    b.face({{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, {1, 0, 0});
    b.face({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}},
           {0, -1, 0});
    b.face({{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, {0, 1, 0});
}
}  // namespace

engine::Mesh make_box(glm::vec3 size) {
    Builder b("box");
    box_faces(b, size);
    return b.done();
}

engine::Mesh make_box_top_apart(glm::vec3 size) {
    Builder b("box_top");
    box_faces(b, size);
    Mesh m = b.done();
    // Six indices a face: the last face, the top, is the second sub-mesh.
    const auto all = static_cast<std::uint32_t>(m.indices.size());
    m.submeshes = {{0, all - 6}, {all - 6, 6}};
    return m;
}

engine::Mesh make_sphere(float radius, int segments, int rings) {
    Builder b("sphere");
    std::vector<glm::vec3> r;
    for (int k = 0; k <= rings; ++k) {
        float elevation = -glm::half_pi<float>() +
                          glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        r.push_back({radius * std::cos(elevation), radius * std::sin(elevation), elevation});
    }
    b.lathe(r, segments);
    return b.done();
}

engine::Mesh make_cylinder(float radius, float height, int segments) {
    Builder b("cylinder");
    float h = height * 0.5f;
    b.lathe({{radius, -h, 0}, {radius, h, 0}}, segments);
    b.disc(radius, h, segments, true);
    b.disc(radius, -h, segments, false);
    return b.done();
}

engine::Mesh make_capsule(float radius, float height, int segments, int rings) {
    Builder b("capsule");
    float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec3> r;
    hemisphere(r, radius, -straight, rings, false);
    hemisphere(r, radius, straight, rings, true);
    b.lathe(r, segments);
    return b.done();
}

engine::Mesh make_prism(int sides, float radius, float height) {
    Builder b(sides == 6 ? "hexagonal prism" : "prism");
    sides = std::max(sides, 3);
    float h = height * 0.5f;
    auto corner = [&](int i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec3(std::cos(a) * radius, 0, std::sin(a) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        glm::vec3 p = corner(i), q = corner(i + 1);
        glm::vec3 n = glm::normalize(glm::vec3((p + q).x, 0, (p + q).z));
        b.face({p + glm::vec3(0, -h, 0), q + glm::vec3(0, -h, 0), q + glm::vec3(0, h, 0),
                p + glm::vec3(0, h, 0)},
               n);
    }
    b.disc(radius, h, sides, true);
    b.disc(radius, -h, sides, false);
    return b.done();
}

engine::Mesh make_plane(float size) {
    Builder b("plane");
    float h = size * 0.5f;
    b.face({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 1, 0});
    return b.done();
}

engine::Mesh make_quad(float size) {
    Builder b("quad");
    float h = size * 0.5f;
    b.face({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}, {0, 0, -1});
    return b.done();
}

}  // namespace assets
