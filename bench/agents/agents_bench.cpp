// The agents workload through the engine's own objects, behaviours, fixed step, colliders, triggers and ray
// casts. Usage: valkoreth_agents N VARIANT (VARIANT: script | bodies | areas); prints one line, and the time
// of the physics phase alone on stderr.
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "agents_workload.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Counters {
    long long enters = 0;
    long long exits = 0;
    long long rayAgentHits = 0;
    long long rayHits = 0;
    // The counts as the last frame's rays found them (see RayProbe).
    long long reportedEnters = 0;
    long long reportedExits = 0;
};

// The time between the last agent's move and the start of the next step: the physics step and the delivery
// of its notifications.
struct PhaseClock {
    std::optional<Clock::time_point> scriptsDone;
    Clock::duration physics{};
    void PhysicsOver(Clock::time_point now) {
        if (scriptsDone) physics += now - *scriptsDone;
        scriptsDone.reset();
    }
};

class Agent : public engine::Behaviour {
  public:
    void FixedUpdate() override {
        walker.Step(runtime().clock().fixedDeltaTime());
        transform().SetPositionAndRotation(walker.position, walker.rotation);
    }
    // Both objects of a pair hear it; the agent whose trigger it is counts it.
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.isTrigger()) ++counters->enters;
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (!other.isTrigger()) ++counters->exits;
    }

    agents::Walker walker;
    Counters* counters = nullptr;
};

// Created after the agents, so it runs when all of them have moved.
class ScriptsDone : public engine::Behaviour {
  public:
    void FixedUpdate() override { phases->scriptsDone = Clock::now(); }
    PhaseClock* phases = nullptr;
};

// Created before the agents, so its rays run first in every fixed step: before the agents move.
//
// The workload's frame starts with the notifications of the step before, so the 600 measured frames deliver
// those of steps 0 to 599. The engine delivers a step's notifications right after it, within the same frame;
// the probe's call at the start of each step is the point that matches the start of the workload's frame, so
// it takes the counts there and the last frame reports what steps 1 to 599 delivered.
class RayProbe : public engine::Behaviour {
  public:
    void FixedUpdate() override {
        phases->PhysicsOver(Clock::now());
        counters->reportedEnters = counters->enters;
        counters->reportedExits = counters->exits;
        const engine::PhysicsWorld& physics = runtime().physics();
        const engine::LayerMask mask =
            engine::LayerMask::Of(agents::kAgentLayer) | engine::LayerMask::Of(agents::kGroundLayer);
        for (int ray = 0; ray < agents::kRaysPerFrame; ++ray) {
            const glm::vec2 point = agents::DrawPoint(*random, side);
            const auto hit = physics.Raycast({point.x, agents::kRayHeight, point.y}, {0.0f, -1.0f, 0.0f},
                                             agents::kRayLength, mask);
            if (!hit) continue;
            ++counters->rayHits;
            if (hit->gameObject->layer() == agents::kAgentLayer) ++counters->rayAgentHits;
        }
    }

    agents::Lcg* random = nullptr;
    double side = 0.0;
    Counters* counters = nullptr;
    PhaseClock* phases = nullptr;
};

}  // namespace

// One object and one behaviour per agent walking a loop of four waypoints on the fixed step, with a sphere
// collider that follows it ("bodies") and a trigger sphere around it ("areas"), while a probe casts 100
// downward rays per frame. The same workload runs on another engine for a side-by-side ratio, so every
// detail of it is kept as written.
int main(int argc, char** argv) {
    agents::Options options;
    if (!agents::ParseOptions(argc, argv, options)) return 2;
    const bool bodies = options.variant != agents::Variant::Script;
    const bool areas = options.variant == agents::Variant::Areas;

    engine::Runtime runtime;
    runtime.clock().SetFixedDeltaTime(agents::kStep);
    // Triggers see the agents' bodies only, not the ground.
    runtime.physics().IgnoreLayerCollision(agents::kAgentLayer, agents::kGroundLayer);

    const double side = agents::ArenaSide(options.count);
    Counters counters;
    PhaseClock phases;
    agents::Lcg waypointRandom(12345u);
    agents::Lcg rayRandom(777u);

    engine::GameObject& ground = runtime.CreateObject("ground");
    ground.SetLayer(agents::kGroundLayer);
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    const auto groundSide = static_cast<float>(side + 20.0);
    ground.AddComponent<engine::BoxCollider>().SetSize({groundSide, 1.0f, groundSide});

    auto& probe = runtime.CreateObject("probe").AddComponent<RayProbe>();
    probe.random = &rayRandom;
    probe.side = side;
    probe.counters = &counters;
    probe.phases = &phases;

    std::vector<Agent*> agentList;
    agentList.reserve(static_cast<size_t>(options.count));
    for (long i = 0; i < options.count; ++i) {
        engine::GameObject& object = runtime.CreateObject("agent");
        object.SetLayer(agents::kAgentLayer);
        auto& agent = object.AddComponent<Agent>();
        agent.walker.Place(waypointRandom, side);
        agent.counters = &counters;
        object.transform().SetPositionAndRotation(agent.walker.position, agent.walker.rotation);
        if (bodies) object.AddComponent<engine::SphereCollider>().SetRadius(agents::kBodyRadius);
        if (areas) {
            auto& area = object.AddComponent<engine::SphereCollider>();
            area.SetRadius(agents::kAreaRadius);
            area.SetCenter(agents::kAreaCenter);
            area.SetIsTrigger(true);
        }
        agentList.push_back(&agent);
    }
    runtime.CreateObject("scripts done").AddComponent<ScriptsDone>().phases = &phases;

    const auto start = Clock::now();
    for (int frame = 0; frame < agents::kFrames; ++frame)
        runtime.Frame(agents::kStep);
    const auto stop = Clock::now();
    phases.PhysicsOver(stop);
    const double msPerFrame =
        std::chrono::duration<double, std::milli>(stop - start).count() / agents::kFrames;
    const double physicsMs =
        std::chrono::duration<double, std::milli>(phases.physics).count() / agents::kFrames;

    double checksum = 0.0;
    for (const Agent* agent : agentList) {
        const glm::vec3 position = agent->transform().position();
        checksum += static_cast<double>(position.x) + static_cast<double>(position.z);
    }
    agents::Report(options, msPerFrame, physicsMs, counters.reportedEnters, counters.reportedExits,
                   counters.rayAgentHits, checksum);
    const long long rays = static_cast<long long>(agents::kFrames) * agents::kRaysPerFrame;
    if (counters.rayHits != rays) {
        std::fprintf(stderr, "valkoreth_agents: %lld of %lld rays hit nothing\n", rays - counters.rayHits,
                     rays);
    }
    return 0;
}
