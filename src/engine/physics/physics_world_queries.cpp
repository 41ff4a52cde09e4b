// Ray casts and sphere overlaps. Rays meet each shape exactly in its own frame: faster than Bullet's convex
// casts, and a ray that starts inside a collider passes out of it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/physics/physics_access_internal.h"
#include "engine/physics/physics_world_internal.h"

namespace engine {
namespace {

// A sphere overlap counts a collider this close to its surface as touching.
constexpr float kOverlapTolerance = 1e-4f;

// Solves |origin + t * direction|² = radius² for a sphere centred on the frame's origin. The
// direction must be unit length, which makes the leading coefficient 1 and t a distance. The
// smaller root is the entry point. From (0,0,-5) along +z with radius 1: c = 24, b = -5, the
// discriminant is 1, t = 4 and the normal is (0,0,-1). A miss returns -1 and leaves normal
// untouched.
float RaySphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
                glm::vec3& normal) {
    const float c = glm::dot(origin, origin) - radius * radius;
    // c is the squared distance from the centre minus the squared radius, so a start inside the
    // sphere or exactly on it counts as a miss.
    if (c <= 0.0f) return -1.0f;
    const float b = glm::dot(origin, direction);
    // The start is outside here, so a positive b means the ray points away from the centre and
    // both roots lie behind it.
    if (b > 0.0f) return -1.0f;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return -1.0f;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) return -1.0f;
    normal = glm::normalize(origin + direction * t);
    return t;
}

// Clips the ray against the three pairs of faces and keeps the latest entry and the earliest exit;
// the box is hit when the entry does not come after the exit. From (-3,0,0) along +x with half
// extents of 1, the x pair gives near = 2 and far = 4, so the distance is 2 and the normal
// (-1,0,0).
float RayBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& half, float maxDistance,
             glm::vec3& normal) {
    if (std::abs(origin.x) <= half.x && std::abs(origin.y) <= half.y && std::abs(origin.z) <= half.z)
        return -1.0f;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces stays between them for its whole length or not at
        // all. Handling it here also avoids dividing by zero.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return -1.0f;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float near = (-half[axis] - origin[axis]) * inverse;
        float far = (half[axis] - origin[axis]) * inverse;
        // Entering through the face that looks back at the ray.
        float sign = -1.0f;
        // Travelling in the negative direction meets the positive face first, so the two distances
        // swap and the normal points along +axis.
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        // The strict comparison lets the lower axis keep the normal when the ray enters exactly
        // through an edge or corner.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, far);
        if (enter > exit) return -1.0f;
    }
    // A negative entry means that the box lies behind the start. enterAxis is still -1 when the
    // direction is near zero on all three axes.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return -1.0f;
    normal = glm::vec3(0.0f);
    normal[enterAxis] = enterSign;
    return enter;
}

// Treats the capsule as an open cylinder along `axis` plus a sphere at each end of its core
// segment, and returns the nearest of their hits, or -1. halfLength is half of the core segment
// and leaves out the round ends.
float RayCapsule(const glm::vec3& origin, const glm::vec3& direction, int axis, float radius,
                 float halfLength, float maxDistance, glm::vec3& normal) {
    // Inside: closer to the core segment than the radius.
    glm::vec3 nearest(0.0f);
    nearest[axis] = std::clamp(origin[axis], -halfLength, halfLength);
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) return -1.0f;
    // The first hit on a union of shapes the ray starts outside of is the first hit on any of them.
    float best = -1.0f;
    // Dropping the component along the axis turns the cylinder into a circle. The shortened
    // direction is no longer unit length, hence the factor a in the quadratic, but t still
    // measures distance along the full ray.
    glm::vec3 radialOrigin = origin;
    radialOrigin[axis] = 0.0f;
    glm::vec3 radialDirection = direction;
    radialDirection[axis] = 0.0f;
    const float a = glm::dot(radialDirection, radialDirection);
    // A ray parallel to the axis cannot enter through the side, which leaves the two end spheres.
    if (a > 1e-12f) {
        const float b = glm::dot(radialOrigin, radialDirection);
        const float c = glm::dot(radialOrigin, radialOrigin) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = origin[axis] + direction[axis] * t;
            // The quadratic describes an endless cylinder, so hits past the core segment are
            // dropped and left to the caps. With axis y, radius 1 and halfLength 2, a ray from
            // (-4,0,0) along (0.8,0.6,0) gets t = 3.75 at height 2.25, which is rejected; the
            // upper cap then gives 3.8.
            if (t >= 0.0f && t <= maxDistance && std::abs(along) <= halfLength) {
                best = t;
                normal = glm::normalize(radialOrigin + radialDirection * t);
            }
        }
    }
    for (const float end : {-halfLength, halfLength}) {
        glm::vec3 cap(0.0f);
        cap[axis] = end;
        // Kept apart from normal, so that a cap hit farther away than the best one does not
        // overwrite the normal already found.
        glm::vec3 capNormal;
        const float t = RaySphere(origin - cap, direction, radius, maxDistance, capNormal);
        if (t >= 0.0f && (best < 0.0f || t < best)) {
            best = t;
            normal = capNormal;
        }
    }
    return best;
}

// Clips the ray against the hull's face planes, each holding an outward normal in xyz and its
// offset in w, so a point p is inside when dot(n, p) <= w for every plane. For n = (-1,0,0), w = 1
// and a ray from (-3,0,0) along +x: above = 2, approach = -1, and the ray crosses at t = 2.
float RayHull(const glm::vec3& origin, const glm::vec3& direction, const std::vector<glm::vec4>& planes,
              float maxDistance, glm::vec3& normal) {
    if (planes.empty()) return -1.0f;
    float enter = -std::numeric_limits<float>::infinity();
    // Starting at maxDistance makes a hull that begins beyond the range fail the enter > exit test
    // below.
    float exit = maxDistance;
    const glm::vec4* enterPlane = nullptr;
    bool inside = true;
    for (const glm::vec4& plane : planes) {
        const glm::vec3 n(plane);
        const float above = glm::dot(n, origin) - plane.w;
        const float approach = glm::dot(n, direction);
        // One plane with the start in front of it is enough to put the start outside the hull.
        if (above > 0.0f) inside = false;
        if (std::abs(approach) < 1e-12f) {
            if (above > 0.0f) return -1.0f;
            continue;
        }
        const float t = -above / approach;
        // Moving against the normal means entering that plane's half-space, moving with it means
        // leaving. The latest entry is where the ray meets the hull, and its plane supplies the
        // normal.
        if (approach < 0.0f) {
            if (t > enter) {
                enter = t;
                enterPlane = &plane;
            }
        } else {
            exit = std::min(exit, t);
        }
        if (enter > exit) return -1.0f;
    }
    if (inside || !enterPlane || enter < 0.0f || enter > maxDistance) return -1.0f;
    normal = glm::vec3(*enterPlane);
    return enter;
}

// Collects the colliders of every box the ray passes through and tests their shapes.
struct RayCollector : btBroadphaseRayCallback {
    glm::vec3 origin{0.0f};
    // Unit length, as CastRay sets it; the distances that the shape tests return depend on this.
    glm::vec3 direction{0.0f};
    float maxDistance = 0.0f;
    uint32_t mask = 0;
    bool hitTriggers = false;
    bool all = false;
    // Holds at most one hit, the best so far, unless `all` is set.
    std::vector<RaycastHit> hits;

    // Returns true for every proxy and leaves m_lambda_max alone, so a close hit does not end the
    // walk through the tree; Test does the narrowing instead.
    bool process(const btBroadphaseProxy* proxy) override {
        // The group belongs to the whole object, so this can only rule out all its colliders
        // together. Test checks each collider's own layer afterwards.
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The user index tells which type the user pointer holds, so each cast below must match
        // its case.
        switch (static_cast<SlotKind>(object->getUserIndex())) {
            case SlotKind::Collider:
                Test(*static_cast<const ColliderSlot*>(object->getUserPointer()),
                     object->getWorldTransform());
                break;
            case SlotKind::Body: {
                const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
                const btTransform& bodyPose = object->getWorldTransform();
                // A single collider's shape is the body's shape; several sit in the compound at their poses.
                if (body->colliders.size() == 1) {
                    Test(*body->colliders.front(), bodyPose);
                } else {
                    for (const ColliderSlot* slot : body->colliders)
                        Test(*slot, bodyPose * slot->built.localPose);
                }
                break;
            }
            case SlotKind::None:
                break;
        }
        return true;
    }

    // Carries the ray into the shape's frame, measures it there and turns the result back to world
    // space, then either appends the hit or keeps the better one.
    void Test(const ColliderSlot& slot, const btTransform& pose) {
        if (slot.isTrigger && !hitTriggers) return;
        if (!slot.built.shape) return;
        // The clamp keeps the shift within the known layers whatever number the object carries.
        if ((mask & (1u << std::clamp(slot.object->layer(), 0, kLayerCount - 1))) == 0) return;
        // When the nearest hit is wanted, the ray shrinks to the best distance so far. After a hit
        // at 4, a shape at 4.5 is rejected, while one at exactly 4 still gets through because the
        // shape tests reject only what is greater than the limit; the tie rule below relies on
        // that.
        const float limit = all || hits.empty() ? maxDistance : hits.front().distance;
        // This inverse holds for poses made of rotation and translation. Such a pose preserves
        // lengths, so a distance found in the local frame is also the world distance.
        const btTransform toLocal = pose.inverse();
        const glm::vec3 localOrigin = ToGlm(toLocal * ToBullet(origin));
        // A direction takes the rotation alone; applying the translation would bend it.
        const glm::vec3 localDirection = ToGlm(toLocal.getBasis() * ToBullet(direction));
        glm::vec3 localNormal(0.0f);
        const float distance = RayShapeDistance(*slot.built.shape, slot.built.planes, localOrigin,
                                                localDirection, limit, localNormal);
        if (distance < 0.0f) return;
        RaycastHit hit;
        hit.collider = slot.collider;
        hit.gameObject = slot.object;
        hit.rigidbody = slot.owner ? slot.owner->rigidbody : nullptr;
        hit.distance = distance;
        hit.point = origin + direction * distance;
        hit.normal = glm::normalize(ToGlm(pose.getBasis() * ToBullet(localNormal)));
        if (all || hits.empty()) {
            hits.push_back(hit);
        } else if (distance < hits.front().distance ||
                   (distance == hits.front().distance &&
                    slot.id < PhysicsAccess::Slot(*hits.front().collider)->id)) {
            // Equal distances go to the collider that entered first, so the answer does not depend on the
            // order the tree hands the boxes out in.
            hits.front() = hit;
        }
    }
};

// Gathers the colliders that contactTest reports against the probe. A collider may be added once
// per contact point, so `found` can hold repeats until OverlapSphere removes them.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    uint32_t mask = 0;
    bool hitTriggers = false;
    std::vector<ColliderSlot*> found;

    // Replaces Bullet's own group and mask test, so the layer mask alone decides which objects
    // reach the narrow phase.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Distance is negative when the shapes overlap and positive across a gap: 0.00005 still
        // counts as touching, 0.001 does not.
        if (point.getDistance() > kOverlapTolerance) return 0.0f;
        // The probe may come as either object of the pair. The child index has to be taken from
        // the same side as the other object, because it picks the collider within a compound.
        const bool firstIsProbe = wrap0->getCollisionObject() == probe;
        ColliderSlot* slot = PhysicsWorld::Impl::ColliderOf(
            firstIsProbe ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
            firstIsProbe ? index1 : index0);
        if (!slot || (slot->isTrigger && !hitTriggers)) return 0.0f;
        if ((mask & (1u << std::clamp(slot->object->layer(), 0, kLayerCount - 1))) == 0) return 0.0f;
        found.push_back(slot);
        return 0.0f;
    }
};

}  // namespace

// Picks the exact test for the shape's type; origin and direction must already be in the shape's
// frame. Types without a case, compounds among them, return -1, which is why RayCollector tests a
// body's colliders one by one. `planes` is read for convex hulls alone.
float RayShapeDistance(const btCollisionShape& shape, const std::vector<glm::vec4>& planes,
                       const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       glm::vec3& normal) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(origin, direction, static_cast<const btSphereShape&>(shape).getRadius(),
                             maxDistance, normal);
        // Bullet stores a box shrunk by its collision margin, so the margin is added back to get
        // the real faces.
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(origin, direction,
                          ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()),
                          maxDistance, normal);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return RayCapsule(origin, direction, capsule.getUpAxis(), capsule.getRadius(),
                              capsule.getHalfHeight(), maxDistance, normal);
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            return RayHull(origin, direction, planes, maxDistance, normal);
        default:
            return -1.0f;
    }
}

// Walks the broadphase tree with a RayCollector and returns its hits: at most one, the nearest, or
// with `all` every hit ordered by distance. Unusable input gives an empty list.
std::vector<RaycastHit> PhysicsWorld::Impl::CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                                    float maxDistance, LayerMask mask, bool hitTriggers,
                                                    bool all) {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which fails every comparison. The last test
    // rejects a direction of infinite length.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return {};
    RayCollector collector;
    collector.origin = origin;
    collector.direction = direction / length;
    collector.maxDistance = std::min(maxDistance, kUnlimitedDistance);
    collector.mask = mask.bits();
    collector.hitTriggers = hitTriggers;
    collector.all = all;
    const btVector3 unit = ToBullet(collector.direction);
    for (int axis = 0; axis < 3; ++axis) {
        // Bullet's box test reads these inverses and signs, the signs choosing which corner of a
        // box comes first on each axis. A component of zero gets a large finite value in place of
        // a division by zero.
        collector.m_rayDirectionInverse[axis] = unit[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[axis];
        collector.m_signs[axis] = collector.m_rayDirectionInverse[axis] < 0.0f;
    }
    collector.m_lambda_max = collector.maxDistance;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + unit * collector.maxDistance;
    bullet.broadphase->rayTest(from, to, collector);
    // The tree hands out boxes in no useful order, so the hits are sorted here; the slot id
    // settles equal distances and keeps the result repeatable.
    if (all) {
        std::sort(collector.hits.begin(), collector.hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
            if (x.distance != y.distance) return x.distance < y.distance;
            return PhysicsAccess::Slot(*x.collider)->id < PhysicsAccess::Slot(*y.collider)->id;
        });
    }
    // hits is a member of a local object, which the language does not move on return by itself;
    // without std::move the list would be copied.
    return std::move(collector.hits);
}

// Tests a temporary sphere against the world without adding it, then returns each touching
// collider once, in order of slot id.
std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const glm::vec3& center, float radius,
                                                         LayerMask mask, bool hitTriggers) {
    // A radius of zero or below becomes a tiny sphere, which makes the query a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.mask = mask.bits();
    collector.hitTriggers = hitTriggers;
    bullet.world.contactTest(&probe, collector);
    // Sorting by id gives a repeatable order and also puts repeats side by side, which std::unique
    // needs in order to drop them.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderSlot* x, const ColliderSlot* y) { return x->id < y->id; });
    collector.found.erase(std::unique(collector.found.begin(), collector.found.end()), collector.found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(collector.found.size());
    for (const ColliderSlot* slot : collector.found)
        colliders.push_back(slot->collider);
    return colliders;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) const {
    std::vector<RaycastHit> hits =
        impl_->CastRay(origin, direction, maxDistance, mask, triggers == TriggerQuery::Collide, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 TriggerQuery triggers) const {
    return impl_->CastRay(origin, direction, maxDistance, mask, triggers == TriggerQuery::Collide, true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   TriggerQuery triggers) const {
    return impl_->OverlapSphere(center, radius, mask, triggers == TriggerQuery::Collide);
}

// ---- hits ------------------------------------------------------------------------------------------------

Transform& RaycastHit::transform() const {
    // Needs a hit filled in by a cast; a default-constructed RaycastHit has a null gameObject. The
    // same goes for tag and CompareTag.
    return gameObject->transform();
}
const std::string& RaycastHit::tag() const {
    return gameObject->tag();
}
bool RaycastHit::CompareTag(std::string_view tag) const {
    return gameObject->CompareTag(tag);
}

}  // namespace engine
