/*
 * Turns shapes into pixels through signed distances. Each shape method hands fill a bounding box
 * and a function giving the distance from a point to its outline; fill converts that to coverage
 * at each pixel centre, and blend composites the colour into the shared image. Drawing order
 * matters, since later shapes go over earlier ones.
 */
#include "assets/raster.hpp"

#include <algorithm>
#include <cmath>

#include "assets/images.hpp"
#include "engine/core/resources.hpp"

namespace assets {

Raster::Raster(int width, int height) {
    image_.width = width;
    image_.height = height;
    image_.rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
}

template <class Sdf>
void Raster::fill(glm::vec2 min, glm::vec2 max, glm::vec4 colour, Sdf sdf) {
    // The box grows by a pixel to keep the soft edge, then is clipped to the image, so a shape may
    // lie partly or wholly outside it.
    int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
    int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(max.x + 1)));
    int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(max.y + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = sdf(glm::vec2(x + 0.5f, y + 0.5f));
            // Distance becomes coverage over one pixel's width: -0.5 or less gives 1, 0 on the
            // outline gives 0.5, and 0.5 or more gives 0.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, colour, coverage);
        }
}

void Raster::blend(int x, int y, glm::vec4 colour, float coverage) {
    std::uint8_t* px = &image_.rgba[static_cast<std::size_t>((y * image_.width + x) * 4)];
    float a = std::clamp(colour.w, 0.0f, 1.0f) * coverage;
    float under = px[3] / 255.0f;
    float out_a = a + under * (1 - a);
    for (int i = 0; i < 3; ++i) {
        float c = std::clamp(colour[i], 0.0f, 1.0f);
        float was = px[i] / 255.0f;
        // Stored colours are not multiplied by alpha, hence the division by out_a. Half-covering
        // opaque white over opaque black gives out_a 1 and v 0.5, stored as 128; over an empty
        // pixel the colour stays pure and only alpha is partial.
        float v = out_a > 0 ? (c * a + was * under * (1 - a)) / out_a : 0;
        px[i] = static_cast<std::uint8_t>(std::lround(v * 255));
    }
    px[3] = static_cast<std::uint8_t>(std::lround(out_a * 255));
}

void Raster::rounded_rect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour) {
    glm::vec2 centre = (min + max) * 0.5f;
    // The core is shrunk by the radius, which the distance below adds back as rounding: a 20 x 10
    // rectangle with radius 3 has a core of half size (7, 2).
    glm::vec2 half = (max - min) * 0.5f - glm::vec2(radius);
    fill(min, max, colour, [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void Raster::circle(glm::vec2 centre, float radius, glm::vec4 colour) {
    fill(centre - radius, centre + radius, colour,
         [=](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void Raster::ring(glm::vec2 centre, float radius, float width, glm::vec4 colour) {
    float outer = radius + width / 2;
    // The band is centred on the radius: radius 10 and width 4 cover distances 8 to 12.
    fill(centre - outer, centre + outer, colour,
         [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - width / 2; });
}

void Raster::line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
    float r = width / 2;
    fill(glm::min(a, b) - r, glm::max(a, b) + r, colour, [=](glm::vec2 p) {
        glm::vec2 ab = b - a;
        float len2 = glm::dot(ab, ab);
        // Clamping t to the segment makes the round ends; when a equals b, t stays 0 and a dot is
        // drawn.
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - a - ab * t) - r;
    });
}

void Raster::polygon(std::span<const glm::vec2> v, glm::vec4 colour) {
    if (v.size() < 3) return;
    glm::vec2 lo = v[0], hi = v[0];
    for (glm::vec2 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Distance to the nearest edge, negative inside (crossings counted along x).
    fill(lo, hi, colour, [v](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is included.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // One end is tested with >= and the other with <, so a corner level with p is not
            // counted for both of its edges.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    });
}

void register_picture(engine::Catalog& catalog, const std::string& path,
                      std::function<Raster()> draw) {
    // The loader runs after this call has returned, so it holds its own copies of path and draw.
    catalog.add_resource<engine::Sprite>(
        path, std::function<std::shared_ptr<const engine::Sprite>()>(
                  [path, draw] { return make_sprite(path, *draw().image()); }));
}

}  // namespace assets
