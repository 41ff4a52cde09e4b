/*
 * Turns button events and taps into shots. Each frame Update reads the rack's current weapon,
 * collects locks or moves the aim marker, and launches while shoot is set. ShootDown sets that
 * flag at once, sets it later through TurnShoot, or starts the ShootTarget routine for lock-on
 * missiles. DrawRay and ShootTarget_Once tie locking and salvo together: a salvo clears both, and
 * TurnON_ShootTarget_Once sets them again. Start has to run first, because it finds the rack and
 * creates the marker.
 */
#include "player/player_controller.h"

#include <spdlog/spdlog.h>

#include "actors/enemy_ai.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "player/mover_missile.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"
#include "player/weapon_launcher.h"

namespace keys = profile_keys;

namespace {

constexpr int kDefaultTargets = 3;
constexpr float kShotDelaySeconds = 1.0f;
constexpr float kSalvoIntervalSeconds = 1.0f;
constexpr float kLockRayLength = 1000.0f;
constexpr float kAimRayLength = 5000.0f;
}  // namespace

bool PlayerController::IsLockableTag(const engine::GameObject& unit) {
    for (std::string_view tag :
         {tags::kEnemy, tags::kTank, tags::kHeli, tags::kJet, tags::kHuman, tags::kEnemyRPG}) {
        if (unit.CompareTag(tag)) return true;
    }
    return false;
}

void PlayerController::Start() {
    instance = this;
    WeaponLauncher::OpenReloading.Add(this, &PlayerController::ShootUp);
    DrawRay = true;
    ProfileStore profile(runtime().store());
    // A limit of 0 would never let Update lock anything, since it needs LockTarget_count below the
    // limit; 0 is therefore replaced by 3 in the profile.
    if (profile.GetInt(keys::kTargetsValue) == 0) profile.SetInt(keys::kTargetsValue, kDefaultTargets);
    ShootTarget_Once = true;
    LockTarget_count = 0;
    TargetMessile = &runtime().CreateObject("TargetMessile");
    shoot = false;
    flight = gameObject().FindComponent<WeaponController>();
}

void PlayerController::OnDisable() {
    WeaponLauncher::OpenReloading.Remove(this, &PlayerController::ShootUp);
}

// Without a rack the answer is the machine gun: a press still sets shoot, but Update then finds
// nothing to launch.
int PlayerController::CurrentWeapon() const {
    const WeaponController* rack = flight.get();
    return rack ? rack->CurrentWeapon : WeaponController::kMachineGun;
}

void PlayerController::Update() {
    const int weapon = CurrentWeapon();
    if (engine::GameObject* focus = FocusBtn.get())
        focus->SetActive(weapon == WeaponController::kMachineGun ||
                         weapon == WeaponController::kLockOnMissile);

    // The limit is tested once per frame: several fingers landing together may lock past it.
    const int targets = ProfileStore(runtime().store()).GetInt(keys::kTargetsValue);
    // DrawRay is false from the moment a salvo is ordered, so the list cannot grow while
    // ShootTarget walks through it.
    if (weapon == WeaponController::kLockOnMissile && SmoothMouseLook::start && LockTarget_count < targets &&
        DrawRay) {
        const engine::Input& input = runtime().input();
        // The mouse is read only when no finger is down, so a touch that is also reported as a
        // click is not handled twice. Only a touch that began this frame counts; holding or
        // dragging locks nothing.
        if (input.touchCount() > 0) {
            for (const engine::Touch& touch : input.touches()) {
                if (touch.phase == engine::TouchPhase::Began) LockUnder(touch.position);
            }
        } else if (input.GetMouseButtonDown(0)) {
            spdlog::debug("mouse button");
            LockUnder(input.mousePosition());
        }
    }

    if (weapon == WeaponController::kMissile || weapon == WeaponController::kRocket) PlaceAimMarker();

    // Comes after PlaceAimMarker, so a missile or rocket launched this frame finds the marker
    // already moved.
    if (shoot) {
        if (WeaponController* rack = flight.get()) rack->LaunchWeapon();
        // Only the machine gun keeps firing while held; the others fire once per press.
        if (weapon != WeaponController::kMachineGun) shoot = false;
    }
}

// Only the object the ray reports is tried: a tap that meets a structure in front of an enemy
// locks nothing.
void PlayerController::LockUnder(const glm::vec2& screenPoint) {
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const auto hit = runtime().physics().Raycast(ray.origin, ray.direction, kLockRayLength);
    if (hit) TryLock(*hit->gameObject);
}

// Only units with their own lock marker can be locked, and each only once.
void PlayerController::TryLock(engine::GameObject& unit) {
    if (!IsLockableTag(unit)) return;
    EnemyAI* enemy = unit.FindComponent<EnemyAI>();
    // The mark sits on the enemy itself, so a second tap is refused without searching Target.
    if (!enemy || enemy->Registered) return;
    enemy->lockUI();
    Target.emplace_back(&unit);
    // Has to rise together with Target: ShootTarget takes its loop bound from the count and its
    // missiles' targets from the list.
    ++LockTarget_count;
    enemy->Registered = true;
}

// On a miss the marker stays where it was, so missiles keep their last aim.
void PlayerController::PlaceAimMarker() {
    engine::Camera* camera = engine::Camera::main(runtime());
    engine::GameObject* marker = TargetMessile.get();
    if (!camera || !marker) return;
    const engine::Ray ray = camera->ViewportPointToRay(kAimViewportPoint);
    if (const auto hit = runtime().physics().Raycast(ray.origin, ray.direction, kAimRayLength, Mask)) {
        marker->transform().SetPosition(hit->point);
    }
}

// OnshootStart goes out for every weapon, even when a lock-on press without locks then sends
// nothing.
void PlayerController::ShootDown() {
    OnshootStart.Raise();
    const int weapon = CurrentWeapon();
    if (weapon == WeaponController::kMachineGun) {
        shoot = true;
    } else if (weapon == WeaponController::kMissile || weapon == WeaponController::kRocket) {
        // The shot leaves a second after the press, even when the button is released before.
        Invoke("TurnShoot", kShotDelaySeconds);
    } else if (weapon == WeaponController::kLockOnMissile) {
        if (LockTarget_count == 0) return;
        DrawRay = false;
        // A further press during the salvo stops here; otherwise a second routine would walk the
        // same list.
        if (ShootTarget_Once) {
            StartRoutine(ShootTarget(kSalvoIntervalSeconds));
            ShootTarget_Once = false;
        }
    }
}

// Also runs at each OpenReloading, so OnshootEnd is raised then too, and a held machine gun stays
// silent until the next press.
void PlayerController::ShootUp() {
    OnshootEnd.Raise();
    if (WeaponLauncher* current = WeaponLauncher::instance.get()) current->AutoReload();
    // The locks of the lock-on missile survive a release.
    if (CurrentWeapon() != WeaponController::kLockOnMissile) shoot = false;
}

void PlayerController::TurnShoot() {
    shoot = true;
}

void PlayerController::TurnON_ShootTarget_Once() {
    ShootTarget_Once = true;
    DrawRay = true;
}

// With three locks, missiles leave at 0, 1 and 2 seconds. After the third the count is 0, so when
// the last wait ends the test 3 < 0 fails and the routine finishes.
engine::Routine PlayerController::ShootTarget(float intervalSeconds) {
    if (LockTarget_count == 0) co_return;
    for (int i = 0; i < LockTarget_count; ++i) {
        engine::Transform* spawnPoint = TargetMissileInsPos.get();
        // A missing template or spawn point skips the missile but not the wait or the clearing, so
        // the list is still emptied.
        if (TargetMessile_Prefab && spawnPoint && i < static_cast<int>(Target.size())) {
            engine::GameObject* missile = runtime().scenes().Instantiate(
                *TargetMessile_Prefab, spawnPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (missile) {
                if (auto* mover = missile->FindComponent<MoverMissile>())
                    mover->Target = Target[static_cast<size_t>(i)];
            }
        }
        // The last missile empties the list, which ends the loop after its wait.
        if (i + 1 == LockTarget_count) {
            Target.clear();
            LockTarget_count = 0;
        }
        co_await engine::Wait(intervalSeconds);
    }
}
