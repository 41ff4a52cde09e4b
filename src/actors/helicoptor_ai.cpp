/*
 * Flies a helicopter round its waypoints and shoots at Target_Object from two alternating muzzles.
 * LateUpdate drives it: Fire raises WaitForFiring, which suspends flight, and either StartMoving
 * or the last round lowers it again. ReloadMachineGun refills Ammo on a timer. With
 * MultipleTargets set, the target is drawn from the shared ActiveSelectedHeliCopters group at
 * start and after each full round of the route. Without a target the helicopter neither flies nor
 * fires.
 */
#include "actors/helicoptor_ai.h"

#include <spdlog/spdlog.h>

#include "actors/active_selected_heli_copters.h"
#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/runtime.h"
#include "player/mover_bullet.h"

void HelicoptorAI::DrawGroupTarget() {
    if (ActiveSelectedHeliCopters* group = ActiveSelectedHeliCopters::instance.get()) {
        Target_Object = group->DrawTarget();
    }
}

void HelicoptorAI::Start() {
    if (MultipleTargets) DrawGroupTarget();
    Current_index = 0;
    Current_target = Waypoint(0);
    StartAircraft();
    WaitForFiring = false;
    // The starting Ammo is the full load that ReloadMachineGun restores, so it is saved before any
    // shot.
    MaxAmmo = Ammo;
    MuzzleFLASH = runtime().scenes().LoadResource("MuzzleFlash");
    onceCalled = false;
}

void HelicoptorAI::LateUpdate() {
    ShowHealth();
    if (!Target_Object) return;
    const float distance = TargetInView();
    // A negative distance counts as no view of the target. During a firing pause the range limit
    // is dropped, so a target that draws away is still shot at.
    if (distance >= 0.0f && (distance < kAttackRange || WaitForFiring) && Ammo > 0 &&
        GameManager::StartMission) {
        Fire();
    }
    // Fire may have raised the flag just above, so flight stops in the same frame as the shot.
    if (WaitForFiring) return;
    FlyTowardWaypoint();
    engine::GameObject* waypoint = Current_target.get();
    if (waypoint &&
        glm::distance(transform().position(), waypoint->transform().position()) < kWaypointReach) {
        Next_point();
    }
}

void HelicoptorAI::Next_point() {
    // With 4 waypoints the index runs 0, 1, 2, 3 and back to 0, and only that wrap draws a new
    // target.
    if (Current_index < WaypointCount() - 1) {
        ++Current_index;
    } else {
        Current_index = 0;
        if (MultipleTargets) DrawGroupTarget();
    }
    Current_target = Waypoint(Current_index);
}

void HelicoptorAI::Fire() {
    const float now = runtime().clock().time();
    // nextFireTime holds the time of the last shot. With FireRate 2 and a shot at 10 s, the next
    // one needs a time beyond 12 s.
    if (!(now > nextFireTime + FireRate)) return;
    const glm::vec3 aim = Target_Object->transform().position();
    for (const auto& muzzle : {Instantiate_obj1, Instantiate_obj2}) {
        if (muzzle) muzzle->transform().LookAt(aim);
    }
    const bool second = instPointBool;
    instPointBool = !instPointBool;
    TempPoint = second ? Instantiate_obj2 : Instantiate_obj1;
    if (engine::GameObject* muzzle = TempPoint.get()) {
        const engine::Transform& at = muzzle->transform();
        const auto hit = runtime().physics().Raycast(at.position(), at.forward());
        // Only a clear line to the target fires; a blocked one still spends the shot.
        if (hit && hit->gameObject->name() == Target_Object->name()) {
            if (HeliBullet) {
                if (engine::GameObject* bullet =
                        runtime().scenes().Instantiate(*HeliBullet, at.position(), glm::quat(1, 0, 0, 0))) {
                    if (auto* mover = bullet->FindComponent<MoverBullet>()) {
                        mover->Target1 = hit->gameObject;
                        mover->SpeedMax = kBulletSpeed;
                    }
                }
            }
            // The shared flash carries a light and no lifetime of its own; left in place they would pile up.
            if (MuzzleFLASH) {
                if (engine::GameObject* flash =
                        runtime().scenes().Instantiate(*MuzzleFLASH, at.position(), glm::quat(1, 0, 0, 0))) {
                    runtime().Destroy(*flash, kFlashSeconds);
                }
            }
        }
    }
    nextFireTime = now;
    if (Ammo > 0) {
        WaitForFiring = true;
        --Ammo;
        // From Ammo 3, the first two shots leave 2 and 1 and hold the helicopter still; the third
        // leaves 0, frees it to fly and starts the reload.
        if (Ammo == 0) {
            WaitForFiring = false;
            Invoke("ReloadMachineGun", static_cast<float>(Reload_Time));
        }
    } else {
        WaitForFiring = false;
        Invoke("ReloadMachineGun", static_cast<float>(Reload_Time));
    }
    // onceCalled allows one pending StartMoving, so later shots in the same pause do not schedule
    // more.
    if (!onceCalled && WaitForFiring) {
        Invoke("StartMoving", static_cast<float>(Reload_Time));
        onceCalled = true;
    }
}

void HelicoptorAI::StartMoving() {
    WaitForFiring = false;
    onceCalled = false;
}

void HelicoptorAI::ReloadMachineGun() {
    Ammo = MaxAmmo;
}

void HelicoptorAI::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject& other = collision.gameObject;
    spdlog::debug("{}", other.tag());
    // TakeHit goes first, and a hit it reports as handled ends here. Otherwise a rocket or missile
    // kills an unshielded helicopter whatever its health, and both count as Rocket_Kills.
    if (TakeHit(other)) return;
    if (!MyShield && (other.CompareTag(tags::kRocket) || other.CompareTag(tags::kMessile))) {
        spdlog::debug("{}", other.tag());
        myHealth = 0.0f;
        ++GameManager::Rocket_Kills;
        Death();
    }
}

void HelicoptorAI::Downed() {
    // The group is optional; with no instance this does nothing.
    if (ActiveSelectedHeliCopters* group = ActiveSelectedHeliCopters::instance.get())
        group->ActiveHeliNumber();
}
