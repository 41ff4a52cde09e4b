#include "missions/staged_unlock_mission.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "engine/runtime/runtime.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"

namespace {
// ChangeScopes with a slot no weapon has hides every scope overlay.
constexpr int kNoScope = -1;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void StagedUnlockMission::Start() {
    once = true;
    SetActive(Group1.get(), true);
    OnMissionStart();
}

void StagedUnlockMission::LevelComplete() {
    GameManager::LevelCleared = true;
}

void StagedUnlockMission::GameOver() {
    GameManager::GameOver = true;
}

void StagedUnlockMission::Tick() {
    const Stage stages[] = {
        {kMissileKills, MessileBtn.get(), MessileBtnLock.get(), Group2.get(), 0, true},
        {kRocketKills, RocketBtn.get(), RocketBtnLock.get(), Group3.get(), 1, false},
        {kLockOnKills, TargetmessileBtn.get(), TargetmessileBtnLock.get(), Group4.get(), 2, false},
    };
    // Tested in order within one tick, so a kill count that leaps several thresholds starts every one of
    // those unlocks and the flight ends up going to the last.
    for (const Stage& stage : stages) {
        // A stage without its button could never keep its latch and would restart its flight every tick.
        if (!stage.button) continue;
        if (GameManager::Total_Kills >= stage.kills && !stage.button->activeSelf()) Unlock(stage);
    }
    RestoreFireControl();
    if (GameManager::Total_Kills >= kWinKills && once) {
        once = false;
        DeclareWin();
    }
    if (MoveCam) MoveCamera(StartPos, Pos2);
}

void StagedUnlockMission::Unlock(const Stage& stage) {
    stage.button->SetActive(true);
    SetActive(stage.padlock, false);
    SetActive(ShootButton.get(), false);
    if (PlayerController* drone = playerControls.get()) drone->shoot = false;
    if (stage.releaseFire) {
        if (PlayerController* drone = PlayerController::instance.get()) drone->ShootUp();
    }
    engine::Transform* rig = PlayerToMove.get();
    if (rig) {
        // The flight owns the rig until it arrives; the look would otherwise pull it back toward its old
        // post.
        if (auto* look = rig->gameObject().FindComponent<SmoothMouseLook>()) look->SetEnabled(false);
        StartPos = rig->position();
    }
    Pos2 = stage.target;
    lerpPct = 0.0f;
    MoveCam = true;
    SetActive(stage.group, true);
    if (gamplaymanager* menus = gamplaymanager::instance.get()) menus->ChangeScopes(kNoScope);
    OnUnlock();
}

// Only the lock-on missile needs the fire control back, and only once there is something to fire at.
void StagedUnlockMission::RestoreFireControl() {
    const PlayerController* drone = playerControls.get();
    engine::GameObject* lockOn = TargetmessileBtn.get();
    engine::GameObject* fire = ShootButton.get();
    if (drone && lockOn && fire && drone->LockTarget_count >= 1 && lockOn->activeSelf() &&
        !fire->activeSelf()) {
        fire->SetActive(true);
    }
}

void StagedUnlockMission::MoveCamera(glm::vec3 /*startPosition*/, int b) {
    engine::Transform* rig = PlayerToMove.get();
    const engine::Transform* target =
        b >= 0 && b < static_cast<int>(Targets.size()) ? Targets[static_cast<size_t>(b)].get() : nullptr;
    if (!rig || !target) return;
    if (lerpPct < 1.0f) {
        lerpPct += runtime().clock().deltaTime() * lerpMultiplier;
        rig->SetPosition(glm::mix(StartPos, target->position(), std::clamp(lerpPct, 0.0f, 1.0f)));
        return;
    }
    // The look takes the vantage point as its new rest position, so it resumes from here when re-enabled.
    if (auto* look = rig->gameObject().FindComponent<SmoothMouseLook>()) {
        look->transform().SetPosition(target->position());
        look->RePosition();
    }
    MoveCam = false;
}
