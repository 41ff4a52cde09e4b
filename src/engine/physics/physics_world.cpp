// The physics world: membership of colliders and bodies, following transforms, the step and write-back.
// Contacts live in physics_world_contacts.cpp, queries in physics_world_queries.cpp.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/physics/grid_broadphase_internal.h"
#include "engine/physics/physics_access_internal.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly sliding debris to sleep in mid-slide.
constexpr float kLinearSleepSpeed = 0.3f;
constexpr float kAngularSleepSpeed = 0.3f;
constexpr float kDefaultStep = 0.02f;

btTransform ObjectPose(const Transform& transform) {
    return btTransform(ToBullet(transform.rotation()), ToBullet(transform.position()));
}

// Drag removes speed as v / (1 + drag * dt) per step; Bullet damps as v * (1 - damping)^dt.
float BulletDamping(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    const float keptPerStep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(keptPerStep, 1.0f / step), 0.0f, 1.0f);
}

glm::vec3 SquaredScale(const Transform& transform) {
    const glm::mat4& m = transform.localToWorld();
    return {glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
            glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))};
}

bool ScaleChanged(const Transform& transform, const glm::vec3& built) {
    const glm::vec3 now = SquaredScale(transform);
    const glm::vec3 difference = glm::abs(now - built);
    return difference.x > 1e-5f * (built.x + 1e-6f) || difference.y > 1e-5f * (built.y + 1e-6f) ||
           difference.z > 1e-5f * (built.z + 1e-6f);
}

}  // namespace

// ---- Bullet world ----------------------------------------------------------------------------------------

namespace {

std::unique_ptr<btBroadphaseInterface> MakeBroadphase(BroadphaseKind kind) {
    if (kind == BroadphaseKind::Grid) return std::make_unique<GridBroadphase>();
    auto tree = std::make_unique<btDbvtBroadphase>();
    // A moving object's box reaches ahead of it by its own half size, so the tree is rebuilt around it only
    // every few steps rather than at every step.
    tree->setVelocityPrediction(1.0f);
    return tree;
}

// Bullet makes 4096 contact manifolds and 4096 pair algorithms up front and writes every one (4.4 MB). The
// busiest mission holds under a hundred of each at once; past the pools Bullet allocates one at a time.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

BulletWorld::BulletWorld(BroadphaseKind kind)
    : configuration(PoolSizes()),
      dispatcher(&configuration),
      broadphase(MakeBroadphase(kind)),
      world(&dispatcher, broadphase.get(), &solver, &configuration) {
    // Objects that sleep or stand still keep their boxes; the world refreshes those that move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

BulletWorld::~BulletWorld() = default;

void EngineDynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (!rigidBodiesNeverStatic) {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isKinematicObject() && body.getActivationState() != ISLAND_SLEEPING)
            body.saveKinematicState(timeStep);
    }
}

void EngineDynamicsWorld::calculateSimulationIslands() {
    if (!rigidBodiesNeverStatic || !collidersNeverDynamic) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // Bullet's passes number the dynamic objects in the order of the object array and mark the others as out
    // of every island. Colliders are out of every island from the start and stay so; the bodies are numbered
    // in the same order, so islands, and the solver's order within them, come out as Bullet's own would.
    islandBodies_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        islandBodies_.push_back(m_nonStaticRigidBodies[i]);
    std::sort(islandBodies_.begin(), islandBodies_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    int dynamicCount = 0;
    for (btRigidBody* body : islandBodies_) {
        if (!body->isStaticOrKinematicObject()) body->setIslandTag(dynamicCount++);
        body->setCompanionId(-1);
        body->setHitFraction(1.0f);
    }
    islands.initUnionFind(dynamicCount);
    islands.findUnions(getDispatcher(), this);
    btUnionFind& unions = islands.getUnionFind();
    // Bodies joined by a swept contact or a joint share an island.
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (a && b && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject())
            unions.unite(a->getIslandTag(), b->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint& joint = *m_constraints[i];
        const btRigidBody& a = joint.getRigidBodyA();
        const btRigidBody& b = joint.getRigidBodyB();
        if (joint.isEnabled() && !a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject())
            unions.unite(a.getIslandTag(), b.getIslandTag());
    }
    int index = 0;
    for (btRigidBody* body : islandBodies_) {
        if (body->isStaticOrKinematicObject()) {
            body->setIslandTag(-1);
            body->setCompanionId(-2);
            continue;
        }
        body->setIslandTag(unions.find(index));
        // The island builder finds each numbered body again by its place in the object array.
        unions.getElement(index).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
        ++index;
    }
}

void EngineCollisionDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                          const btDispatcherInfo& info,
                                                          btDispatcher* dispatcher) {
    if (!prefetchPairs || info.m_deterministicOverlappingPairs) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        return;
    }
    // Bullet's own walk: every pair in the cache's order, none dropped (the near callback never asks to).
    btBroadphasePair* pairs = pairCache->getOverlappingPairArrayPtr();
    const int count = pairCache->getNumOverlappingPairs();
    const btNearCallback nearCallback = getNearCallback();
    for (int i = 0; i < count; ++i) {
        // A pair's proxies and algorithm first, then, once they are here, the two objects.
        constexpr int kProxiesAhead = 12;
        constexpr int kObjectsAhead = 6;
        constexpr int kManifoldAhead = 3;
        if (i + kProxiesAhead < count) {
            __builtin_prefetch(pairs[i + kProxiesAhead].m_pProxy0);
            __builtin_prefetch(pairs[i + kProxiesAhead].m_pProxy1);
            __builtin_prefetch(pairs[i + kProxiesAhead].m_algorithm);
        }
        if (i + kObjectsAhead < count) {
            const btBroadphasePair& ahead = pairs[i + kObjectsAhead];
            for (const btBroadphaseProxy* proxy : {ahead.m_pProxy0, ahead.m_pProxy1}) {
                const auto* object = static_cast<const char*>(proxy->m_clientObject);
                for (size_t line = 0; line < sizeof(btCollisionObject); line += 64)
                    __builtin_prefetch(object + line);
            }
        }
        // Then the contact manifold the pair's algorithm keeps: its first points and, at its far end, the
        // bodies and the count of points.
        if (i + kManifoldAhead < count && pairs[i + kManifoldAhead].m_algorithm) {
            aheadManifolds_.resizeNoInitialize(0);
            pairs[i + kManifoldAhead].m_algorithm->getAllContactManifolds(aheadManifolds_);
            for (int m = 0; m < aheadManifolds_.size(); ++m) {
                const auto* manifold = reinterpret_cast<const char*>(aheadManifolds_[m]);
                for (size_t line = 0; line < sizeof(btManifoldPoint); line += 64)
                    __builtin_prefetch(manifold + line, 1);
                __builtin_prefetch(manifold + sizeof(btPersistentManifold) - 64, 1);
            }
        }
        nearCallback(pairs[i], *this, info);
    }
}

void EngineDynamicsWorld::updateAabbs() {
    if (refreshAabbs) {
        refreshAabbs();
    } else {
        btDiscreteDynamicsWorld::updateAabbs();
    }
}

void ConfigureDynamicBody(btRigidBody& body, float innerRadius) {
    body.setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
    // A body that moves farther than its own inner radius in one step is swept, so it cannot pass through
    // a thin wall or a soldier between two steps. The swept sphere is that whole inner sphere: a smaller one
    // lets a shot that only grazes a soldier with its rim fly on untouched.
    if (innerRadius > 0.0f) {
        body.setCcdMotionThreshold(innerRadius);
        body.setCcdSweptSphereRadius(innerRadius);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
}

// ---- PhysicsWorld ----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->bullet.world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->bullet.world.setGravity(ToBullet(gravity));
    for (const auto& slot : impl_->bodySlots)
        impl_->ApplyBodySettings(*slot);
}

void PhysicsWorld::Step(float seconds) {
    impl_->SyncTransforms();
    impl_->Simulate(seconds);
    impl_->WriteBack();
    impl_->CollectTouches();
}

void PhysicsWorld::DispatchNotifications() {
    impl_->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    impl_->SetLayerCollision(layerA, layerB, !ignore);
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (impl_->layerMasks[layerA] & (1u << layerB)) == 0;
}

void PhysicsWorld::SetMeshSource(std::function<std::vector<glm::vec3>(const GameObject&)> source) {
    impl_->meshPoints = std::move(source);
}

// ---- membership ------------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    filter.impl = this;
    // Colliders refresh their boxes when they move (SyncTransforms); only bodies are left for the step.
    bullet.world.refreshAabbs = [this] { RefreshBodyAabbs(); };
    bullet.world.rigidBodiesNeverStatic = true;
    // Colliders that stand alone are always kinematic objects (PlaceStandalone).
    bullet.world.collidersNeverDynamic = true;
    bullet.dispatcher.prefetchPairs = true;
    bullet.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    std::fill(std::begin(layerMasks), std::end(layerMasks), 0xffffffffu);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet must let go of every object before the slots that own them are freed.
    for (const auto& slot : colliderSlots) {
        if (slot->standalone) bullet.world.removeCollisionObject(&*slot->standalone);
        PhysicsAccess::Slot(*slot->collider) = nullptr;
    }
    for (const auto& slot : bodySlots) {
        bullet.world.removeRigidBody(slot->body.get());
        PhysicsAccess::Slot(*slot->rigidbody) = nullptr;
    }
}

BodySlot* PhysicsWorld::Impl::NearestBody(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) {
                if (BodySlot* slot = PhysicsAccess::Slot(*rigidbody)) return slot;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::BuildColliderShape(ColliderSlot& slot) {
    ColliderShape description = slot.collider->shape();
    std::vector<glm::vec3> meshVertices;
    if (description.kind == ColliderShape::Kind::ConvexMesh &&
        (!description.points || description.points->empty()) && meshPoints) {
        meshVertices = meshPoints(*slot.object);
        description.points = &meshVertices;
    }
    slot.scale = slot.transform->lossyScale();
    slot.built = BuildShape(description, slot.collider->center(), slot.scale, shapes);
    if (!slot.built.shape) {
        spdlog::debug("{}: the collider has no usable shape yet and stays out of the physics world",
                      slot.object->path());
    }
}

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    if (PhysicsAccess::Slot(collider)) return;
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.collider = &collider;
    slot.object = &collider.gameObject();
    slot.transform = &collider.transform();
    slot.id = nextId++;
    slot.isTrigger = collider.isTrigger();
    slot.layer = std::clamp(slot.object->layer(), 0, kLayerCount - 1);
    PhysicsAccess::Slot(collider) = &slot;
    slot.index = colliderSlots.size();
    colliderSlots.push_back(std::move(owned));
    BuildColliderShape(slot);
    SetOwner(slot, NearestBody(*slot.object));
    if (slot.owner && slot.owner->object == slot.object && !slot.isTrigger && slot.built.shape) {
        AttachToBody(slot, *slot.owner);
    } else {
        PlaceStandalone(slot);
    }
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider, bool deliverEnds) {
    ColliderSlot* slot = PhysicsAccess::Slot(collider);
    if (!slot) return;
    std::vector<Notice> ends;
    EndPairsOf(*slot, ends);
    if (BodySlot* body = slot->body) {
        body->colliders.erase(std::find(body->colliders.begin(), body->colliders.end(), slot));
        slot->body = nullptr;
        RebuildBody(*body);
    } else {
        UnplaceStandalone(*slot);
    }
    SetOwner(*slot, nullptr);
    PhysicsAccess::Slot(collider) = nullptr;
    const size_t index = slot->index;
    std::swap(colliderSlots[index], colliderSlots.back());
    colliderSlots[index]->index = index;
    colliderSlots.pop_back();
    // The world is consistent again before any hook hears of the ends.
    if (deliverEnds) {
        for (const Notice& end : ends)
            Deliver(end);
    }
}

void PhysicsWorld::Impl::RefreshCollider(Collider& collider) {
    ColliderSlot* slot = PhysicsAccess::Slot(collider);
    if (!slot) return;
    if (slot->isTrigger != collider.isTrigger()) {
        // Contacts and overlaps are different pairs: the old ones end, the new ones begin.
        RemoveCollider(collider, true);
        if (collider.isActiveAndEnabled()) AddCollider(collider);
        return;
    }
    BuildColliderShape(*slot);
    Rehome(*slot);
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderSlot& slot) {
    if (!slot.built.shape || slot.standalone) return;
    btCollisionObject* object = &slot.standalone.emplace();
    object->setCollisionShape(slot.built.shape.get());
    const btTransform pose = ShapePose(slot);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (slot.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(&slot);
    object->setUserIndex(static_cast<int>(SlotKind::Collider));
    object->setActivationState(ACTIVE_TAG);
    RefreshIdentity(slot);
    bullet.world.addCollisionObject(object, static_cast<int>(1u << slot.layer),
                                    static_cast<int>(layerMasks[slot.layer]));
    slot.followerIndex = followers.size();
    followers.push_back(Follower{slot.transform, slot.object, &slot, slot.transform->worldVersion(),
                                 slot.scale * slot.scale, slot.layer, true});
}

void PhysicsWorld::Impl::UnplaceStandalone(ColliderSlot& slot) {
    if (!slot.standalone) return;
    bullet.world.removeCollisionObject(&*slot.standalone);
    slot.standalone.reset();
    followers[slot.followerIndex] = followers.back();
    followers[slot.followerIndex].slot->followerIndex = slot.followerIndex;
    followers.pop_back();
}

void PhysicsWorld::Impl::RefreshIdentity(ColliderSlot& slot) {
    if (!slot.standalone) return;
    SetFilterIdentity(*slot.standalone, slot.object->handle().index,
                      slot.owner ? slot.owner->object->handle().index : 0u,
                      !PhysicsAccess::Ignored(*slot.collider).empty());
}

void PhysicsWorld::Impl::RefreshIdentity(BodySlot& slot) {
    bool ignores = false;
    for (const ColliderSlot* collider : slot.colliders) {
        ignores = ignores || !PhysicsAccess::Ignored(*collider->collider).empty();
    }
    SetFilterIdentity(*slot.body, slot.object->handle().index, slot.object->handle().index, ignores);
}

void PhysicsWorld::Impl::IgnoresChanged(Collider& collider) {
    ColliderSlot* slot = PhysicsAccess::Slot(collider);
    if (!slot) return;
    if (slot->body) {
        RefreshIdentity(*slot->body);
    } else {
        RefreshIdentity(*slot);
    }
}

void PhysicsWorld::Impl::SetOwner(ColliderSlot& slot, BodySlot* owner) {
    if (slot.owner == owner) return;
    if (slot.owner) {
        auto& family = slot.owner->family;
        family.erase(std::find(family.begin(), family.end(), &slot));
    }
    slot.owner = owner;
    if (owner) owner->family.push_back(&slot);
}

void PhysicsWorld::Impl::AttachToBody(ColliderSlot& slot, BodySlot& body) {
    slot.body = &body;
    body.colliders.push_back(&slot);
    RebuildBody(body);
}

void PhysicsWorld::Impl::Rehome(ColliderSlot& slot) {
    if (BodySlot* body = slot.body) {
        body->colliders.erase(std::find(body->colliders.begin(), body->colliders.end(), &slot));
        slot.body = nullptr;
        RebuildBody(*body);
    } else {
        UnplaceStandalone(slot);
    }
    slot.layer = std::clamp(slot.object->layer(), 0, kLayerCount - 1);
    // A collider on an object that is being deactivated leaves the world in its own OnDisable next.
    if (!slot.object->activeInHierarchy()) return;
    SetOwner(slot, NearestBody(*slot.object));
    if (slot.owner && slot.owner->object == slot.object && !slot.isTrigger && slot.built.shape) {
        AttachToBody(slot, *slot.owner);
    } else {
        PlaceStandalone(slot);
    }
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rigidbody) {
    if (PhysicsAccess::Slot(rigidbody)) return;
    auto owned = std::make_unique<BodySlot>();
    BodySlot& slot = *owned;
    slot.rigidbody = &rigidbody;
    slot.object = &rigidbody.gameObject();
    slot.transform = &rigidbody.transform();
    slot.layer = std::clamp(slot.object->layer(), 0, kLayerCount - 1);
    slot.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, slot.compound.get());
    slot.body = std::make_unique<btRigidBody>(info);
    slot.body->setUserPointer(&slot);
    slot.body->setUserIndex(static_cast<int>(SlotKind::Body));
    slot.index = bodySlots.size();
    PhysicsAccess::Slot(rigidbody) = &slot;
    bodySlots.push_back(std::move(owned));
    RebuildBody(slot);
    slot.body->setLinearVelocity(ToBullet(PhysicsAccess::CachedVelocity(rigidbody)));
    slot.body->setAngularVelocity(ToBullet(PhysicsAccess::CachedAngularVelocity(rigidbody)));
    // Colliders already here now belong to this body (or at least to its family).
    for (Collider* collider : slot.object->FindComponentsInChildren<Collider>(true)) {
        if (ColliderSlot* colliderSlot = PhysicsAccess::Slot(*collider)) {
            if (colliderSlot->object == slot.object ||
                NearestBody(*colliderSlot->object) != colliderSlot->owner) {
                Rehome(*colliderSlot);
            }
        }
    }
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rigidbody) {
    BodySlot* slot = PhysicsAccess::Slot(rigidbody);
    if (!slot) return;
    PhysicsAccess::CachedVelocity(rigidbody) = ToGlm(slot->body->getLinearVelocity());
    PhysicsAccess::CachedAngularVelocity(rigidbody) = ToGlm(slot->body->getAngularVelocity());
    if (slot->body->getBroadphaseHandle()) bullet.world.removeRigidBody(slot->body.get());
    for (ColliderSlot* attached : slot->colliders)
        attached->body = nullptr;
    slot->colliders.clear();
    PhysicsAccess::Slot(rigidbody) = nullptr;
    const std::vector<ColliderSlot*> family = slot->family;
    for (ColliderSlot* member : family) {
        SetOwner(*member, nullptr);
        Rehome(*member);
    }
    const size_t index = slot->index;
    std::swap(bodySlots[index], bodySlots.back());
    bodySlots[index]->index = index;
    bodySlots.pop_back();
}

void PhysicsWorld::Impl::RebuildBody(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    if (body.getBroadphaseHandle()) bullet.world.removeRigidBody(&body);
    float innerRadius = 0.0f;
    if (slot.colliders.size() == 1) {
        ColliderSlot& only = *slot.colliders.front();
        body.setCollisionShape(only.built.shape.get());
        slot.offset = only.built.localPose;
        innerRadius = only.built.innerRadius;
    } else {
        slot.compound = std::make_unique<btCompoundShape>();
        innerRadius = 1e30f;
        for (ColliderSlot* collider : slot.colliders) {
            slot.compound->addChildShape(collider->built.localPose, collider->built.shape.get());
            innerRadius = std::min(innerRadius, collider->built.innerRadius);
        }
        if (slot.colliders.empty()) innerRadius = 0.0f;
        body.setCollisionShape(slot.compound.get());
        slot.offset = btTransform::getIdentity();
    }
    slot.offsetInverse = slot.offset.inverse();
    body.setCenterOfMassTransform(ObjectPose(*slot.transform) * slot.offset);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    slot.syncedVersion = slot.transform->worldVersion();
    ConfigureDynamicBody(body, innerRadius);
    ApplyBodySettings(slot);
    slot.layer = std::clamp(slot.object->layer(), 0, kLayerCount - 1);
    RefreshIdentity(slot);
    bullet.world.addRigidBody(&body, static_cast<int>(1u << slot.layer),
                              static_cast<int>(layerMasks[slot.layer]));
    body.activate(true);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    const Rigidbody& settings = *slot.rigidbody;
    const float mass = std::clamp(settings.mass(), 1e-7f, 1e9f);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (settings.isKinematic()) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!slot.colliders.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        // A body without colliders still turns: give it the inertia of a small ball.
        if (inertia.isZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(flags);
    }
    if (settings.useGravity() && !settings.isKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bullet.world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    const float step = lastStep > 0.0f ? lastStep : kDefaultStep;
    body.setDamping(BulletDamping(settings.drag(), step), BulletDamping(settings.angularDrag(), step));
    slot.dampedStep = step;
    const RigidbodyConstraints frozen = settings.constraints();
    const btVector3 linear(HasConstraints(frozen, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                           HasConstraints(frozen, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                           HasConstraints(frozen, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
    const btVector3 angular(HasConstraints(frozen, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                            HasConstraints(frozen, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                            HasConstraints(frozen, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    body.updateInertiaTensor();
    body.activate(true);
}

void PhysicsWorld::Impl::RefreshBody(Rigidbody& rigidbody) {
    if (BodySlot* slot = PhysicsAccess::Slot(rigidbody)) RebuildBody(*slot);
}

void PhysicsWorld::Impl::SetLayerCollision(int a, int b, bool collide) {
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    const uint32_t oldA = layerMasks[a];
    if (collide) {
        layerMasks[a] |= bitB;
        layerMasks[b] |= bitA;
    } else {
        layerMasks[a] &= ~bitB;
        layerMasks[b] &= ~bitA;
    }
    if (layerMasks[a] == oldA) return;
    // Re-entering makes the broadphase judge every pair of these layers again.
    std::vector<ColliderSlot*> colliders;
    for (const Follower& follower : followers) {
        if (follower.layer == a || follower.layer == b) colliders.push_back(follower.slot);
    }
    for (ColliderSlot* slot : colliders)
        Rehome(*slot);
    for (const auto& body : bodySlots) {
        if (body->layer == a || body->layer == b) RebuildBody(*body);
    }
}

// ---- the step --------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncTransforms() {
    std::vector<ColliderSlot*> rebuild;
    const size_t count = followers.size();
    for (size_t i = 0; i < count; ++i) {
        // The transforms and objects lie all over the heap; ask for them a few entries ahead: the whole
        // transform, and the object's layer, wherever their lines begin.
        constexpr size_t kAhead = 12;
        if (i + kAhead < count) {
            const auto* transform = reinterpret_cast<const char*>(followers[i + kAhead].transform);
            for (size_t line = 0; line < sizeof(Transform); line += 64)
                __builtin_prefetch(transform + line);
            __builtin_prefetch(transform + sizeof(Transform) - 1);
            const auto* object = reinterpret_cast<const char*>(followers[i + kAhead].object);
            __builtin_prefetch(object + 64);
            __builtin_prefetch(object + 127);
            // The slot is read for the shape's pose and its collision object written: the pose, the handle,
            // shape and flags the box refresh reads, and the revision count at the object's far end.
            const auto* slot = reinterpret_cast<const char*>(followers[i + kAhead].slot);
            const auto* end = reinterpret_cast<const char*>(&followers[i + kAhead].slot->standalone) +
                              sizeof(btCollisionObject);
            for (const char* line = slot; line < end; line += 64)
                __builtin_prefetch(line, 1);
        }
        // Its broadphase proxy is written too; the collision object that names it was asked for above.
        constexpr size_t kProxyAhead = 6;
        if (i + kProxyAhead < count) {
            const auto* proxy = reinterpret_cast<const char*>(
                followers[i + kProxyAhead].slot->standalone->getBroadphaseHandle());
            __builtin_prefetch(proxy, 1);
            __builtin_prefetch(proxy + 64, 1);
        }
        Follower& follower = followers[i];
        const uint64_t version = follower.transform->worldVersion();
        if (follower.object->layer() != follower.layer) rebuild.push_back(follower.slot);
        if (version != follower.syncedVersion) {
            follower.syncedVersion = version;
            follower.fresh = false;
            ColliderSlot& slot = *follower.slot;
            if (ScaleChanged(*follower.transform, follower.builtScaleSquared)) rebuild.push_back(&slot);
            btCollisionObject& object = *slot.standalone;
            const btTransform pose = ShapePose(slot);
            object.setWorldTransform(pose);
            object.setInterpolationWorldTransform(pose);
            object.setActivationState(ACTIVE_TAG);
            bullet.world.updateSingleAabb(&object);
        } else if (follower.fresh) {
            follower.fresh = false;
        } else {
            btCollisionObject& object = *follower.slot->standalone;
            // Still colliders keep their contacts as they are and cost nothing in the narrowphase.
            if (object.getActivationState() != ISLAND_SLEEPING) object.setActivationState(ISLAND_SLEEPING);
        }
    }
    for (ColliderSlot* slot : rebuild) {
        if (slot->standalone || slot->body) {
            BuildColliderShape(*slot);
            Rehome(*slot);
        }
    }
    std::vector<BodySlot*> rebuildBodies;
    for (const auto& owned : bodySlots) {
        BodySlot& slot = *owned;
        if (slot.object->layer() != slot.layer) rebuildBodies.push_back(&slot);
        const uint64_t version = slot.transform->worldVersion();
        if (version == slot.syncedVersion) continue;
        slot.syncedVersion = version;
        for (ColliderSlot* collider : slot.colliders) {
            if (ScaleChanged(*collider->transform, collider->scale * collider->scale)) {
                BuildColliderShape(*collider);
                rebuildBodies.push_back(&slot);
            }
        }
        btRigidBody& body = *slot.body;
        const btTransform pose = ObjectPose(*slot.transform) * slot.offset;
        if (slot.rigidbody->isKinematic()) {
            // The previous pose stays as the interpolation transform, so Bullet derives the body's velocity.
            body.setWorldTransform(pose);
        } else {
            // Moved by a behaviour: the body jumps there and keeps its velocity.
            body.setCenterOfMassTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        body.activate(true);
    }
    for (BodySlot* slot : rebuildBodies)
        RebuildBody(*slot);
}

void PhysicsWorld::Impl::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    if (seconds != lastStep) {
        lastStep = seconds;
        for (const auto& slot : bodySlots) {
            const Rigidbody& settings = *slot->rigidbody;
            slot->body->setDamping(BulletDamping(settings.drag(), seconds),
                                   BulletDamping(settings.angularDrag(), seconds));
            slot->dampedStep = seconds;
        }
    }
    // One step of exactly the fixed length: the engine owns the fixed-step clock.
    bullet.world.stepSimulation(seconds, 0, seconds);
    SettleSweptHits();
}

void PhysicsWorld::Impl::SettleSweptHits() {
    const int count = bullet.world.SweptHitCount();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = bullet.world.SweptHit(i);
        if (manifold->getNumContacts() == 0 || !(manifold->getContactPoint(0).m_appliedImpulse > 0.0f))
            continue;
        btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold->getBody0()));
        btRigidBody* other = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold->getBody1()));
        if (!body || body->isStaticOrKinematicObject()) continue;
        // Bullet stops a swept body by letting it close exactly the gap in this step, so it arrives still
        // moving toward the surface at gap / step. A body that struck a face at a slant and slid past its
        // edge would carry that on behind the face; take it away, as the contact would have at the next step.
        const btVector3& normal = manifold->getContactPoint(0).m_normalWorldOnB;
        const btVector3 otherVelocity = other ? other->getLinearVelocity() : btVector3(0.0f, 0.0f, 0.0f);
        const btScalar closing = (body->getLinearVelocity() - otherVelocity).dot(normal);
        if (closing >= 0.0f) continue;
        const bool shared = other && !other->isStaticOrKinematicObject();
        const btScalar inverseMass = body->getInvMass();
        const btScalar otherInverseMass = shared ? other->getInvMass() : 0.0f;
        if (inverseMass + otherInverseMass <= 0.0f) continue;
        // A plastic impulse along the normal, split by mass so that a dynamic partner takes its share.
        const btScalar impulse = -closing / (inverseMass + otherInverseMass);
        body->setLinearVelocity(body->getLinearVelocity() +
                                normal * (impulse * inverseMass) * body->getLinearFactor());
        if (shared) {
            other->setLinearVelocity(other->getLinearVelocity() -
                                     normal * (impulse * otherInverseMass) * other->getLinearFactor());
        }
    }
}

void PhysicsWorld::Impl::RefreshBodyAabbs() {
    for (const auto& slot : bodySlots) {
        if (slot->body->isActive()) bullet.world.updateSingleAabb(slot->body.get());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (const auto& owned : bodySlots) {
        BodySlot& slot = *owned;
        const btRigidBody& body = *slot.body;
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        const btTransform pose = body.getWorldTransform() * slot.offsetInverse;
        slot.transform->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        slot.syncedVersion = slot.transform->worldVersion();
    }
}

btTransform PhysicsWorld::Impl::ShapePose(const ColliderSlot& slot) {
    return ObjectPose(*slot.transform) * slot.built.localPose;
}

btCollisionObject* PhysicsWorld::Impl::BulletObjectOf(ColliderSlot& slot) {
    if (slot.body) return slot.body->body.get();
    return slot.standalone ? &*slot.standalone : nullptr;
}

ColliderSlot* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (static_cast<SlotKind>(object->getUserIndex())) {
        case SlotKind::Collider:
            return static_cast<ColliderSlot*>(object->getUserPointer());
        case SlotKind::Body: {
            auto* body = static_cast<BodySlot*>(object->getUserPointer());
            if (body->colliders.size() == 1) return body->colliders.front();
            if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->colliders.size()) {
                return body->colliders[static_cast<size_t>(childIndex)];
            }
            return nullptr;
        }
        case SlotKind::None:
            break;
    }
    return nullptr;
}

}  // namespace engine
