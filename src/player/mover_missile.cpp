/*
 * Flies a missile through its rigid body and steers it per frame. FixedUpdate sets the velocity
 * along the nose, while Update turns the nose toward Target, so a turn reaches the path at the
 * next fixed step. Start records the time from which Update measures the final activation.
 */
#include "player/mover_missile.h"

#include "engine/base/game_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "player/damage.h"
#include "player/player_controller.h"

namespace {
// In its last half second a missile activates on every frame, so it bursts before it is removed.
constexpr float kActivationLeadSeconds = 0.5f;
}  // namespace

void MoverMissile::Start() {
    timeCount = runtime().clock().time();
    runtime().Destroy(gameObject(), LifeTime);
}

void MoverMissile::FixedUpdate() {
    engine::Rigidbody* body = gameObject().FindComponent<engine::Rigidbody>();
    if (!body) return;
    const float step = runtime().clock().fixedDeltaTime();
    engine::Random& random = runtime().random();
    glm::vec3 velocity = transform().forward() * Speed * step;
    velocity += glm::vec3(random.Range(-Noise.x, Noise.x), random.Range(-Noise.y, Noise.y),
                          random.Range(-Noise.z, Noise.z));
    body->SetVelocity(velocity);
    // With the default of 80 for both values Speed stays put; it grows only when it starts below
    // SpeedMax.
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::Update() {
    const engine::Clock& clock = runtime().clock();
    // With the default LifeTime of 5 this holds from 4.5 seconds after Start.
    if (clock.time() >= timeCount + LifeTime - kActivationLeadSeconds) {
        if (Damage* damage = gameObject().FindComponent<Damage>()) damage->Active();
    }
    if (engine::GameObject* target = Target.get()) {
        engine::Transform& self = transform();
        const glm::quat toTarget = engine::LookRotation(target->transform().position() - self.position());
        self.SetRotation(engine::Slerp(self.rotation(), toTarget, clock.deltaTime() * Damping));
    }
    if (Seeker) {
        PlayerController* drone = PlayerController::instance.get();
        // Read after the turn above, so a new marker steers from the next frame; without a drone
        // the Target is cleared and the missile keeps its heading.
        Target = drone ? drone->TargetMessile : engine::Ref<engine::GameObject>();
    } else {
        ++timetorock;
    }
    if (!Target) locked = false;
}
