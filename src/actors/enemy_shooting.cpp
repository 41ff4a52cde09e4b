/*
 * Makes firing decisions at a fixed interval: Start fills in defaults and schedules
 * InstantiateRPG, which measures the candidates that are present, lets Choose settle target and
 * distance, then fires or ceases. The outcome goes to the Animator's "Fire" flag, to
 * StartShooting, which a friendly unit checks before driving, and to StopMe of an EnemyAI on the
 * same object. Nothing is decided until GameManager::StartMission is true.
 */
#include "actors/enemy_shooting.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "actors/enemy_ai.h"
#include "core/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/base/game_math.h"
#include "engine/runtime/runtime.h"
#include "player/mover_bullet.h"

void EnemyShooting::Start() {
    MuzzleFLASH = runtime().scenes().LoadResource("MuzzleFlash");
    if (MinDistance == 0.0f) MinDistance = 15.0f;
    if (FIrstIns == 0.0f) FIrstIns = 3.0f;
    if (RepeatIns == 0.0f) RepeatIns = 1.0f;
    Dist.assign(Targets.size(), 0.0f);
    distance = 0.0f;
    InvokeRepeating("InstantiateRPG", FIrstIns, RepeatIns);
}

glm::vec3 EnemyShooting::MuzzlePosition() const {
    return Origin ? Origin->transform().position() : transform().position();
}

void EnemyShooting::SetFire(bool fire) {
    if (engine::Animator* animator = gameObject().FindComponent<engine::Animator>())
        animator->SetBool("Fire", fire);
}

// The first candidate is taken when present; later ones replace it only when strictly nearer. With the first
// gone, the comparison starts from the previous decision's distance, so an earlier choice may stand.
void EnemyShooting::Choose() {
    for (size_t i = 0; i < Targets.size(); ++i) {
        if (!Targets[i]) {
            // The measuring pass skips a missing candidate, so without this its last real distance
            // would linger and could win the minimum below.
            Dist[i] = kMissing;
            continue;
        }
        if (i == 0 || Dist[i] < distance) {
            target = Targets[i];
            distance = Dist[i];
        }
    }
    if (!Dist.empty()) distance = *std::min_element(Dist.begin(), Dist.end());
    // The minimum may belong to a candidate that was not taken, so the range test gets the
    // distance to the actual target.
    if (target) distance = glm::distance(target->transform().position(), MuzzlePosition());
}

void EnemyShooting::InstantiateRPG() {
    if (!GameManager::StartMission) return;
    Dist.resize(Targets.size(), 0.0f);
    for (size_t i = 0; i < Targets.size(); ++i) {
        if (Targets[i]) Dist[i] = glm::distance(Targets[i]->transform().position(), MuzzlePosition());
    }
    // This runs before Choose, so the gunner faces the target of the previous decision. Firing
    // lowers DoNotLookat, so an idle gunner starts turning one decision after its first shot.
    if (!DoNotLookat && target) {
        const glm::vec3 offset = target->transform().position() - transform().position();
        if (glm::dot(offset, offset) > 0.0f) transform().SetRotation(engine::LookRotation(offset));
    }
    Choose();
    const bool firing = target && distance < MinDistance;
    if (firing) {
        SetFire(true);
        if (MuzzleFLASH) {
            // The shared flash carries a light and no lifetime of its own; left in place they would pile up.
            engine::GameObject* flash =
                runtime().scenes().Instantiate(*MuzzleFLASH, MuzzlePosition(), glm::quat(1, 0, 0, 0));
            if (flash) runtime().Destroy(*flash, kFlashSeconds);
        }
        if (EnemyBullet) {
            if (engine::GameObject* bullet =
                    runtime().scenes().Instantiate(*EnemyBullet, MuzzlePosition(), glm::quat(1, 0, 0, 0))) {
                if (auto* mover = bullet->FindComponent<MoverBullet>()) mover->Target1 = target;
            }
        }
        DoNotLookat = false;
        StartShooting = true;
    } else {
        SetFire(false);
        StartShooting = false;
        DoNotLookat = true;
    }
    // Written on every decision, so it also releases the unit once the target is out of range.
    if (EnemyAI* unit = gameObject().FindComponent<EnemyAI>()) unit->StopMe = firing;
    if (!target) SetFire(true);
}
