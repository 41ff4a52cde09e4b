#include "player/bullet.h"

#include <cmath>

#include "engine/runtime/runtime.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kLaunchDelaySeconds = 0.25f;
// The launch speed is worked out for standard gravity, whatever the flight's own gravity is.
constexpr float kLaunchGravity = 9.8f;

struct Arc {
    float vx;
    float vy;
    float seconds;
};

Arc LaunchArc(float distance, float firingAngleDegrees) {
    const float angle = firingAngleDegrees * kDegreesToRadians;
    const float speedSquared = distance / (std::sin(2.0f * angle) / kLaunchGravity);
    const float speed = std::sqrt(speedSquared);
    const float vx = speed * std::cos(angle);
    return Arc{vx, speed * std::sin(angle), distance / vx};
}
}  // namespace

void bullet::Awake() {
    Projectile = &transform();
}

void bullet::Start() {
    if (engine::Transform* aim = target.get()) transform().LookAt(aim->position());
    StartRoutine("SimulateProjectile");
}

engine::Routine bullet::SimulateProjectile() {
    co_await engine::Wait(kLaunchDelaySeconds);
    engine::Transform* shell = Projectile.get();
    engine::Transform* aim = target.get();
    if (!shell || !aim) co_return;
    const Arc arc = LaunchArc(glm::distance(shell->position(), aim->position()), firingAngle);
    shell->LookAt(aim->position());
    float elapsed = 0.0f;
    while (elapsed < arc.seconds) {
        // The shell flies the arc it was given, even if the target moves or goes away meanwhile.
        shell = Projectile.get();
        if (!shell) co_return;
        const float dt = runtime().clock().deltaTime();
        shell->Translate(glm::vec3(0.0f, (arc.vy - elapsed * gravity) * dt, arc.vx * dt));
        elapsed += dt;
        co_await engine::NextFrame();
    }
}
