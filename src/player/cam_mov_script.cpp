/*
 * Flies the rig by interpolation, one fixed step at a time. A start method records where the rig
 * is, resets the progress and sets the direction flags; FixedUpdate then advances the flight once
 * LerpStart is set. An outward flight ends by opening the instructions menu, the return flight in
 * HandBack, which switches this behaviour off and passes the rig to the mouse look.
 */
#include "player/cam_mov_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "engine/base/game_math.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"

namespace {
constexpr float kEnemiesActSeconds = 5.0f;
// The aiming camera looks down at this pitch.
constexpr float kAimingPitchDegrees = 60.0f;
}  // namespace

void CamMovScript::StartFlight(const engine::Ref<engine::Transform>& lookAt,
                               const engine::Ref<engine::Transform>& destination) {
    InitialPosTransform = transform().position();
    lerpPct = 0.0f;
    LerpToObject = true;
    TargetToLookAt = lookAt;
    TargetToLerpTo = destination;
    if (!ExcludeStopAll) {
        GameManager::StartMission = true;
        Invoke("StopEnemyAgain", kEnemiesActSeconds);
    }
}

void CamMovScript::StartLerpToObject() {
    StartFlight(TargetTooLookAt1, LerpPos1);
}

void CamMovScript::StartLerpToNextObject() {
    StartFlight(TargetToLookAt2, LerpPos2);
    playAudio = true;
}

void CamMovScript::StopEnemyAgain() {
    GameManager::StartMission = false;
}

void CamMovScript::LerpBackToOriginalPos() {
    InitialPosTransform = transform().position();
    lerpPct = 0.0f;
    // FixedUpdate tests LerpToObject first, so leaving it set would keep the return flight from
    // running.
    LerpToObject = false;
    LerpToOriginalPos = true;
    // Left on, the look-at would turn the rig back to the point of interest in the step that hands
    // over, where no tilt follows it.
    lookAtObject = false;
    returnFrom = transform().localRotation();
}

void CamMovScript::FixedUpdate() {
    engine::Transform& rig = transform();
    // Looking does not wait for LerpStart, but does nothing until a flight has named a target.
    if (lookAtObject) {
        if (engine::Transform* lookAt = TargetToLookAt.get()) rig.LookAt(lookAt->position());
    }
    if (!LerpStart) return;
    const float step = runtime().clock().deltaTime() * lerpMultiplier;
    if (LerpToObject) {
        if (lerpPct < 1.0f) {
            lerpPct += step;
            if (engine::Transform* destination = TargetToLerpTo.get()) {
                // Progress may overshoot, say 0.98 + 0.05 = 1.03; the clamp puts the rig exactly
                // on the destination, and the arrival branch runs on the following step.
                rig.SetPosition(
                    glm::mix(InitialPosTransform, destination->position(), std::min(lerpPct, 1.0f)));
            }
        } else {
            gamplaymanager* menus = gamplaymanager::instance.get();
            if (menus) menus->OtherMenuopen(menus->InstructionsMenu.get());
            playAudio = false;
        }
    } else if (LerpToOriginalPos) {
        if (lerpPct < 1.0f) {
            lerpPct += step;
            const float t = std::min(lerpPct, 1.0f);
            engine::Transform* post = PositionToRetunTo.get();
            const GameManager* manager = GameManager::instance.get();
            if (post && manager) {
                // Only X and Z come from the post; the height is the game manager's ZoomFov.
                const glm::vec3 goal(post->position().x, manager->ZoomFov, post->position().z);
                rig.SetPosition(glm::mix(InitialPosTransform, goal, t));
            }
            // The tilt starts from where the flight left the view, so it never swings up to the horizon.
            const glm::quat aiming = engine::EulerToRotation(glm::vec3(kAimingPitchDegrees, 0.0f, 0.0f));
            rig.SetLocalRotation(glm::slerp(returnFrom, aiming, t));
        } else {
            HandBack();
        }
    }
}

// The aiming camera takes the rig where the flight left it.
void CamMovScript::HandBack() {
    // LerpToOriginalPos stays set, so switching this behaviour off is what keeps the hand-back
    // from repeating on the next step.
    SetEnabled(false);
    if (gamplaymanager* menus = gamplaymanager::instance.get()) {
        menus->OtherMenuopen(menus->gamplaymenu.get());
        menus->SwitchWeapon(WeaponController::kMachineGun);
    }
    if (auto* look = gameObject().FindComponent<SmoothMouseLook>()) {
        look->SetEnabled(true);
        // Makes the look rest where the flight ended instead of pulling the rig back to its old
        // post.
        look->RePosition();
    }
    // The rig's turning behaviour belongs to the scene decorations; it is known here only by its registered
    // name.
    for (const auto& component : gameObject().components()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        const engine::ClassInfo* info = component->classInfo();
        if (behaviour && info && info->name == "RotatePlayer") behaviour->SetEnabled(true);
    }
}
