#pragma once
// What a contact notification tells each of the two objects about the other.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// Valid for the duration of the hook it is passed to.
struct Collision {
    /// The other object and its collider.
    GameObject& gameObject;
    Collider& collider;
    /// The other collider's rigid body, or null.
    Rigidbody* rigidbody = nullptr;
    /// The first contact point, on the other collider's surface (the last one known, for an end).
    glm::vec3 point{0.0f};
    /// Unit normal at the contact, pointing from the other collider toward this one.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// The other body's velocity minus this one's; a collider without a body counts as still.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
