/*
 * Drives a friendly unit along its waypoints and turns hits into halts, damage and death. Update
 * tries Drive first; only when the unit did not drive does it consider scheduling CheckShooting,
 * which ends a halt. The static stop and haltEnding are shared by all friendly units: one attacked
 * unit raises stop, and the others stand too until a CheckShooting lowers it. checkStop and
 * endsHalt belong to the single unit and track whether it still has to schedule or run that call.
 * Bullets and missiles go through WearDown, while a grenade kills at once.
 */
#include "actors/freind_tank_ai.h"

#include <spdlog/spdlog.h>

#include <glm/glm.hpp>

#include "actors/active_selected_heli_copters.h"
#include "actors/enemy_shooting.h"
#include "actors/route_start.h"
#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/audio/audio_source.h"
#include "engine/base/game_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "hud/create_my_icons_on_map.h"

namespace {

bool StillAlive(float health) {
    return static_cast<double>(health) > 0.01;
}

std::vector<engine::Transform*> RouteOf(const std::vector<engine::Ref<engine::GameObject>>& points) {
    std::vector<engine::Transform*> route;
    route.reserve(points.size());
    // A missing waypoint keeps its place as null, so indexes still match patrol; DriveRoute stands
    // still on it.
    for (const auto& point : points)
        route.push_back(point ? &point->transform() : nullptr);
    return route;
}

}  // namespace

bool FreindTankAI::HasGunner() const {
    return gameObject().FindComponent<EnemyShooting>() != nullptr;
}

void FreindTankAI::Start() {
    StopByShooting = false;
    if (engine::GameObject* sounds = runtime().FindObject(names::kSoundsSource)) {
        SoundSource = sounds->FindComponent<engine::AudioSource>();
    }
    // Static flags outlive the units, so each start clears what an earlier mission left behind.
    StaticDestroyed = false;
    stop = false;
    haltEnding = false;
    Destroyed = false;
    TotalHealth = 1.0f;
    if (MyHealthBar) MyHealthBar->fillAmount = 1.0f;
    if (engine::Transform* start = RouteStart(PatrolPoint, patrol, Currentpoint)) {
        transform().SetPosition(start->position());
    }
}

void FreindTankAI::Update() {
    if (MyHealthBar) MyHealthBar->fillAmount = TotalHealth;
    if (Drive()) return;
    // The end of a halt is scheduled by the attacked unit, or by any unit when nobody else will end it.
    if (stop && (checkStop || !haltEnding)) {
        checkStop = false;
        endsHalt = haltEnding = true;
        Invoke("CheckShooting", HasGunner() ? kHaltWithGunner : kHaltWithoutGunner);
    }
}

// Returns whether the unit drove this frame.
bool FreindTankAI::Drive() {
    if (stop || !GameManager::StartMission) return false;
    if (EnemyShooting* gunner = gameObject().FindComponent<EnemyShooting>()) {
        if (gunner->StartShooting || StopByShooting) return false;
        if (PatrolPoint) DriveRoute(std::vector<engine::Transform*>(PatrolPoint->transform().children()));
        if (!patrol.empty()) DriveRoute(RouteOf(patrol));
        return true;
    }
    if (PatrolPoint) DriveRoute(std::vector<engine::Transform*>(PatrolPoint->transform().children()));
    return true;
}

void FreindTankAI::DriveRoute(const std::vector<engine::Transform*>& route) {
    const int count = static_cast<int>(route.size());
    if (count == 0) return;
    // Keeps the subscripts below in range when the saved index lies past the end of this route.
    if (Currentpoint >= count) Currentpoint = 0;
    engine::Transform* target = route[Currentpoint];
    // A looping route turns back to the first waypoint once it has reached the last one.
    if (target && glm::distance(transform().position(), target->position()) < kWaypointReach) {
        // With 3 waypoints, index 2 is the last: Loop sends it back to 0, otherwise it stays 2 and
        // the unit covers the remaining distance and stands there.
        if (Currentpoint < count - 1) {
            ++Currentpoint;
        } else if (Loop) {
            Currentpoint = 0;
        }
    }
    target = route[Currentpoint];
    if (!target) return;
    const glm::vec3 goal = target->position();
    const float step = moveSpeed * runtime().clock().deltaTime();
    transform().SetPosition(engine::MoveTowards(transform().position(), goal, step));
    const glm::vec3 offset = goal - transform().position();
    // On arrival the offset is zero and gives no direction, so the last heading is kept.
    if (glm::dot(offset, offset) > 0.0f) transform().SetRotation(engine::LookRotation(offset));
}

void FreindTankAI::UnderAttack() {
    // Further hits during a halt neither prolong it nor play the attack sound again.
    if (stop) return;
    if (engine::AudioSource* sounds = SoundSource.get(); sounds && !sounds->isPlaying()) {
        sounds->PlayOneShot(Sound_Attack);
    }
    stop = true;
    checkStop = true;
    endsHalt = haltEnding = true;
}

void FreindTankAI::CheckShooting() {
    stop = false;
    checkStop = true;
    haltEnding = endsHalt = false;
}

void FreindTankAI::OnCollisionEnter(const engine::Collision& collision) {
    if (Destroyed || GameManager::LevelCleared || GameManager::GameOver) return;
    const engine::GameObject& other = collision.gameObject;
    if (other.CompareTag(tags::kBulletEnemy)) {
        spdlog::debug("bullet hit");
        WearDown(true);
    } else if (other.CompareTag(tags::kGrenad)) {
        ++GameManager::friendKilled;
        StaticDestroyed = Destroyed = stop = true;
        // Nobody is attacked, so nobody has the halt's end at hand yet; Update hands it to a survivor.
        haltEnding = false;
        if (IsGameOverBoss) {
            if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
        }
        if (MyDestroyEffect) {
            runtime().scenes().Instantiate(*MyDestroyEffect, transform().position(), glm::quat(1, 0, 0, 0));
        }
        // The effect above needs the old position, so it is spawned before the unit is moved away.
        // The unit lives on for 0.1 s, and Destroyed keeps further hits from being counted.
        transform().SetPosition(glm::vec3(0.0f));
        Invoke("DestroyNow", 0.1f);
    }
}

void FreindTankAI::TakeMessileDamage() {
    if (Destroyed) return;
    WearDown(false);
}

void FreindTankAI::WearDown(bool leaveHeliTargets) {
    UnderAttack();
    // Health is tested before the loss, so the hit that empties it does not kill. With
    // Health_bullet at 0.25, four hits take 1.0 down to 0 and the fifth calls Die.
    if (StillAlive(TotalHealth)) {
        TotalHealth -= Health_bullet;
    } else {
        Die(leaveHeliTargets);
    }
}

void FreindTankAI::Die(bool leaveHeliTargets) {
    ++GameManager::friendKilled;
    StaticDestroyed = Destroyed = true;
    if (MyDestroyEffect) {
        runtime().scenes().Instantiate(*MyDestroyEffect, transform().position(), glm::quat(1, 0, 0, 0));
    }
    if (IsGameOverBoss) {
        if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
    }
    // The fatal hit has itself raised stop through UnderAttack, or found it raised. This unit is
    // about to go and could not run a scheduled end, so the halt ends for everyone here.
    CheckShooting();
    if (leaveHeliTargets && MultipleTargetsForDrone) {
        if (ActiveSelectedHeliCopters* group = ActiveSelectedHeliCopters::instance.get()) {
            group->RemoveTargetFromList(&gameObject());
        }
    }
    runtime().Destroy(gameObject());
}

void FreindTankAI::DestroyNow() {
    runtime().Destroy(gameObject());
}

void FreindTankAI::OnDisable() {
    // A halt this unit was to end passes to the others.
    if (endsHalt) haltEnding = false;
    endsHalt = false;
    // The icon is an object of its own and would stay on the map after the unit is gone.
    if (CreateMyIconsOnMap* icons = gameObject().FindComponent<CreateMyIconsOnMap>();
        icons && icons->targetIcon) {
        runtime().Destroy(*icons->targetIcon);
    }
}

// Drive reads this flag only for a unit with a gunner; one without drives on through the overlap.
void FreindTankAI::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(tags::kFriend)) StopByShooting = true;
}

void FreindTankAI::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(tags::kFriend)) StopByShooting = false;
}
