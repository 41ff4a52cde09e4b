// The physics step with 1,000 dynamic bodies, 500 colliders that follow moving objects and 200 triggers,
// against bare Bullet stepping the same bodies in the same run; and 10,000 downward picking rays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"

namespace {

constexpr float kStep = 0.02f;
// 300 steps of 0.02 s are 6 simulated seconds.
constexpr int kSteps = 300;
constexpr int kBodies = 1000;
constexpr int kMovers = 500;
constexpr int kTriggers = 200;
constexpr int kRays = 10000;

// ---- the scene, shared by both worlds ---------------------------------------------------------------------

// Ten layers of 10 x 10 balls over the middle 40 x 40 m, each layer shifted so the columns topple.
glm::vec3 BodyStart(int i) {
    // The index splits into digits: ball 234 is layer 2, row 3, column 4, with a shift of 0.74, so
    // it starts at (-1.26, 3.4, -6.74). Layers are 1.2 m apart and balls 1 m across, so none
    // overlap at the start, and the lowest layer hangs 0.5 m above the ground's top at y = 0.
    const int layer = i / 100;
    const int row = (i / 10) % 10;
    const int column = i % 10;
    const float shift = 0.37f * static_cast<float>(layer % 3);
    return {-18.0f + 4.0f * static_cast<float>(column) + shift, 1.0f + 1.2f * static_cast<float>(layer),
            -18.0f + 4.0f * static_cast<float>(row) - shift};
}

// Boxes circling 1 m around points of a 25 x 20 grid over 80 x 80 m, a quarter turn apart.
glm::vec3 MoverAt(int i, int step) {
    // Box 27 is in column 2 of row 1, so it circles (-32, -34). The grid has exactly kMovers
    // places; a larger count would run on past z = 38.
    const float cx = -38.4f + 3.2f * static_cast<float>(i % 25);
    const float cz = -38.0f + 4.0f * static_cast<float>(i / 25);
    // One radian per second, so 300 steps make 6 radians, just short of a full circle. The
    // position depends only on the index and step, with nothing accumulated, which is what lets
    // both worlds move their boxes identically.
    const float angle = static_cast<float>(step) * kStep + 1.5707963f * static_cast<float>(i % 4);
    return {cx + std::cos(angle), 0.5f, cz + std::sin(angle)};
}

// Trigger spheres on a 20 x 10 grid over the middle of the field, where the balls land.
glm::vec3 TriggerAt(int i) {
    // Trigger 45 is in column 5 of row 2, at (-9, 0.5, -11).
    return {-19.0f + 2.0f * static_cast<float>(i % 20), 0.5f, -19.0f + 4.0f * static_cast<float>(i / 20)};
}

// A simple picking stream over the whole field.
struct RayStream {
    // The seed is fixed, so each new stream repeats the same numbers; the engine and Bullet ray
    // benchmarks depend on this to cast identical rays.
    uint32_t state = 2024u;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus. The result is
        // scaled to between -40 and 40, well inside the ground's 50 m half-width.
        state = 1664525u * state + 1013904223u;
        return (static_cast<float>(state) / 4294967296.0f - 0.5f) * 80.0f;
    }
};

// ---- the engine
// --------------------------------------------------------------------------------------------

class Tally : public engine::Behaviour {
  public:
    void OnCollisionEnter(const engine::Collision&) override { ++notices; }
    void OnCollisionExit(const engine::Collision&) override { ++notices; }
    void OnTriggerEnter(engine::Collider&) override { ++notices; }
    void OnTriggerExit(engine::Collider&) override { ++notices; }
    // Shared by all balls and zones, and it outlives the scenes, so the benchmark resets it before
    // its first iteration.
    static inline long long notices = 0;
};

// The engine's half of the comparison. Counts, sizes and positions must stay in line with
// BulletScene, or the overhead figure compares two different workloads.
struct EngineScene {
    EngineScene() {
        engine::GameObject& ground = runtime.CreateObject("ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
        for (int i = 0; i < kBodies; ++i) {
            engine::GameObject& ball = runtime.CreateObject("ball");
            ball.transform().SetPosition(BodyStart(i));
            ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
            ball.AddComponent<engine::Rigidbody>();
            ball.AddComponent<Tally>();
        }
        for (int i = 0; i < kMovers; ++i) {
            engine::GameObject& mover = runtime.CreateObject("mover");
            mover.transform().SetPosition(MoverAt(i, 0));
            // It has no Rigidbody: the box moves because Step sets its transform, and the physics
            // world has to pick that up. That following is part of the cost measured here.
            mover.AddComponent<engine::BoxCollider>();
            movers.push_back(&mover.transform());
        }
        for (int i = 0; i < kTriggers; ++i) {
            engine::GameObject& zone = runtime.CreateObject("zone");
            zone.transform().SetPosition(TriggerAt(i));
            auto& sphere = zone.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(1.5f);
            sphere.SetIsTrigger(true);
            zone.AddComponent<Tally>();
        }
    }
    // Moves the boxes first so that this step sees their new places, then steps and delivers the
    // notices. It calls the physics world directly instead of running a whole frame, so other
    // per-frame work stays out of the comparison.
    void Step(int step) {
        for (int i = 0; i < kMovers; ++i)
            movers[static_cast<size_t>(i)]->SetPosition(MoverAt(i, step));
        runtime.physics().Step(kStep);
        runtime.physics().DispatchNotifications();
    }

    engine::Runtime runtime;
    // Points at transforms owned by the runtime's objects, so it is valid only while those movers
    // exist.
    std::vector<engine::Transform*> movers;
};

// ---- bare Bullet: the same bodies, set up as the engine sets them up
// ---------------------------------------

struct BulletScene {
    // Bullet takes half extents, so 50, 0.5, 50 is the engine's 100 x 1 x 100 ground. The angular
    // damping set below is a per-second fraction that Bullet raises to the step's length, so at
    // 0.02 s it comes to dividing the spin by 1.001 each step.
    BulletScene()
        : ground(btVector3(50.0f, 0.5f, 50.0f)), ball(0.5f), box(btVector3(0.5f, 0.5f, 0.5f)), zone(1.5f) {
        btVector3 inertia;
        // All balls share one shape and a mass of 1, so the inertia is worked out once.
        ball.calculateLocalInertia(1.0f, inertia);
        AddStill(ground, {0.0f, -0.5f, 0.0f}, 0);
        for (int i = 0; i < kBodies; ++i) {
            // There is no motion state, so the start position is set on the body directly.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ball, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), engine::ToBullet(BodyStart(i))));
            // Angular drag 0.05 per second, as a default Rigidbody has.
            body->setDamping(0.0f, 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep));
            engine::ConfigureDynamicBody(*body, 0.5f);
            // Group 1 with mask -1, used for all three kinds of object, lets the group filter pass
            // any pair.
            bullet.world.addRigidBody(body.get(), 1, -1);
            bodies.push_back(std::move(body));
        }
        for (int i = 0; i < kMovers; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&box);
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), engine::ToBullet(MoverAt(i, 0))));
            // A kinematic object pushes the balls but is not pushed back; only Step moves it.
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            bullet.world.addCollisionObject(object.get(), 1, -1);
            movers.push_back(std::move(object));
        }
        for (int i = 0; i < kTriggers; ++i) {
            // With no contact response the zone still takes part in overlap detection, but balls
            // fall through it.
            AddStill(zone, TriggerAt(i), btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
    // The world keeps plain pointers to these objects. Members are destroyed in reverse order, so
    // the vectors would free them while the world, declared first, still listed them; they are
    // taken out here beforehand.
    ~BulletScene() {
        for (auto& object : still)
            bullet.world.removeCollisionObject(object.get());
        for (auto& object : movers)
            bullet.world.removeCollisionObject(object.get());
        for (auto& body : bodies)
            bullet.world.removeRigidBody(body.get());
    }
    // The shape is referenced, not owned, so it has to outlive the object; the shapes passed here
    // are members declared ahead of the vectors. Extra flags are added to the static one, and the
    // ground passes 0.
    void AddStill(btCollisionShape& shape, const glm::vec3& position, int flags) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), engine::ToBullet(position)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | flags);
        // Bullet skips a pair when both sides are inactive, so a sleeping still object costs no
        // contact work until something awake comes near.
        object->setActivationState(ISLAND_SLEEPING);
        bullet.world.addCollisionObject(object.get(), 1, -1);
        still.push_back(std::move(object));
    }
    void Step(int step) {
        for (int i = 0; i < kMovers; ++i) {
            btCollisionObject& mover = *movers[static_cast<size_t>(i)];
            mover.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), engine::ToBullet(MoverAt(i, step))));
            // Woken on every step, since a box left to sleep would be skipped against a sleeping
            // ball and could move into it without a contact.
            mover.setActivationState(ACTIVE_TAG);
        }
        // Zero substeps makes Bullet advance once by exactly the time given, with no accumulator
        // or interpolation, so one call matches one engine step.
        bullet.world.stepSimulation(kStep, 0, kStep);
    }

    engine::BulletWorld bullet{engine::BroadphaseKind::BulletTree};
    btBoxShape ground;
    btSphereShape ball;
    btBoxShape box;
    btSphereShape zone;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> movers;
    std::vector<std::unique_ptr<btCollisionObject>> still;
};

// Each iteration builds both scenes untimed, then steps them in turn for 300 steps of 0.02 s (the drop, the
// pile-up and the settling, with the movers stirring the pile throughout), each step timed on its own, so a
// machine that slows down or speeds up during the run affects both alike and the ratio holds.
void BM_PhysicsStepAgainstBulletFloor(benchmark::State& state) {
    double engineSeconds = 0.0;
    double floorSeconds = 0.0;
    long long steps = 0;
    // The library may run this function more than once, and the tally is static, so an earlier
    // run's notices must not carry over.
    Tally::notices = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        auto engineScene = std::make_unique<EngineScene>();
        auto floorScene = std::make_unique<BulletScene>();
        state.ResumeTiming();
        for (int step = 1; step <= kSteps; ++step) {
            // The order alternates so that neither side always runs after the other: at step 1
            // Bullet goes first, at step 2 the engine does.
            const bool engineFirst = step % 2 == 0;
            for (int turn = 0; turn < 2; ++turn) {
                // The library's own timer covers both worlds together, so the split between them
                // comes from this clock.
                const auto start = Clock::now();
                if ((turn == 0) == engineFirst) {
                    engineScene->Step(step);
                    engineSeconds += std::chrono::duration<double>(Clock::now() - start).count();
                } else {
                    floorScene->Step(step);
                    floorSeconds += std::chrono::duration<double>(Clock::now() - start).count();
                }
            }
        }
        steps += kSteps;
        state.PauseTiming();
        engineScene.reset();
        floorScene.reset();
        state.ResumeTiming();
    }
    state.counters["engine_ms_per_step"] = 1000.0 * engineSeconds / static_cast<double>(steps);
    state.counters["floor_ms_per_step"] = 1000.0 * floorSeconds / static_cast<double>(steps);
    // If the engine took 3.6 s where Bullet took 3.0 s, this gives 20 percent; a negative figure
    // means the engine was faster.
    state.counters["overhead_percent"] = 100.0 * (engineSeconds / floorSeconds - 1.0);
    state.counters["notices_per_run"] =
        static_cast<double>(Tally::notices) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepAgainstBulletFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- picking rays
// --------------------------------------------------------------------------------------------

void BM_PhysicsPickingRays(benchmark::State& state) {
    // The scene is first run through all its steps, untimed, so the rays meet the settled pile and
    // not the starting grid.
    EngineScene scene;
    for (int step = 1; step <= kSteps; ++step)
        scene.Step(step);
    const engine::PhysicsWorld& physics = scene.runtime.physics();
    long long hits = 0;
    for (auto _ : state) {
        // Restarted for each iteration, so every iteration casts the same 10,000 rays.
        RayStream stream;
        for (int ray = 0; ray < kRays; ++ray) {
            // x is drawn before z here and in the Bullet version; swapping them in one place would
            // give the two different rays.
            const float x = stream.Next();
            const float z = stream.Next();
            hits += physics.Raycast({x, 60.0f, z}, {0.0f, -1.0f, 0.0f}, 100.0f).has_value() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    // The rate is rays per second over all iterations, and inverting it gives seconds per ray: 2
    // ms for an iteration of 10,000 rays reads as 200 ns.
    state.counters["per_ray"] = benchmark::Counter(
        kRays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsPickingRays)->Unit(benchmark::kMillisecond);

// The same rays over the same moves as BM_PhysicsPickingRays, as the lower bound to hold it
// against. From y = 60 to y = -40 is the 100 m that the engine's ray is given.
void BM_PhysicsPickingRaysBulletFloor(benchmark::State& state) {
    BulletScene scene;
    for (int step = 1; step <= kSteps; ++step)
        scene.Step(step);
    long long hits = 0;
    for (auto _ : state) {
        RayStream stream;
        for (int ray = 0; ray < kRays; ++ray) {
            const float x = stream.Next();
            const float z = stream.Next();
            const btVector3 from(x, 60.0f, z);
            const btVector3 to(x, -40.0f, z);
            // The callback remembers the closest hit so far, so each ray needs a new one; a reused
            // one would carry over the previous ray's hit.
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            scene.bullet.world.rayTest(from, to, closest);
            hits += closest.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["per_ray"] = benchmark::Counter(
        kRays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsPickingRaysBulletFloor)->Unit(benchmark::kMillisecond);

}  // namespace
