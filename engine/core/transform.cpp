/*
 * Stores a position, rotation and scale relative to the parent and derives the world values on
 * each call by walking up the owner's chain of parents. World setters convert into the parent's
 * space and then go through the local setters, so a moved parent carries its children without any
 * update to them.
 */
#include "engine/core/transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.hpp"

namespace engine {

namespace {
float wrap_degrees(float d) {
    // fmod keeps the sign of d: -90 stays -90 and then becomes 270, while 725 becomes 5.
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    // fmod of a value just below zero can round to 360 itself.
    return w >= 360.0f ? 0.0f : w;
}
}  // namespace

glm::quat euler_to_quat(glm::vec3 e) {
    glm::vec3 r = glm::radians(e);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied right to left: z first, then x, then y. quat_to_euler relies on this order.
    return qy * qx * qz;
}

glm::vec3 quat_to_euler(glm::quat q) {
    // For R = Ry * Rx * Rz: R12 = -sin x, R02/R22 give y, R10/R11 give z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element just past 1, where asin would give NaN.
    float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Gimbal lock: x is ±90 degrees, so only y + z (or y - z) is known; put it all in y.
        y = std::atan2(-R(2, 0), R(0, 0));
        // Angles of (90, 30, 10) come back as about (90, 20, 0), which is the same rotation.
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrap_degrees(d.x), wrap_degrees(d.y), wrap_degrees(d.z)};
}

const Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), pos_) * glm::mat4_cast(rot_);
    return glm::scale(m, scale_);
}

glm::mat4 Transform::local_to_world() const {
    const Transform* p = parent();
    return p ? p->local_to_world() * local_matrix() : local_matrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(p->local_to_world() * glm::vec4(pos_, 1)) : pos_;
}

void Transform::set_position(glm::vec3 world) {
    const Transform* p = parent();
    set_local_position(p ? glm::vec3(p->world_to_local() * glm::vec4(world, 1)) : world);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * rot_ : rot_;
}

void Transform::set_rotation(glm::quat world) {
    const Transform* p = parent();
    // World is parent times local, so a parent at 90 degrees about y and a target of 120 leave 30.
    set_local_rotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    // Multiplied per axis with the rotations ignored, so it is exact when the axes line up or the
    // scales are uniform.
    return p ? p->lossy_scale() * scale_ : scale_;
}

void Transform::translate(glm::vec3 d, Space space) {
    // The offset is turned but not scaled, so its length stays in world units.
    if (space == Space::Self) d = rotation() * d;
    set_position(position() + d);
}

void Transform::rotate(glm::vec3 euler, Space space) {
    glm::quat q = euler_to_quat(euler);
    if (space == Space::Self)
        set_local_rotation(rot_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::rotate_around(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::look_at(glm::vec3 target, glm::vec3 world_up) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(world_up, f);
    // Looking along world_up leaves no right vector. With both at (0, 1, 0), this gives r = (-1,
    // 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // The columns are where the local axes end up, so local +z points at the target.
    set_rotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::transform_point(glm::vec3 p) const {
    return glm::vec3(local_to_world() * glm::vec4(p, 1));
}

glm::vec3 Transform::inverse_transform_point(glm::vec3 p) const {
    return glm::vec3(world_to_local() * glm::vec4(p, 1));
}

}  // namespace engine
