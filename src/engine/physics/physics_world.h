#pragma once
// The physics of one runtime: the rigid bodies and colliders of its objects, stepped once per fixed step,
// their contact and trigger notifications, and the queries behaviours make (ray casts, sphere overlaps).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class GameObject;

/// Whether a query reports trigger colliders.
enum class TriggerQuery { Ignore, Collide };

/// A ray length for rays without a limit, in metres.
inline constexpr float kUnlimitedDistance = 1.0e6f;

// Notifications. After each step the world compares the pairs of colliders that touch (or overlap, when one
// is a trigger) with those of the step before and reports each change once per pair, to the enabled
// behaviours of both objects: OnCollisionEnter/Exit between two solid colliders, OnTriggerEnter/Exit when one
// of them is a trigger. Colliders without a rigid body meet each other too (units moved by behaviours touch
// and overlap). Triggers never see triggers, and colliders of one object (or of one rigid body) never meet.
//
// Leaving. When a collider leaves the world (it is disabled, its object is deactivated, or either is
// destroyed: at the end of the frame, at a scene unload or at shutdown), each pair it is part of ends at
// once. The end is delivered right there, while both colliders still exist, to the behaviours that are still
// enabled on active objects: the other side hears it, and the leaving side too when nothing but its collider
// was switched off. A pair whose begin has not been delivered yet (it began in the step whose notifications
// are being delivered) ends silently, neither begin nor end heard. Ignoring a pair or changing a layer ends
// the pair at the next step, like moving apart.
//
// Positions. Colliders without a rigid body follow their objects at the start of every step (one whose
// object did not move costs almost nothing); rigid bodies write their pose back after it. Queries see the
// world as the last step (or SyncTransforms) left it.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Metres per second², default (0, -9.81, 0).
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    /// One step: colliders follow their objects, Bullet advances `seconds`, bodies write their poses back,
    /// and the changes of touching pairs are queued for DispatchNotifications.
    void Step(float seconds);
    /// Delivers the begins and ends found by the last Step.
    void DispatchNotifications();
    /// Moves colliders and kinematic bodies to where their objects are now, without stepping.
    void SyncTransforms();

    /// The first collider the ray meets within maxDistance; the direction need not be unit length. A ray
    /// that starts inside a collider does not hit that collider.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimitedDistance,
                                      LayerMask mask = kDefaultRaycastLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore) const;
    /// Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimitedDistance,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       TriggerQuery triggers = TriggerQuery::Ignore) const;
    /// Every collider that has a part within `radius` of `center` (touching the sphere counts), in the
    /// order they entered the world.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = LayerMask::Everything(),
                                         TriggerQuery triggers = TriggerQuery::Ignore) const;

    /// Two colliders that never touch each other (a projectile and its owner). The choice stays with the
    /// colliders through disabling and enabling. Colliders that shape one rigid body with others share its
    /// pairs: ignoring one of them ignores the body's pair with the other.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    /// Layers that never touch; every pair of layers touches at first. Queries are not affected.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    /// Where mesh colliders without points of their own get their object's mesh vertices (object space).
    void SetMeshSource(std::function<std::vector<glm::vec3>(const GameObject&)> source);

    class Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
