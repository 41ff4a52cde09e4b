#pragma once
// The base of every collider: a shape on an object that other colliders touch, ray casts hit and sphere
// overlaps find.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/object.h"

namespace engine {

class Registry;
class Rigidbody;
struct ColliderSlot;

/// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};                            ///< box edge lengths
    float radius = 0.5f;                             ///< sphere and capsule
    float height = 2.0f;                             ///< capsule, end to end
    int direction = 1;                               ///< capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<glm::vec3>* points = nullptr;  ///< convex mesh vertices
};

/// A collider with a Rigidbody on its own object gives that body its shape; any other collider stands alone
/// and follows its object wherever behaviours move it (a static one simply never moves), including colliders
/// on the children of a rigid body's object, which never meet that body. A trigger has no response: it
/// reports overlaps instead of contacts. A collider picks its body when it enters the world.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes or stops anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's local space.
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    /// The nearest enabled Rigidbody on this object or above it; null for a collider without one.
    Rigidbody* attachedRigidbody() const;
    /// In the physics world: enabled on an active object, with a shape that could be built.
    bool isInWorld() const;

    /// The shape this collider describes; the physics world builds it when the collider enters.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Rebuilds the collider in the world after a subclass changed its shape.
    void ShapeChanged();

  private:
    friend void RegisterPhysicsClasses(Registry& registry);
    friend struct PhysicsAccess;

    ColliderSlot* slot_ = nullptr;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    /// Colliders this one never touches (handles, so a destroyed partner simply stops matching).
    std::vector<Handle> ignored_;
};

}  // namespace engine
