// The agents workload on bare Bullet: the same world with the same moves, set up the way a Bullet program
// would set it up by hand, as the floor the engine's physics phase is measured against.
// Usage: valkoreth_agents_bullet N VARIANT (VARIANT: script | bodies | areas); prints the workload's line,
// and the time of the physics phase alone on stderr.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "agents_workload.h"
#include "engine/physics/physics_world_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bullet's collision groups: the two layers of the workload, and the triggers, which only agents' bodies see.
constexpr int kAgentGroup = 1 << agents::kAgentLayer;
constexpr int kGroundGroup = 1 << agents::kGroundLayer;
// This bit has to differ from both layer bits, or the triggers would share a group with the bodies
// or the ground and pair with the wrong objects.
constexpr int kAreaGroup = 1 << 3;
// The engine's rule for a manifold point that counts as touching.
constexpr float kTouchDistance = 0.01f;

// An agent's trigger never pairs with its own body: Bullet's filter callback, keyed by the agent's index.
struct SameAgentFilter : btOverlapFilterCallback {
    // Installing a filter callback replaces Bullet's built-in group and mask test, so both
    // directions of that test are repeated here before the agent check. Without them, triggers
    // would pair with each other and the ground with everything that overlaps it.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return objectA->getUserIndex() != objectB->getUserIndex();
    }
};

// Either pointer can be null: the script variant has neither object, bodies has only the body, and
// areas has both. The Bullet world keeps raw pointers to these objects, while ownership stays
// here.
struct Agent {
    agents::Walker walker;
    std::unique_ptr<btCollisionObject> body;
    std::unique_ptr<btCollisionObject> area;
};

// The offset is applied in the walker's own frame, so an off-centre trigger swings round as the
// walker turns. A zero offset gives the walker's pose unchanged.
btTransform PoseOf(const agents::Walker& walker, const glm::vec3& offset) {
    const btTransform pose(engine::ToBullet(walker.rotation), engine::ToBullet(walker.position));
    return pose * btTransform(btQuaternion::getIdentity(), engine::ToBullet(offset));
}

// The shape is shared by all movers of its kind and not owned, so it must outlive them. The flags
// tell a solid body (0) from a trigger, and CollectOverlaps relies on that difference.
std::unique_ptr<btCollisionObject> MakeMover(btCollisionShape& shape, int agent, int flags) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | flags);
    object->setUserIndex(agent);
    // Bullet skips a pair when both of its objects are inactive, so movers are kept from ever
    // going to sleep.
    object->setActivationState(DISABLE_DEACTIVATION);
    return object;
}

// The trigger pairs that touch after a step, as (area agent, body agent) keys in order.
void CollectOverlaps(btCollisionDispatcher& dispatcher, std::vector<uint64_t>& touching) {
    touching.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // Body against body pairs also have manifolds, as bodies accept their own group. Only a
        // pair with exactly one trigger goes on.
        if (a->hasContactResponse() == b->hasContactResponse()) continue;
        // Bullet promises no order within a manifold, so the trigger is put first to give the same
        // pair the same key in every step.
        if (a->hasContactResponse()) std::swap(a, b);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            // A manifold can exist while its objects are still apart, so at least one point must
            // be close enough. The break leaves one key per manifold however many points qualify.
            if (manifold->getContactPoint(j).getDistance() < kTouchDistance) {
                // Area 2 touching body 5 gives 2 * 2^32 + 5 = 8589934597, while area 5 touching
                // body 2 gives 21474836482, so two agents inside each other's areas count as two
                // pairs.
                touching.push_back((static_cast<uint64_t>(a->getUserIndex()) << 32) |
                                   static_cast<uint32_t>(b->getUserIndex()));
                break;
            }
        }
    }
    // The set differences in main need sorted input, and the dispatcher's manifold order can
    // change from step to step.
    std::sort(touching.begin(), touching.end());
}

}  // namespace

int main(int argc, char** argv) {
    agents::Options options;
    if (!agents::ParseOptions(argc, argv, options)) return 2;
    const bool bodies = options.variant != agents::Variant::Script;
    const bool areas = options.variant == agents::Variant::Areas;
    const double side = agents::ArenaSide(options.count);

    engine::BulletWorld bullet(engine::BroadphaseKind::BulletTree);
    SameAgentFilter filter;
    // Set before any object is added, because a pair already accepted into the cache would not be
    // filtered again.
    bullet.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);

    // Half extents: a side of 100 gives 60, a ground 120 wide that reaches 10 past the arena on
    // each edge. Its top face lies at y = 0.
    const auto half = static_cast<float>(side / 2.0 + 10.0);
    btBoxShape groundShape(btVector3(half, 0.5f, half));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Agents are numbered from 0, so a negative index lets the ray loop tell the ground from an
    // agent.
    ground.setUserIndex(-1);
    bullet.world.addCollisionObject(&ground, kGroundGroup, kAgentGroup);

    btSphereShape bodyShape(agents::kBodyRadius);
    btSphereShape areaShape(agents::kAreaRadius);
    agents::Lcg waypointRandom(12345u);
    agents::Lcg rayRandom(777u);
    std::vector<Agent> agentList(static_cast<size_t>(options.count));
    for (size_t i = 0; i < agentList.size(); ++i) {
        Agent& agent = agentList[i];
        agent.walker.Place(waypointRandom, side);
        const int index = static_cast<int>(i);
        if (bodies) {
            agent.body = MakeMover(bodyShape, index, 0);
            agent.body->setWorldTransform(PoseOf(agent.walker, glm::vec3(0.0f)));
            // The mask leaves out the ground, so the ground never forms a pair and serves the rays
            // alone.
            bullet.world.addCollisionObject(agent.body.get(), kAgentGroup, kAgentGroup | kAreaGroup);
        }
        if (areas) {
            agent.area = MakeMover(areaShape, index, btCollisionObject::CF_NO_CONTACT_RESPONSE);
            agent.area->setWorldTransform(PoseOf(agent.walker, agents::kAreaCenter));
            bullet.world.addCollisionObject(agent.area.get(), kAreaGroup, kAgentGroup);
        }
    }

    long long enters = 0;
    long long exits = 0;
    long long reportedEnters = 0;
    long long reportedExits = 0;
    long long rayAgentHits = 0;
    long long rayHits = 0;
    std::vector<uint64_t> touching;
    std::vector<uint64_t> before;
    std::vector<uint64_t> changed;
    Clock::duration physics{};

    const auto start = Clock::now();
    for (int frame = 0; frame < agents::kFrames; ++frame) {
        // Taken before this frame's step, so the changes found by the very last step are counted
        // but not reported.
        reportedEnters = enters;
        reportedExits = exits;
        for (int ray = 0; ray < agents::kRaysPerFrame; ++ray) {
            const glm::vec2 point = agents::DrawPoint(rayRandom, side);
            const btVector3 from(point.x, agents::kRayHeight, point.y);
            const btVector3 to(point.x, agents::kRayHeight - agents::kRayLength, point.y);
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            // All group bits are set so that every object's own mask accepts the ray. The mask
            // below then leaves out the triggers, which would otherwise hide the bodies inside
            // them.
            closest.m_collisionFilterGroup = -1;
            closest.m_collisionFilterMask = kAgentGroup | kGroundGroup;
            bullet.world.rayTest(from, to, closest);
            if (!closest.hasHit()) continue;
            ++rayHits;
            if (closest.m_collisionObject->getUserIndex() >= 0) ++rayAgentHits;
        }
        for (Agent& agent : agentList)
            agent.walker.Step(agents::kStep);
        // Walking is left out of the physics time; copying the poses, stepping and comparing the
        // pairs are included.
        const auto physicsStart = Clock::now();
        for (Agent& agent : agentList) {
            if (agent.body) agent.body->setWorldTransform(PoseOf(agent.walker, glm::vec3(0.0f)));
            if (agent.area) agent.area->setWorldTransform(PoseOf(agent.walker, agents::kAreaCenter));
        }
        // With zero substeps Bullet advances once by exactly the time given, instead of
        // accumulating time and perhaps running no step or two in a frame.
        bullet.world.stepSimulation(agents::kStep, 0, agents::kStep);
        if (areas) {
            CollectOverlaps(bullet.dispatcher, touching);
            changed.clear();
            // If the last step had pairs {A, B} and this one has {B, C}, this finds C as an enter
            // and the reverse difference below finds A as an exit. The output is cleared before
            // each because the inserter appends.
            std::set_difference(touching.begin(), touching.end(), before.begin(), before.end(),
                                std::back_inserter(changed));
            enters += static_cast<long long>(changed.size());
            changed.clear();
            std::set_difference(before.begin(), before.end(), touching.begin(), touching.end(),
                                std::back_inserter(changed));
            exits += static_cast<long long>(changed.size());
            // This step's pairs become the next step's reference; the old list is cleared on the
            // next collection and its storage reused.
            touching.swap(before);
        }
        physics += Clock::now() - physicsStart;
    }
    const auto stop = Clock::now();
    const double msPerFrame =
        std::chrono::duration<double, std::milli>(stop - start).count() / agents::kFrames;
    const double physicsMs = std::chrono::duration<double, std::milli>(physics).count() / agents::kFrames;

    double checksum = 0.0;
    for (const Agent& agent : agentList)
        checksum +=
            static_cast<double>(agent.walker.position.x) + static_cast<double>(agent.walker.position.z);
    agents::Report(options, msPerFrame, physicsMs, reportedEnters, reportedExits, rayAgentHits, checksum);
    const long long rays = static_cast<long long>(agents::kFrames) * agents::kRaysPerFrame;
    if (rayHits != rays)
        std::fprintf(stderr, "valkoreth_agents_bullet: %lld of %lld rays hit nothing\n", rays - rayHits,
                     rays);
    // The agents, the ground and the shapes are declared after the world and so destroyed before
    // it. Taking the objects out first keeps the world from reaching freed ones during its own
    // teardown.
    for (Agent& agent : agentList) {
        if (agent.body) bullet.world.removeCollisionObject(agent.body.get());
        if (agent.area) bullet.world.removeCollisionObject(agent.area.get());
    }
    bullet.world.removeCollisionObject(&ground);
    return 0;
}
