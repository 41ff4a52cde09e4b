// Which colliders may meet, which touch after a step, and the begin/end notifications of those pairs.
#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/physics_access_internal.h"
#include "engine/physics/physics_world_internal.h"

namespace engine {
namespace {

// A manifold point closer than this counts as touching. Bullet keeps points a little apart from the surface
// for a while; resting bodies settle just inside it, so a resting contact does not flicker.
constexpr float kTouchDistance = 0.01f;

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

// The colliders a Bullet object stands for.
template <class Visit>
void ForEachCollider(const btCollisionObject& object, Visit visit) {
    switch (static_cast<SlotKind>(object.getUserIndex())) {
        case SlotKind::Collider:
            visit(*static_cast<const ColliderSlot*>(object.getUserPointer()));
            break;
        case SlotKind::Body:
            for (const ColliderSlot* slot :
                 static_cast<const BodySlot*>(object.getUserPointer())->colliders) {
                visit(*slot);
            }
            break;
        case SlotKind::None:
            break;
    }
}

// The collider of a Bullet object nearest a world point: a swept hit names no part of a compound.
ColliderSlot* ColliderNear(const btCollisionObject* object, const btVector3& point) {
    if (!object || static_cast<SlotKind>(object->getUserIndex()) != SlotKind::Body) {
        return PhysicsWorld::Impl::ColliderOf(object, 0);
    }
    const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
    if (body->colliders.size() <= 1) return PhysicsWorld::Impl::ColliderOf(object, 0);
    ColliderSlot* nearest = nullptr;
    btScalar nearestDistance = BT_LARGE_FLOAT;
    for (ColliderSlot* slot : body->colliders) {
        btVector3 low;
        btVector3 high;
        slot->built.shape->getAabb(object->getWorldTransform() * slot->built.localPose, low, high);
        btVector3 outside(0.0f, 0.0f, 0.0f);
        for (int axis = 0; axis < 3; ++axis)
            outside[axis] = std::max({low[axis] - point[axis], point[axis] - high[axis], btScalar(0.0f)});
        if (outside.length2() < nearestDistance) {
            nearestDistance = outside.length2();
            nearest = slot;
        }
    }
    return nearest;
}

bool Ignores(const ColliderSlot& slot, const ColliderSlot& other) {
    const auto& ignored = PhysicsAccess::Ignored(*slot.collider);
    return std::find(ignored.begin(), ignored.end(), other.collider->handle()) != ignored.end();
}

glm::vec3 VelocityOf(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->velocity() : glm::vec3(0.0f);
}

// Calls every enabled behaviour of an object; the list is taken first, so a hook may add or remove
// components, and each behaviour is looked up again before its call.
template <class Call>
void CallBehaviours(GameObject& object, Call call) {
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& component : object.components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            if (!dynamic_cast<Collider*>(behaviour) && !dynamic_cast<Rigidbody*>(behaviour)) {
                listeners.emplace_back(behaviour);
            }
        }
    }
    for (const Ref<Behaviour>& listener : listeners) {
        Behaviour* behaviour = listener.get();
        if (behaviour && behaviour->isActiveAndEnabled()) call(*behaviour);
    }
}

}  // namespace

// ---- filter ----------------------------------------------------------------------------------------------

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                             btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    return impl->MayTouch(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                          *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

bool PhysicsWorld::Impl::MayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    if (static_cast<SlotKind>(a.getUserIndex()) == SlotKind::None ||
        static_cast<SlotKind>(b.getUserIndex()) == SlotKind::None) {
        return true;
    }
    // Only triggers lack a contact response.
    if (!a.hasContactResponse() && !b.hasContactResponse()) return false;
    if (a.getUserIndex2() == b.getUserIndex2()) return false;
    const int ownerA = a.getUserIndex3() >> 1;
    if (ownerA != 0 && ownerA == b.getUserIndex3() >> 1) return false;
    if (((a.getUserIndex3() | b.getUserIndex3()) & 1) == 0) return true;
    bool ignored = false;
    ForEachCollider(a, [&](const ColliderSlot& sa) {
        ForEachCollider(
            b, [&](const ColliderSlot& sb) { ignored = ignored || Ignores(sa, sb) || Ignores(sb, sa); });
    });
    return !ignored;
}

void PhysicsWorld::Impl::ForgetBulletPair(ColliderSlot& a, ColliderSlot& b) {
    btCollisionObject* objectA = BulletObjectOf(a);
    btCollisionObject* objectB = BulletObjectOf(b);
    if (!objectA || !objectB || !objectA->getBroadphaseHandle() || !objectB->getBroadphaseHandle()) return;
    bullet.broadphase->getOverlappingPairCache()->removeOverlappingPair(
        objectA->getBroadphaseHandle(), objectB->getBroadphaseHandle(), &bullet.dispatcher);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto& listA = PhysicsAccess::Ignored(a);
    auto& listB = PhysicsAccess::Ignored(b);
    // Forget partners that are gone, so the lists of long-lived colliders do not grow without bound.
    auto prune = [](std::vector<Handle>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](Handle h) { return !ObjectTable::Find(h); }),
                   list.end());
    };
    prune(listA);
    prune(listB);
    const bool already = std::find(listA.begin(), listA.end(), b.handle()) != listA.end();
    if (ignore == already) return;
    if (ignore) {
        listA.push_back(b.handle());
        listB.push_back(a.handle());
        impl_->IgnoresChanged(a);
        impl_->IgnoresChanged(b);
        ColliderSlot* slotA = PhysicsAccess::Slot(a);
        ColliderSlot* slotB = PhysicsAccess::Slot(b);
        if (slotA && slotB) impl_->ForgetBulletPair(*slotA, *slotB);
        return;
    }
    listA.erase(std::find(listA.begin(), listA.end(), b.handle()));
    listB.erase(std::find(listB.begin(), listB.end(), a.handle()));
    impl_->IgnoresChanged(a);
    impl_->IgnoresChanged(b);
    // The broadphase finds pairs only when something enters or moves; enter again to meet at once.
    if (PhysicsAccess::Slot(a)) impl_->RefreshCollider(a);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    const auto& list = PhysicsAccess::Ignored(a);
    return std::find(list.begin(), list.end(), b.handle()) != list.end();
}

// ---- touching pairs --------------------------------------------------------------------------------------

namespace {

Notice NoticeOf(const PairRecord& pair, bool begin) {
    Notice notice;
    notice.begin = begin;
    notice.trigger = pair.trigger;
    notice.key = pair.key;
    notice.a = pair.a->collider;
    notice.b = pair.b->collider;
    notice.pointOnA = pair.pointOnA;
    notice.pointOnB = pair.pointOnB;
    notice.normalBA = pair.normalBA;
    return notice;
}

void SortByKey(std::vector<Notice>& notices) {
    std::sort(notices.begin(), notices.end(), [](const Notice& x, const Notice& y) { return x.key < y.key; });
}

}  // namespace

void PhysicsWorld::Impl::CollectTouches() {
    ++stamp;
    std::vector<Notice> begins;
    // One touching pair; Bullet's normal points from object 1 toward object 0.
    auto touch = [&](ColliderSlot* slot0, ColliderSlot* slot1, const btVector3& pointOn0,
                     const btVector3& pointOn1, const btVector3& normal10) {
        if (!slot0 || !slot1 || slot0 == slot1) return;
        const uint64_t key = PairKey(slot0->id, slot1->id);
        PairRecord* record = pairs.Find(key);
        // Several manifolds of one pair (parts of a compound, or a swept hit and a contact): Bullet's order
        // is deterministic, the first wins.
        if (record && record->stamp == stamp) return;
        const bool began = record == nullptr;
        PairRecord found;
        found.key = key;
        found.trigger = slot0->isTrigger || slot1->isTrigger;
        found.reported = record && record->reported;
        found.stamp = stamp;
        if (slot0->id < slot1->id) {
            found.a = slot0;
            found.b = slot1;
            found.pointOnA = ToGlm(pointOn0);
            found.pointOnB = ToGlm(pointOn1);
            found.normalBA = ToGlm(normal10);
        } else {
            found.a = slot1;
            found.b = slot0;
            found.pointOnA = ToGlm(pointOn1);
            found.pointOnB = ToGlm(pointOn0);
            found.normalBA = -ToGlm(normal10);
        }
        if (began) {
            ++found.a->pairCount;
            ++found.b->pairCount;
            begins.push_back(NoticeOf(found, true));
            pairs.Insert(found);
        } else {
            *record = found;
        }
    };
    btCollisionDispatcher& dispatcher = bullet.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        // With thousands of manifolds, each one, its objects, their colliders and the pair's place in the
        // table come from memory: ask for each a few manifolds ahead, once what leads to it has arrived.
        constexpr int kManifoldAhead = 20;
        constexpr int kObjectsAhead = 14;
        constexpr int kSlotsAhead = 8;
        constexpr int kPairAhead = 4;
        if (i + kManifoldAhead < manifolds) {
            const auto* ahead =
                reinterpret_cast<const char*>(dispatcher.getManifoldByIndexInternal(i + kManifoldAhead));
            for (size_t line = 0; line < sizeof(btManifoldPoint) + 64; line += 64)
                __builtin_prefetch(ahead + line);
            __builtin_prefetch(ahead + sizeof(btPersistentManifold) - 64);
        }
        if (i + kObjectsAhead < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + kObjectsAhead);
            for (const btCollisionObject* object : {ahead->getBody0(), ahead->getBody1()}) {
                const auto* bytes = reinterpret_cast<const char*>(object);
                for (size_t line = 0; line < sizeof(btCollisionObject); line += 64)
                    __builtin_prefetch(bytes + line);
            }
        }
        if (i + kSlotsAhead < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + kSlotsAhead);
            for (const btCollisionObject* object : {ahead->getBody0(), ahead->getBody1()}) {
                if (static_cast<SlotKind>(object->getUserIndex()) != SlotKind::Collider) continue;
                const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
                __builtin_prefetch(slot);
                __builtin_prefetch(&slot->pairCount, 1);
            }
        }
        if (i + kPairAhead < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + kPairAhead);
            const btCollisionObject* a = ahead->getBody0();
            const btCollisionObject* b = ahead->getBody1();
            if (static_cast<SlotKind>(a->getUserIndex()) == SlotKind::Collider &&
                static_cast<SlotKind>(b->getUserIndex()) == SlotKind::Collider) {
                const uint64_t key = PairKey(static_cast<const ColliderSlot*>(a->getUserPointer())->id,
                                             static_cast<const ColliderSlot*>(b->getUserPointer())->id);
                if (const PairRecord* start = pairs.StartOf(key)) __builtin_prefetch(start);
            }
        }
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() < kTouchDistance) {
                touch(ColliderOf(manifold->getBody0(), point.m_index0),
                      ColliderOf(manifold->getBody1(), point.m_index1), point.m_positionWorldOnA,
                      point.m_positionWorldOnB, point.m_normalWorldOnB);
                break;
            }
        }
    }
    // A fast body that met something inside the step may end it out of touch: sliding past the edge of a face
    // it struck at a slant, or glancing off a round one. The solver pushing on the contact Bullet predicted
    // along its sweep says it did meet it.
    for (int i = 0; i < bullet.world.SweptHitCount(); ++i) {
        const btPersistentManifold* manifold = bullet.world.SweptHit(i);
        if (manifold->getNumContacts() == 0) continue;
        const btManifoldPoint& point = manifold->getContactPoint(0);
        if (!(point.m_appliedImpulse > 0.0f)) continue;
        // The point is the body's centre as it arrives; the surface lies one swept radius along the normal.
        const btVector3 surface = point.m_positionWorldOnB -
                                  point.m_normalWorldOnB * manifold->getBody0()->getCcdSweptSphereRadius();
        touch(ColliderNear(manifold->getBody0(), surface), ColliderNear(manifold->getBody1(), surface),
              surface, surface, point.m_normalWorldOnB);
    }
    // Pairs no step found this time have ended: ends first, then begins, each in key order.
    std::vector<Notice> ends;
    std::vector<uint64_t> gone;
    pairs.ForEach([&](PairRecord& pair) {
        if (pair.stamp == stamp) return;
        --pair.a->pairCount;
        --pair.b->pairCount;
        if (pair.reported) ends.push_back(NoticeOf(pair, false));
        gone.push_back(pair.key);
    });
    for (uint64_t key : gone)
        pairs.Erase(key);
    SortByKey(ends);
    SortByKey(begins);
    pending.insert(pending.end(), ends.begin(), ends.end());
    pending.insert(pending.end(), begins.begin(), begins.end());
}

void PhysicsWorld::Impl::EndPairsOf(ColliderSlot& slot, std::vector<Notice>& ends) {
    if (slot.pairCount == 0) return;
    std::vector<uint64_t> gone;
    pairs.ForEach([&](PairRecord& pair) {
        if (pair.a != &slot && pair.b != &slot) return;
        --pair.a->pairCount;
        --pair.b->pairCount;
        if (pair.reported) ends.push_back(NoticeOf(pair, false));
        gone.push_back(pair.key);
    });
    for (uint64_t key : gone)
        pairs.Erase(key);
    SortByKey(ends);
}

// ---- delivery --------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Dispatch() {
    // A hook may step the world again (a blocking load); deliver from a batch of our own.
    std::vector<Notice> batch;
    batch.swap(pending);
    for (const Notice& notice : batch) {
        if (notice.begin) {
            PairRecord* pair = pairs.Find(notice.key);
            // Gone already: one of the colliders left before its begin could be heard.
            if (!pair || pair->reported) continue;
            pair->reported = true;
        }
        Deliver(notice);
    }
}

void PhysicsWorld::Impl::Deliver(const Notice& notice) {
    Collider* a = notice.a.get();
    Collider* b = notice.b.get();
    if (!a || !b) return;
    if (notice.trigger) {
        CallBehaviours(a->gameObject(), [&](Behaviour& listener) {
            if (Collider* other = notice.b.get()) {
                notice.begin ? listener.OnTriggerEnter(*other) : listener.OnTriggerExit(*other);
            }
        });
        a = notice.a.get();
        if (!a) return;
        if (Collider* second = notice.b.get()) {
            CallBehaviours(second->gameObject(), [&](Behaviour& listener) {
                if (Collider* other = notice.a.get()) {
                    notice.begin ? listener.OnTriggerEnter(*other) : listener.OnTriggerExit(*other);
                }
            });
        }
        return;
    }
    CallBehaviours(a->gameObject(), [&](Behaviour& listener) {
        Collider* self = notice.a.get();
        Collider* other = notice.b.get();
        if (!self || !other) return;
        const Collision collision{
            other->gameObject(), *other,          other->attachedRigidbody(),
            notice.pointOnB,     notice.normalBA, VelocityOf(*other) - VelocityOf(*self)};
        notice.begin ? listener.OnCollisionEnter(collision) : listener.OnCollisionExit(collision);
    });
    b = notice.b.get();
    if (!b) return;
    CallBehaviours(b->gameObject(), [&](Behaviour& listener) {
        Collider* self = notice.b.get();
        Collider* other = notice.a.get();
        if (!self || !other) return;
        const Collision collision{other->gameObject(),        *other,
                                  other->attachedRigidbody(), notice.pointOnA,
                                  -notice.normalBA,           VelocityOf(*other) - VelocityOf(*self)};
        notice.begin ? listener.OnCollisionEnter(collision) : listener.OnCollisionExit(collision);
    });
}

}  // namespace engine
