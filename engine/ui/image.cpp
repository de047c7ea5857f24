/*
 * Turns the fill settings into triangles over the unit square and hands them to the painter as
 * coloured, optionally textured vertices in screen pixels. paint uses each point from
 * fill_triangles twice, as the texture coordinate and as the fraction of the node's rectangle, so
 * a partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/resources.hpp"
#include "engine/ui/layout.hpp"

namespace engine::ui {

namespace {

void add_quad(std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

/// Where a ray from the square's centre at an angle (degrees) leaves the unit square.
glm::vec2 edge_point(float degrees) {
    float r = glm::radians(degrees);
    glm::vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component stretches the direction until it meets a side. At 45
    // degrees both are about 0.707, so the offset is (0.5, 0.5) and the result is the corner (1,
    // 1).
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its input, so -405 becomes -45 and then 315.
    return a < 0 ? a + 360 : a;
}

std::vector<glm::vec2> radial(float amount, int origin, bool clockwise) {
    static constexpr float start_of[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = start_of[std::clamp(origin, 0, 3)];
    float sweep = amount * 360;
    float sign = clockwise ? -1.0f : 1.0f;
    // The sweep's outline: its start, the corners it passes, its end.
    std::vector<float> offsets{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The distance from the start to the corner, measured in the direction of the sweep.
        // Clockwise from the bottom (-90), the corner at 225 gives -315, wrapped to 45; an amount
        // of 0.25 sweeps 90 degrees, so it is the one corner kept and the fan has two triangles.
        float off = wrap360(sign * (corner - start));
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    // The corners are listed by absolute angle, not in sweep order; unsorted, neighbouring entries
    // would span overlapping triangles.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        out.insert(out.end(), {glm::vec2(0.5f), edge_point(start + sign * offsets[i]),
                               edge_point(start + sign * offsets[i + 1])});
    return out;
}

}  // namespace

std::vector<glm::vec2> fill_triangles(FillMethod method, float amount, int origin, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<glm::vec2> out;
    // A full fill is the plain quad for every method, so radial only sees amounts strictly between
    // 0 and 1.
    if (method == FillMethod::None || amount >= 1) {
        add_quad(out, {0, 0}, {1, 1});
        return out;
    }
    if (amount <= 0) return out;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1)
                add_quad(out, {1 - amount, 0}, {1, 1});
            else
                add_quad(out, {0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            if (origin == 1)
                add_quad(out, {0, 1 - amount}, {1, 1});
            else
                add_quad(out, {0, 0}, {1, amount});
            break;
        case FillMethod::Radial360:
            out = radial(amount, origin, clockwise);
            break;
        case FillMethod::None:
            break;
    }
    return out;
}

bool Image::set_sprite(std::string_view path) {
    auto s = resources().load<Sprite>(path);
    if (!s) return false;
    sprite_ = std::move(s);
    return true;
}

void Image::paint(Painter& painter, const UiNode& node, glm::vec4 tint) const {
    auto uvs = fill_triangles(fill_method, fill_amount, fill_origin, fill_clockwise);
    if (uvs.empty()) return;
    glm::vec4 c = color * tint;
    std::vector<UiVertex> vertices;
    vertices.reserve(uvs.size());
    for (glm::vec2 uv : uvs) {
        glm::vec2 local = node.min + uv * (node.max - node.min);
        vertices.push_back({glm::vec2(node.to_screen * glm::vec4(local, 0, 1)), uv, c});
    }
    painter.triangles(vertices, sprite_ ? sprite_->image.get() : nullptr);
}

}  // namespace engine::ui
