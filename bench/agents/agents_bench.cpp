// The agents workload through the engine's own objects, behaviours, fixed step, colliders, triggers and ray
// casts. Usage: valkoreth_agents N VARIANT (VARIANT: script | bodies | areas); prints one line.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/game_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 600;
constexpr int kRaysPerFrame = 100;
constexpr int kAgentLayer = 1;
constexpr int kGroundLayer = 2;

// The workload's generator: u32 LCG, uniform in [0, 1) as a double.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ = 1664525u * state_ + 1013904223u;
        return static_cast<double>(state_) / 4294967296.0;
    }

  private:
    uint32_t state_;
};

struct Counters {
    long long enters = 0;
    long long exits = 0;
    long long rayAgentHits = 0;
    long long rayHits = 0;
    // The counts as the last frame's rays found them (see RayProbe).
    long long reportedEnters = 0;
    long long reportedExits = 0;
};

class Agent : public engine::Behaviour {
  public:
    void FixedUpdate() override {
        const float dt = runtime().clock().fixedDeltaTime();
        glm::vec3 target = waypoints[index];
        position = engine::MoveTowards(position, target, 5.0f * dt);
        if (glm::length(position - target) < 0.01f) {
            index = (index + 1) % 4;
            target = waypoints[index];
        }
        const glm::vec3 toTarget = target - position;
        if (glm::dot(toTarget, toTarget) > 1e-12f) {
            const glm::quat desired = engine::LookRotation(toTarget, engine::kWorldUp);
            rotation = glm::normalize(engine::Slerp(rotation, desired, std::min(1.0f, 8.0f * dt)));
        }
        transform().SetPositionAndRotation(position, rotation);
    }
    // Both objects of a pair hear it; the agent whose trigger it is counts it.
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.isTrigger()) ++counters->enters;
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (!other.isTrigger()) ++counters->exits;
    }

    glm::vec3 waypoints[4];
    int index = 1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Counters* counters = nullptr;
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
        counters->reportedEnters = counters->enters;
        counters->reportedExits = counters->exits;
        const engine::PhysicsWorld& physics = runtime().physics();
        const engine::LayerMask mask =
            engine::LayerMask::Of(kAgentLayer) | engine::LayerMask::Of(kGroundLayer);
        for (int ray = 0; ray < kRaysPerFrame; ++ray) {
            const auto x = static_cast<float>((random->Next() - 0.5) * side);
            const auto z = static_cast<float>((random->Next() - 0.5) * side);
            const auto hit = physics.Raycast({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}, 21.0f, mask);
            if (!hit) continue;
            ++counters->rayHits;
            if (hit->gameObject->layer() == kAgentLayer) ++counters->rayAgentHits;
        }
    }

    Lcg* random = nullptr;
    double side = 0.0;
    Counters* counters = nullptr;
};

int Usage() {
    std::fprintf(stderr, "usage: valkoreth_agents N VARIANT   (N > 0; VARIANT: script, bodies or areas)\n");
    return 2;
}

}  // namespace

// One object and one behaviour per agent walking a loop of four waypoints on the fixed step, with a sphere
// collider that follows it ("bodies") and a trigger sphere around it ("areas"), while a probe casts 100
// downward rays per frame. The same workload runs on another engine for a side-by-side ratio, so every
// detail of it is kept as written.
int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    char* end = nullptr;
    const long count = std::strtol(argv[1], &end, 10);
    const std::string_view variant = argv[2];
    if (*end != '\0' || count <= 0 || count > 1000000) return Usage();
    if (variant != "script" && variant != "bodies" && variant != "areas") return Usage();
    const bool bodies = variant != "script";
    const bool areas = variant == "areas";

    engine::Runtime runtime;
    runtime.clock().SetFixedDeltaTime(kStep);
    // Triggers see the agents' bodies only, not the ground.
    runtime.physics().IgnoreLayerCollision(kAgentLayer, kGroundLayer);

    const double side = 10.0 * std::sqrt(static_cast<double>(count));
    Counters counters;
    Lcg waypointRandom(12345u);
    Lcg rayRandom(777u);

    engine::GameObject& ground = runtime.CreateObject("ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    const auto groundSide = static_cast<float>(side + 20.0);
    ground.AddComponent<engine::BoxCollider>().SetSize({groundSide, 1.0f, groundSide});

    auto& probe = runtime.CreateObject("probe").AddComponent<RayProbe>();
    probe.random = &rayRandom;
    probe.side = side;
    probe.counters = &counters;

    std::vector<Agent*> agents;
    agents.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.CreateObject("agent");
        object.SetLayer(kAgentLayer);
        auto& agent = object.AddComponent<Agent>();
        for (glm::vec3& waypoint : agent.waypoints) {
            const auto x = static_cast<float>((waypointRandom.Next() - 0.5) * side);
            const auto z = static_cast<float>((waypointRandom.Next() - 0.5) * side);
            waypoint = {x, 1.0f, z};
        }
        agent.position = agent.waypoints[0];
        agent.counters = &counters;
        object.transform().SetPositionAndRotation(agent.position, agent.rotation);
        if (bodies) object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        if (areas) {
            auto& area = object.AddComponent<engine::SphereCollider>();
            area.SetRadius(1.5f);
            area.SetCenter({0.0f, 0.1f, 0.0f});
            area.SetIsTrigger(true);
        }
        agents.push_back(&agent);
    }

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame)
        runtime.Frame(kStep);
    const auto stop = std::chrono::steady_clock::now();
    const double msPerFrame = std::chrono::duration<double, std::milli>(stop - start).count() / kFrames;

    double checksum = 0.0;
    for (const Agent* agent : agents) {
        const glm::vec3 position = agent->transform().position();
        checksum += static_cast<double>(position.x) + static_cast<double>(position.z);
    }
    std::printf(
        "valkoreth agents N=%ld variant=%s ms_per_frame=%.4f enters=%lld exits=%lld ray_agent_hits=%lld "
        "checksum=%.3f\n",
        count, argv[2], msPerFrame, counters.reportedEnters, counters.reportedExits, counters.rayAgentHits,
        checksum);
    if (counters.rayHits != static_cast<long long>(kFrames) * kRaysPerFrame) {
        std::fprintf(stderr, "valkoreth_agents: %lld of %d rays hit nothing\n",
                     static_cast<long long>(kFrames) * kRaysPerFrame - counters.rayHits,
                     kFrames * kRaysPerFrame);
    }
    return 0;
}
