#pragma once
// The agents workload's fixed parts, shared by the engine's run and the bare Bullet run so that both make
// the very same moves: the generator, the arena, the waypoints and one agent's fixed step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/game_math.h"

namespace agents {

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr int kFrames = 600;
inline constexpr int kRaysPerFrame = 100;
inline constexpr int kAgentLayer = 1;
inline constexpr int kGroundLayer = 2;
inline constexpr float kBodyRadius = 0.5f;
inline constexpr float kAreaRadius = 1.5f;
inline constexpr glm::vec3 kAreaCenter{0.0f, 0.1f, 0.0f};
inline constexpr float kRayHeight = 20.0f;
inline constexpr float kRayLength = 21.0f;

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

enum class Variant { Script, Bodies, Areas };

struct Options {
    long count = 0;
    Variant variant = Variant::Script;
    const char* name = "";
};

/// Reads `N VARIANT`; false (after a usage line naming the program) when they are not a workload.
inline bool ParseOptions(int argc, char** argv, Options& options) {
    bool valid = argc == 3;
    if (valid) {
        char* end = nullptr;
        options.count = std::strtol(argv[1], &end, 10);
        options.name = argv[2];
        const std::string_view variant = argv[2];
        valid = *end == '\0' && options.count > 0 && options.count <= 1000000;
        if (variant == "script") {
            options.variant = Variant::Script;
        } else if (variant == "bodies") {
            options.variant = Variant::Bodies;
        } else if (variant == "areas") {
            options.variant = Variant::Areas;
        } else {
            valid = false;
        }
    }
    if (!valid) {
        std::fprintf(stderr, "usage: %s N VARIANT   (N > 0; VARIANT: script, bodies or areas)\n",
                     argc > 0 ? argv[0] : "agents");
    }
    return valid;
}

/// The side of the square arena, one agent per 100 m².
inline double ArenaSide(long count) {
    return 10.0 * std::sqrt(static_cast<double>(count));
}

/// A point of the arena at ray height or waypoint height, x then z drawn from the stream.
inline glm::vec2 DrawPoint(Lcg& random, double side) {
    const auto x = static_cast<float>((random.Next() - 0.5) * side);
    const auto z = static_cast<float>((random.Next() - 0.5) * side);
    return {x, z};
}

/// One agent walking its loop of four waypoints.
struct Walker {
    glm::vec3 waypoints[4];
    int index = 1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Place(Lcg& random, double side) {
        for (glm::vec3& waypoint : waypoints) {
            const glm::vec2 point = DrawPoint(random, side);
            waypoint = {point.x, 1.0f, point.y};
        }
        position = waypoints[0];
    }

    void Step(float dt) {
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
    }
};

/// The workload's line; `physicsMs` goes to a second line on stderr, so the first stays as every run prints
/// it.
inline void Report(const Options& options, double msPerFrame, double physicsMs, long long enters,
                   long long exits, long long rayAgentHits, double checksum) {
    std::printf(
        "valkoreth agents N=%ld variant=%s ms_per_frame=%.4f enters=%lld exits=%lld ray_agent_hits=%lld "
        "checksum=%.3f\n",
        options.count, options.name, msPerFrame, enters, exits, rayAgentHits, checksum);
    std::fprintf(stderr, "physics_ms_per_frame=%.4f\n", physicsMs);
}

}  // namespace agents
