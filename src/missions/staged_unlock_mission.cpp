#include "missions/staged_unlock_mission.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"

namespace {
// ChangeScopes with a slot no weapon has hides every scope overlay.
constexpr int kNoScope = -1;
// The waiting weapon button grows by up to this share, this many radians a second.
constexpr float kPulseDepth = 0.18f;
constexpr float kPulseRate = 7.0f;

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
    Guide();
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
    if (engine::GameObject* earlier = ButtonFor(taught)) earlier->transform().SetLocalScale(glm::vec3(1.0f));
    taught = stage.target + 1;
    taken = false;
    if (stage.target < static_cast<int>(UnlockHints.size()))
        ShowHint(UnlockHints[static_cast<size_t>(stage.target)]);
    OnUnlock();
}

// Once the drone stands on its new post the fire control is back for every weapon that can fire; the lock-on
// missile can only once something is locked.
void StagedUnlockMission::RestoreFireControl() {
    const PlayerController* drone = playerControls.get();
    engine::GameObject* fire = ShootButton.get();
    if (!drone || !fire || MoveCam) return;
    const bool canFire = CurrentWeapon() != WeaponController::kLockOnMissile || drone->LockTarget_count >= 1;
    if (fire->activeSelf() != canFire) fire->SetActive(canFire);
}

// The flight has landed: the aim comes back with the scope of whichever weapon the player holds.
void StagedUnlockMission::HandBack() {
    engine::Transform* rig = PlayerToMove.get();
    if (auto* look = rig ? rig->gameObject().FindComponent<SmoothMouseLook>() : nullptr)
        look->SetEnabled(true);
    if (gamplaymanager* menus = gamplaymanager::instance.get()) menus->ChangeScopes(CurrentWeapon());
    RestoreFireControl();
}

// Until the player takes the new weapon its button pulses under the line that asks for it; once taken, a line
// on how to use it stays a few seconds.
void StagedUnlockMission::Guide() {
    if (taught == 0) return;
    const float now = runtime().clock().unscaledTime();
    engine::GameObject* button = ButtonFor(taught);
    if (!taken && CurrentWeapon() == taught) {
        taken = true;
        if (button) button->transform().SetLocalScale(glm::vec3(1.0f));
        if (taught - 1 < static_cast<int>(UseHints.size()))
            ShowHint(UseHints[static_cast<size_t>(taught - 1)]);
        useHintUntil = now + kUseHintSeconds;
    }
    if (!taken) {
        const float pulse = 1.0f + kPulseDepth * (0.5f + 0.5f * std::sin(now * kPulseRate));
        if (button) button->transform().SetLocalScale(glm::vec3(pulse, pulse, 1.0f));
        return;
    }
    engine::GameObject* hint = Hint.get();
    if (hint && hint->activeSelf() && now >= useHintUntil) hint->SetActive(false);
}

void StagedUnlockMission::ShowHint(const std::string& text) {
    engine::GameObject* hint = Hint.get();
    if (!hint) return;
    if (auto* label = hint->FindComponentInChildren<engine::Text>(true)) label->text = text;
    hint->SetActive(true);
}

int StagedUnlockMission::CurrentWeapon() const {
    const PlayerController* drone = playerControls.get();
    const auto* rack = drone ? drone->gameObject().FindComponent<WeaponController>() : nullptr;
    return rack ? rack->CurrentWeapon : WeaponController::kMachineGun;
}

engine::GameObject* StagedUnlockMission::ButtonFor(int slot) const {
    switch (slot) {
        case WeaponController::kMissile:
            return MessileBtn.get();
        case WeaponController::kRocket:
            return RocketBtn.get();
        case WeaponController::kLockOnMissile:
            return TargetmessileBtn.get();
        default:
            return nullptr;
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
    HandBack();
}
