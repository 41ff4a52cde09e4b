#include "player/smooth_mouse_look.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "engine/base/game_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/slider.h"
#include "player/night_vision_image_effect.h"

namespace {
constexpr float kLoadGraceSeconds = 2.0f;
// A drag's pixels are worth a tenth of a key's full deflection.
constexpr float kDragScale = 0.1f;
constexpr float kFocusNear = 0.0f;
constexpr float kFocusFar = 20.0f;
}  // namespace

void SmoothMouseLook::RePosition() {
    if (GameManager* manager = GameManager::instance.get()) FOV = manager->CurrentZoom;
    start = false;
    timeSinceLoad = kLoadGraceSeconds;
    once = true;
    if (gamplaymanager* menus = gamplaymanager::instance.get()) MySlider = menus->MySlider;
    if (engine::Slider* slider = MySlider.get()) sensitivity = slider->value;
    FocusBool = true;
    aim.Initial(glm::vec2(runtime().input().screenSize()));
    if (auto* body = gameObject().FindComponent<engine::Rigidbody>()) {
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    }
    myTransform = &transform();
    const glm::vec3 position = transform().position();
    positionX = position.x;
    positionY = position.z;
    sensitivityAmt = sensitivity;
}

void SmoothMouseLook::Start() {
    RePosition();
    if (IsTutorialLevel) {
        SetEnabled(false);
        IsTutorialLevel = false;
    }
}

void SmoothMouseLook::Update() {
    if (engine::Slider* slider = MySlider.get()) sensitivityAmt = slider->value;
    const engine::Clock& clock = runtime().clock();
    // The pause scale is tiny but above 0, so a paused camera still takes (vanishingly small) input.
    if (clock.timeSinceLevelLoad() < timeSinceLoad || clock.timeScale() <= 0.0f) return;
    if (once) {
        start = true;
        once = false;
    }
    const float scale = sensitivityAmt * clock.timeScale();
    const engine::Input& input = runtime().input();
    if (input.touchCount() == 0) {
        if (positionX >= minimumX && positionX <= maximumX) positionX += input.GetAxis("Horizontal") * scale;
        if (positionY >= minimumY && positionY <= maximumY) positionY += input.GetAxis("Vertical") * scale;
    } else {
        // The drag is measured y down: dragging up the screen moves the view toward +Z.
        const glm::vec2 drag = aim.OnDragDirection(true, runtime()) * kDragScale;
        positionX += drag.x * scale;
        positionY -= drag.y * scale;
    }
    positionX = std::clamp(positionX, minimumX, maximumX);
    positionY = std::clamp(positionY, minimumY, maximumY);
    engine::Transform* rig = myTransform.get();
    if (!rig) return;
    const glm::vec3 goal(positionX, FOV, positionY);
    rig->SetPosition(engine::SmoothDamp(rig->position(), goal, velocity, DampMove, clock.deltaTime()));
}

void SmoothMouseLook::Focus() {
    FOV = FocusBool ? kFocusNear : kFocusFar;
    FocusBool = !FocusBool;
}

void SmoothMouseLook::ChangFOV(float value) {
    FOV = value;
}

void SmoothMouseLook::NightVIsionEnable() {
    if (engine::GameObject* camera = NightVisionCam.get()) {
        if (auto* effect = camera->FindComponent<NightVisionImageEffect>()) effect->SetEnabled(NightVision);
    }
    NightVision = !NightVision;
}
