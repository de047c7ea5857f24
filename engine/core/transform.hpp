#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

/// Whether a move or turn is measured in the object's own axes or in the world's.
enum class Space { Self, World };

/// Euler angles in degrees, applied z first, then x, then y, to a rotation.
glm::quat euler_to_quat(glm::vec3 degrees);
/// The Euler angles (z, then x, then y) of a rotation, each in [0, 360).
glm::vec3 quat_to_euler(glm::quat q);

/// Position, rotation and scale of a scene object relative to its parent. Left-handed, y up:
/// +x right, +y up, +z forward.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(Object& owner, const Transform& other)
        : owner_(&owner), pos_(other.pos_), rot_(other.rot_), scale_(other.scale_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    glm::vec3 local_position() const { return pos_; }
    void set_local_position(glm::vec3 p) { pos_ = p, ++version_; }
    glm::quat local_rotation() const { return rot_; }
    void set_local_rotation(glm::quat r) { rot_ = glm::normalize(r), ++version_; }
    glm::vec3 local_scale() const { return scale_; }
    void set_local_scale(glm::vec3 s) { scale_ = s, ++version_; }
    glm::vec3 local_euler_angles() const { return quat_to_euler(rot_); }
    void set_local_euler_angles(glm::vec3 e) { set_local_rotation(euler_to_quat(e)); }

    glm::vec3 position() const;
    void set_position(glm::vec3 p);
    glm::quat rotation() const;
    void set_rotation(glm::quat r);
    glm::vec3 euler_angles() const { return quat_to_euler(rotation()); }
    void set_euler_angles(glm::vec3 e) { set_rotation(euler_to_quat(e)); }
    /// The world scale, ignoring any skew from rotated parents.
    glm::vec3 lossy_scale() const;

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const { return glm::inverse(local_to_world()); }

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    void translate(glm::vec3 d, Space space = Space::Self);
    void rotate(glm::vec3 euler_degrees, Space space = Space::Self);
    void rotate_around(glm::vec3 point, glm::vec3 axis, float degrees);
    void look_at(glm::vec3 target, glm::vec3 world_up = {0, 1, 0});

    glm::vec3 transform_point(glm::vec3 p) const;
    glm::vec3 inverse_transform_point(glm::vec3 p) const;
    glm::vec3 transform_direction(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverse_transform_direction(glm::vec3 d) const {
        return glm::inverse(rotation()) * d;
    }

    /// Grows on every write to this transform; systems that mirror it (physics) compare it.
    std::uint64_t version() const { return version_; }

  private:
    const Transform* parent() const;

    Object* owner_;
    glm::vec3 pos_{0};
    glm::quat rot_{1, 0, 0, 0};
    glm::vec3 scale_{1};
    std::uint64_t version_ = 0;
};

}  // namespace engine
