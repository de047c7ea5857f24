/*
 * Builds view and projection matrices from a camera's fields and its object's pose, and uses them
 * to map points between screen pixels and world space. Matrices are recomputed on every call, so a
 * changed field or pose takes effect at once. Going to the screen and back needs the same screen
 * size both ways.
 */
#include "engine/core/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace {
float aspect_of(glm::ivec2 s) {
    return s.y > 0 ? static_cast<float>(s.x) / s.y : 1.0f;
}

glm::vec2 ndc_of(glm::vec2 p, glm::ivec2 s) {
    return {2.0f * p.x / static_cast<float>(s.x) - 1.0f,
            2.0f * p.y / static_cast<float>(s.y) - 1.0f};
}
}  // namespace

glm::mat4 Camera::view() const {
    // Without scale: a scaled camera object must not distort the view.
    const Transform& t = transform();
    glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projection(float aspect) const {
    if (orthographic) {
        // Size 5 at aspect 1.6 shows 10 units by 16.
        float h = orthographic_size, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, near_clip, far_clip);
    }
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

Ray Camera::screen_point_to_ray(glm::vec2 point, glm::ivec2 screen) const {
    glm::mat4 inv = glm::inverse(projection(aspect_of(screen)) * view());
    glm::vec2 n = ndc_of(point, screen);
    // Depths -1 and 1 are the near and far planes, matching the NO projections above.
    glm::vec4 a = inv * glm::vec4(n, -1, 1), b = inv * glm::vec4(n, 1, 1);
    glm::vec3 near_p = glm::vec3(a) / a.w, far_p = glm::vec3(b) / b.w;
    return {near_p, glm::normalize(far_p - near_p)};
}

glm::vec3 Camera::world_to_screen_point(glm::vec3 world, glm::ivec2 screen) const {
    glm::vec4 clip = projection(aspect_of(screen)) * view() * glm::vec4(world, 1);
    glm::vec3 n = glm::vec3(clip) / clip.w;
    // Taken in view space because n.z is not linear in distance under perspective.
    float z = (view() * glm::vec4(world, 1)).z;
    return {(n.x + 1) * 0.5f * screen.x, (n.y + 1) * 0.5f * screen.y, z};
}

glm::vec3 Camera::screen_to_world_point(glm::vec3 point, glm::ivec2 screen) const {
    Ray r = screen_point_to_ray({point.x, point.y}, screen);
    glm::vec3 fwd = transform().forward();
    glm::vec3 cam = transform().position();
    // The point on the ray whose distance along the view direction is z.
    float along = glm::dot(r.origin - cam, fwd);
    float per_unit = glm::dot(r.direction, fwd);
    // The ray starts on the near plane, so that distance is already covered: near 0.3, z 10 and
    // per_unit 0.8 give t = 9.7 / 0.8 = 12.125.
    float t = per_unit != 0 ? (point.z - along) / per_unit : 0;
    return r.origin + r.direction * t;
}

Camera* Camera::main(const Scene& scene) {
    for (Camera* c : scene.registry<Camera>().items())
        if (c && Scene::in_play(*c) && c->object().tag() == "MainCamera") return c;
    return nullptr;
}

}  // namespace engine
