#pragma once
// The answer of a ray cast.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// The pointers stay valid until the end of the frame (destroying is deferred to then).
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    /// The collider's rigid body, or null.
    Rigidbody* rigidbody = nullptr;
    /// Where the ray met the surface, world space.
    glm::vec3 point{0.0f};
    /// Unit surface normal there, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    /// Metres from the ray's origin.
    float distance = 0.0f;

    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
};

}  // namespace engine
