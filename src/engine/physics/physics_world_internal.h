#pragma once
// Bullet behind the physics components: what the world keeps per collider and per rigid body. Only the
// physics module, its tests and its benchmarks include this header.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/pair_table_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;
struct BodySlot;

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// What Bullet's user index says a collision object stands for.
enum class SlotKind : int { None = 0, Collider = 1, Body = 2 };

/// What the pair filter needs to know of a Bullet object, kept in the object itself so that judging a pair
/// reads no other memory: user index 2 is its GameObject's handle index, user index 3 twice the handle index
/// of the object of its rigid body (0 for none) plus 1 when a collider of it ignores some other collider.
inline void SetFilterIdentity(btCollisionObject& object, uint32_t objectIndex, uint32_t ownerIndex,
                              bool ignores) {
    object.setUserIndex2(static_cast<int>(objectIndex));
    object.setUserIndex3(static_cast<int>(ownerIndex * 2u + (ignores ? 1u : 0u)));
}

/// A collider's shape built for Bullet: sized by the object's scale, centred on its own frame.
struct BuiltShape {
    /// Shared between colliders of the same kind and size, which keeps the step's working set small.
    std::shared_ptr<btCollisionShape> shape;
    /// The shape's frame relative to the object's position and rotation (scale already applied).
    btTransform localPose = btTransform::getIdentity();
    /// Outward face planes (normal, distance) of a convex hull in the shape's frame, for ray tests.
    std::vector<glm::vec4> planes;
    /// Radius of a sphere that fits inside the shape around its centre; sizes the swept sphere of
    /// continuous collision.
    float innerRadius = 0.0f;
};

/// One enabled collider in the world.
struct ColliderSlot {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    /// Increasing in order of entry; orders pairs and notifications deterministically.
    uint32_t id = 0;
    /// The rigid body this collider gives its shape to, or null when it stands alone.
    BodySlot* body = nullptr;
    /// The nearest enabled rigid body on this object or above it (equal to `body` when attached).
    BodySlot* owner = nullptr;
    BuiltShape built;
    /// The collision object of a collider that stands alone (static or following its transform); kept in
    /// the slot itself so the step touches one block of memory per collider.
    std::optional<btCollisionObject> standalone;
    /// The lossy scale the shape was built for.
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool isTrigger = false;
    /// Pairs in the touching list that involve this collider.
    int pairCount = 0;
    /// Its entry in the follower list while it stands alone, and in the list of all colliders.
    size_t followerIndex = 0;
    size_t index = 0;
};

/// A collider that stands alone, as the step visits it: a small dense record, so the walk over thousands of
/// them reads little more than the transforms it checks.
struct Follower {
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    ColliderSlot* slot = nullptr;
    uint64_t syncedVersion = 0;
    /// The squared lossy scale the shape was built for, to notice a change of scale.
    glm::vec3 builtScaleSquared{1.0f};
    int layer = 0;
    /// Stays awake for its first step, so that overlaps it starts in are found even when nothing moves.
    bool fresh = true;
};

/// One enabled rigid body in the world.
struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> body;
    /// Holds several colliders, or none; a single collider's shape is used directly.
    std::unique_ptr<btCompoundShape> compound;
    /// Non-trigger colliders on the body's own object, in the order of the compound's children.
    std::vector<ColliderSlot*> colliders;
    /// The body's frame relative to the object's position and rotation.
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    /// Colliders whose owner is this body (attached ones and those of its trigger and child colliders).
    std::vector<ColliderSlot*> family;
    uint64_t syncedVersion = 0;
    int layer = 0;
    size_t index = 0;
    /// The step length the damping was computed for.
    float dampedStep = 0.0f;
};

/// Bullet's world with one change: the engine may take over refreshing the boxes of the objects it moved,
/// instead of Bullet visiting every awake object again.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    /// Refreshes the boxes at the start of collision detection; Bullet's own pass when not set.
    std::function<void()> refreshAabbs;
    void updateAabbs() override;
    /// Every rigid body enters as dynamic or kinematic, and enters again when that changes: then only the
    /// world's non-static bodies are visited to keep a kinematic body's last pose, not every collision
    /// object.
    bool rigidBodiesNeverStatic = false;
    void saveKinematicState(btScalar timeStep) override;
    /// Every collision object that is not a rigid body is static or kinematic for as long as it is in the
    /// world: then only the rigid bodies are numbered into simulation islands, not every collision object
    /// twice per step. Needs `rigidBodiesNeverStatic`.
    bool collidersNeverDynamic = false;
    void calculateSimulationIslands() override;
    /// The contacts Bullet predicted in the last step between each fast body (object 0) and the first thing
    /// its sweep met (object 1); a point's position on object 1 is the body's centre as it arrives, and an
    /// impulse on it means the solver stopped the body there. Valid until the next step.
    int SweptHitCount() const { return m_predictiveManifolds.size(); }
    const btPersistentManifold* SweptHit(int index) const { return m_predictiveManifolds[index]; }

  private:
    /// The rigid bodies in the order of the world's object array, as Bullet's own island passes meet them.
    std::vector<btRigidBody*> islandBodies_;
};

/// Bullet's dispatcher with one change: the engine may have it ask for each pair's objects some pairs ahead
/// of the narrowphase, as the pairs of thousands of movers lie all over memory.
class EngineCollisionDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    /// The pairs are visited in the cache's order, as Bullet's hashed pair cache visits them; set only where
    /// the broadphase keeps such a cache.
    bool prefetchPairs = false;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

  private:
    btManifoldArray aheadManifolds_;
};

/// How a Bullet world finds the pairs of objects that may touch.
enum class BroadphaseKind {
    /// The engine's loose grid (grid_broadphase_internal.h).
    Grid,
    /// Bullet's own dynamic AABB tree, predicting motion.
    BulletTree,
};

/// A Bullet dynamics world with the engine's settings: no substeps, boxes refreshed only for objects that
/// are awake. The benchmarks build one bare, with Bullet's tree, to measure Bullet alone.
struct BulletWorld {
    explicit BulletWorld(BroadphaseKind kind = BroadphaseKind::Grid);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDefaultCollisionConfiguration configuration;
    EngineCollisionDispatcher dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btSequentialImpulseConstraintSolver solver;
    EngineDynamicsWorld world;
};

/// Primitive shapes by kind and size, shared while any collider uses them.
class ShapeCache {
  public:
    template <class Make>
    std::shared_ptr<btCollisionShape> Get(int kind, const glm::vec3& size, Make make) {
        const auto key = std::make_tuple(kind, size.x, size.y, size.z);
        if (auto found = entries_[key].lock()) return found;
        std::shared_ptr<btCollisionShape> made = make();
        entries_[key] = made;
        // Forget sizes nobody uses any more once the table has grown.
        if (entries_.size() > 2 * lastPrunedSize_ + 64) {
            std::erase_if(entries_, [](const auto& entry) { return entry.second.expired(); });
            lastPrunedSize_ = entries_.size();
        }
        return made;
    }

  private:
    std::map<std::tuple<int, float, float, float>, std::weak_ptr<btCollisionShape>> entries_;
    size_t lastPrunedSize_ = 0;
};

/// Bullet's per-body settings that the engine applies to every dynamic body: sleeping thresholds and
/// continuous collision sized by the body's inner radius.
void ConfigureDynamicBody(btRigidBody& body, float innerRadius);

/// Builds the Bullet shape of a collider for an object of the given lossy scale; null shape when the
/// description cannot make one (a mesh with fewer than four distinct points).
BuiltShape BuildShape(const ColliderShape& description, const glm::vec3& center, const glm::vec3& scale,
                      ShapeCache& cache);

/// A ray against one collider shape in the shape's frame: the distance along the unit direction to the
/// first surface point in [0, maxDistance], or a negative value. A ray that starts inside the shape misses.
float RayShapeDistance(const btCollisionShape& shape, const std::vector<glm::vec4>& planes,
                       const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       glm::vec3& normal);

/// A begin or end waiting for delivery. References are handles, so a hook that destroys objects while
/// notifications are delivered cannot leave a dangling one.
struct Notice {
    bool begin = false;
    bool trigger = false;
    uint64_t key = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    glm::vec3 pointOnA{0.0f};
    glm::vec3 pointOnB{0.0f};
    glm::vec3 normalBA{0.0f, 1.0f, 0.0f};
};

class PhysicsWorld::Impl {
  public:
    Impl();
    ~Impl();

    // Membership (physics_world.cpp).
    void AddCollider(Collider& collider);
    /// Takes a collider out; its pairs end, and with `deliverEnds` the ends of reported pairs are heard.
    void RemoveCollider(Collider& collider, bool deliverEnds);
    /// Rebuilds a collider after its shape, centre or trigger flag changed.
    void RefreshCollider(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    /// Puts a body back into the world after a change Bullet cannot take in place (kinematic or not).
    void RefreshBody(Rigidbody& rigidbody);
    /// Applies mass, drag, gravity, kinematic flag and constraints to the Bullet body.
    void ApplyBodySettings(BodySlot& slot);
    void SetLayerCollision(int a, int b, bool collide);

    // The step (physics_world.cpp).
    void SyncTransforms();
    void Simulate(float seconds);
    /// Takes from each body that Bullet's sweep stopped at a surface the speed it still had toward it.
    void SettleSweptHits();
    void WriteBack();
    void RefreshBodyAabbs();

    // Contacts and notifications (physics_world_contacts.cpp).
    void CollectTouches();
    void Dispatch();
    bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
    /// Ends every pair of a collider that leaves, delivering the ends of reported pairs at once.
    void EndPairsOf(ColliderSlot& slot, std::vector<Notice>& ends);
    void Deliver(const Notice& notice);
    /// Drops the Bullet pair of two colliders' objects, so the filter judges it again.
    void ForgetBulletPair(ColliderSlot& a, ColliderSlot& b);
    /// The ignore lists of a collider changed: the filter's flag on its Bullet object follows.
    void IgnoresChanged(Collider& collider);

    // Queries (physics_world_queries.cpp; shapes in physics_shapes.cpp).
    std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    LayerMask mask, bool hitTriggers, bool all);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                         bool hitTriggers);

    /// The collider that a Bullet object (and compound child index) stands for, or null.
    static ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex);
    /// The world pose of a collider's shape.
    static btTransform ShapePose(const ColliderSlot& slot);

    static btCollisionObject* BulletObjectOf(ColliderSlot& slot);

    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    BulletWorld bullet;
    PairFilter filter;
    ShapeCache shapes;
    std::vector<std::unique_ptr<ColliderSlot>> colliderSlots;
    std::vector<std::unique_ptr<BodySlot>> bodySlots;
    std::vector<Follower> followers;
    uint32_t nextId = 1;
    uint32_t layerMasks[kLayerCount];
    float lastStep = 0.0f;
    std::function<std::vector<glm::vec3>(const GameObject&)> meshPoints;

    PairTable pairs;
    uint32_t stamp = 0;
    std::vector<Notice> pending;

  private:
    void PlaceStandalone(ColliderSlot& slot);
    void UnplaceStandalone(ColliderSlot& slot);
    /// Rebuilds the body's shape from its colliders and puts it back into the world.
    void RebuildBody(BodySlot& slot);
    void AttachToBody(ColliderSlot& slot, BodySlot& body);
    BodySlot* NearestBody(const GameObject& object) const;
    void BuildColliderShape(ColliderSlot& slot);
    /// Re-enters a collider after its body, layer or shape changed; its pairs carry on.
    void Rehome(ColliderSlot& slot);
    void SetOwner(ColliderSlot& slot, BodySlot* owner);
    void RefreshIdentity(ColliderSlot& slot);
    void RefreshIdentity(BodySlot& slot);
};

}  // namespace engine
