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
    /// A flat face from four corners with a normal; the corners take the texture coordinates
    /// of the rectangle uv0..uv1 in the order (u0,v0), (u1,v0), (u1,v1), (u0,v1).
    void face(const glm::vec3 (&c)[4], glm::vec3 n, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1}) {
        auto a = vertex(c[0], n, uv0), b = vertex(c[1], n, {uv1.x, uv0.y});
        auto d = vertex(c[2], n, uv1), e = vertex(c[3], n, {uv0.x, uv1.y});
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

engine::Mesh make_box(glm::vec3 size) {
    return make_box(size, {0, 0}, {1, 1});
}

engine::Mesh make_box(glm::vec3 size, glm::vec2 uv_min, glm::vec2 uv_max) {
    Builder b("box");
    glm::vec3 h = size * 0.5f;
    auto face = [&](const glm::vec3(&c)[4], glm::vec3 n) { b.face(c, n, uv_min, uv_max); };
    // Each face seen from outside: corners bottom left, bottom right, top right, top left.
    face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}}, {0, 0, -1});
    face({{h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}}, {0, 0, 1});
    face({{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}}, {-1, 0, 0});
    face({{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, {1, 0, 0});
    // The top seen from above with +z up: u grows with x and v with z.
    face({{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, {0, 1, 0});
    face({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}}, {0, -1, 0});
    return b.done();
}

engine::Mesh make_box_top_apart(glm::vec3 size) {
    Mesh m = make_box(size);
    m.name = "box_top";
    // Six indices a face, the top the fifth of six: it moves to the end as the second sub-mesh.
    std::vector<std::uint32_t> top(m.indices.begin() + 24, m.indices.begin() + 30);
    m.indices.erase(m.indices.begin() + 24, m.indices.begin() + 30);
    m.indices.insert(m.indices.end(), top.begin(), top.end());
    m.submeshes = {{0, 30}, {30, 6}};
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
