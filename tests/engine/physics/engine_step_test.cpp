// The engine's changes to Bullet's step (islands numbered over the rigid bodies only, the narrowphase asking
// for its pairs ahead) against Bullet's own: the same world stepped both ways must end every step in the same
// state, bit for bit, while bodies pile up, fall asleep, are joined, turn kinematic and leave, among
// kinematic colliders that come and go.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "engine/physics/physics_world_internal.h"

namespace {

// One world and everything in it; `engineStep` picks the engine's step or Bullet's.
class IslandScene {
  public:
    explicit IslandScene(bool engineStep) {
        dynamics.rigidBodiesNeverStatic = true;
        dynamics.collidersNeverDynamic = engineStep;
        world.dispatcher.prefetchPairs = engineStep;
    }
    ~IslandScene() {
        for (int i = dynamics.getNumConstraints() - 1; i >= 0; --i)
            dynamics.removeConstraint(dynamics.getConstraint(i));
        for (int i = dynamics.getNumCollisionObjects() - 1; i >= 0; --i)
            dynamics.removeCollisionObject(dynamics.getCollisionObjectArray()[i]);
    }

    /// A body of no mass is kinematic; as in the engine, no rigid body enters as static.
    btRigidBody& AddBody(const btVector3& at, btCollisionShape& shape, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto& body = *bodies.emplace_back(std::make_unique<btRigidBody>(info));
        engine::ConfigureDynamicBody(body, 0.0f);
        if (mass <= 0.0f) MakeKinematic(body);
        dynamics.addRigidBody(&body);
        return body;
    }

    static void MakeKinematic(btRigidBody& body) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }

    btCollisionObject& AddCollider(const btVector3& at, btCollisionShape& shape) {
        auto& object = *colliders.emplace_back(std::make_unique<btCollisionObject>());
        object.setCollisionShape(&shape);
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object.setActivationState(DISABLE_DEACTIVATION);
        dynamics.addCollisionObject(&object);
        return object;
    }

    void Remove(btRigidBody& body) { dynamics.removeRigidBody(&body); }

    // Everything the step leaves behind that a later step or the game reads.
    std::vector<char> State() const {
        std::vector<char> state;
        auto add = [&](const void* data, size_t size) {
            const auto* bytes = static_cast<const char*>(data);
            state.insert(state.end(), bytes, bytes + size);
        };
        for (const auto& body : bodies) {
            const btTransform& pose = body->getWorldTransform();
            add(&pose, sizeof(pose));
            add(&body->getLinearVelocity(), sizeof(btVector3));
            add(&body->getAngularVelocity(), sizeof(btVector3));
            const int fields[] = {body->getIslandTag(), body->getCompanionId(), body->getActivationState(),
                                  body->isInWorld() ? 1 : 0};
            add(fields, sizeof(fields));
        }
        for (const auto& collider : colliders) {
            const int tag = collider->getIslandTag();
            add(&tag, sizeof(tag));
        }
        return state;
    }

    engine::BulletWorld world;
    engine::EngineDynamicsWorld& dynamics = world.world;
    btBoxShape ground{btVector3(30, 1, 30)};
    btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ball{0.4f};
    std::deque<std::unique_ptr<btRigidBody>> bodies;
    std::deque<std::unique_ptr<btCollisionObject>> colliders;
    std::deque<std::unique_ptr<btPoint2PointConstraint>> joints;
};

// The same script for both worlds: three piles, a joined pair, a kinematic sweeper, colliders placed after
// the bodies (so that removals reorder the object array differently from the list of bodies), a body that
// leaves and one that turns kinematic.
void Play(IslandScene& scene, int step) {
    if (step == 0) {
        // The engine lets a still collider sleep, so that what rests on it can fall asleep too.
        scene.AddCollider(btVector3(0, -1, 0), scene.ground).forceActivationState(ISLAND_SLEEPING);
        for (int pile = 0; pile < 3; ++pile) {
            for (int level = 0; level < 4; ++level) {
                btCollisionShape& shape =
                    level % 2 ? static_cast<btCollisionShape&>(scene.ball) : scene.crate;
                scene.AddBody(btVector3(pile * 6.0f - 6.0f, 0.5f + level * 1.05f, level * 0.1f), shape, 1.0f);
            }
        }
        btRigidBody& a = scene.AddBody(btVector3(10, 3, 0), scene.crate, 2.0f);
        btRigidBody& b = scene.AddBody(btVector3(11.2f, 3, 0), scene.crate, 2.0f);
        auto& joint = *scene.joints.emplace_back(
            std::make_unique<btPoint2PointConstraint>(a, b, btVector3(0.6f, 0, 0), btVector3(-0.6f, 0, 0)));
        scene.dynamics.addConstraint(&joint);
        scene.AddBody(btVector3(-12, 0.5f, 0), scene.crate, 0.0f);
        scene.AddCollider(btVector3(6, 1, 8), scene.ball);
    }
    // The sweeper walks through the piles; a kinematic collider drifts across the third.
    btRigidBody& sweeper = *scene.bodies[14];
    btTransform pose = sweeper.getWorldTransform();
    pose.getOrigin() += btVector3(0.1f, 0, 0);
    sweeper.setWorldTransform(pose);
    btCollisionObject& drifter = *scene.colliders[1];
    drifter.getWorldTransform().getOrigin() += btVector3(0, 0, -0.05f);
    scene.dynamics.updateSingleAabb(&drifter);
    if (step == 60) scene.Remove(*scene.bodies[0]);
    if (step == 90) {
        btRigidBody& turned = *scene.bodies[5];
        scene.dynamics.removeRigidBody(&turned);
        IslandScene::MakeKinematic(turned);
        scene.dynamics.addRigidBody(&turned);
    }
    if (step == 120) scene.AddCollider(btVector3(-6, 2, 0), scene.crate);
    scene.dynamics.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
}

TEST(EngineDynamicsWorld, StepsAsBulletDoesStepAfterStep) {
    IslandScene bullets(false);
    IslandScene engines(true);
    int sleeping = 0;
    for (int step = 0; step < 600; ++step) {
        Play(bullets, step);
        Play(engines, step);
        const std::vector<char> expected = bullets.State();
        const std::vector<char> actual = engines.State();
        ASSERT_EQ(expected.size(), actual.size());
        ASSERT_EQ(0, std::memcmp(expected.data(), actual.data(), expected.size())) << "after step " << step;
        sleeping = 0;
        for (const auto& body : engines.bodies)
            sleeping += body->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    }
    // The piles that the sweeper left alone went to sleep as islands: the numbering was put to work.
    EXPECT_GT(sleeping, 0);
}

}  // namespace
