#include "player/smooth_mouse_look.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "engine/base/game_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "player/night_vision_image_effect.h"

namespace {
constexpr float kLoadGraceSeconds = 2.0f;
// The smoothed drag hands out each finger pixel twice over (half, a quarter, ...), so half of it is 1:1.
constexpr float kDragScale = 0.5f;
// A held arrow key slides this many view heights a second at sensitivity 1.
constexpr float kKeyViewsPerSecond = 0.6f;
// The close look of the focus button; the second press returns to the height the camera had.
constexpr float kFocusHeight = 10.0f;
// Below this the camera would sink into the ground and the screen would go blank.
constexpr float kLowestHeight = 4.0f;
// A camera nearly level with the ground would make its ground span endless.
constexpr float kSteepestSine = 0.25f;
constexpr float kFallbackFieldOfView = 50.0f;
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
    // A camera put down somewhere new rests there instead of drifting on with the glide it had before.
    velocity = glm::vec3(0.0f);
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
    const engine::Input& input = runtime().input();
    // Sensitivity 1 keeps the ground under the finger: a finger pixel moves the view by one pixel's worth.
    const glm::vec2 pixel = GroundPerPixel();
    if (input.touchCount() == 0) {
        const float pace = kKeyViewsPerSecond * sensitivityAmt * clock.deltaTime() *
                           static_cast<float>(input.screenSize().y);
        if (positionX >= minimumX && positionX <= maximumX)
            positionX += input.GetAxis("Horizontal") * pace * pixel.x;
        if (positionY >= minimumY && positionY <= maximumY)
            positionY += input.GetAxis("Vertical") * pace * pixel.y;
    } else {
        // The drag is measured y down: dragging up the screen moves the view toward +Z.
        const glm::vec2 drag = aim.OnDragDirection(true, runtime()) * kDragScale;
        const float scale = sensitivityAmt * clock.timeScale();
        positionX += drag.x * pixel.x * scale;
        positionY -= drag.y * pixel.y * scale;
    }
    positionX = std::clamp(positionX, minimumX, maximumX);
    positionY = std::clamp(positionY, minimumY, maximumY);
    engine::Transform* rig = myTransform.get();
    if (!rig) return;
    const glm::vec3 goal(positionX, std::max(FOV, kLowestHeight), positionY);
    rig->SetPosition(engine::SmoothDamp(rig->position(), goal, velocity, DampMove, clock.deltaTime()));
}

void SmoothMouseLook::Focus() {
    if (FocusBool) {
        heightBeforeFocus = FOV;
        FOV = kFocusHeight;
    } else {
        FOV = heightBeforeFocus;
    }
    FocusBool = !FocusBool;
}

// World units that one screen pixel spans on the ground at the middle of the view, across (x) and up the
// screen (y, stretched by the camera's tilt).
glm::vec2 SmoothMouseLook::GroundPerPixel() const {
    const auto* camera = gameObject().FindComponentInChildren<engine::Camera>();
    const engine::Transform& eye = camera ? camera->transform() : transform();
    const float fieldOfView = camera ? camera->fieldOfView : kFallbackFieldOfView;
    const float sine = std::max(-eye.forward().y, kSteepestSine);
    const float distance = std::max(eye.position().y, kLowestHeight) / sine;
    const float screenHeight = static_cast<float>(std::max(runtime().input().screenSize().y, 1));
    const float across = 2.0f * distance * std::tan(glm::radians(fieldOfView) * 0.5f) / screenHeight;
    return {across, across / sine};
}

void SmoothMouseLook::ChangFOV(float value) {
    FOV = value;
}

void SmoothMouseLook::NightVIsionEnable() {
    if (engine::GameObject* camera = NightVisionCam.get()) {
        if (auto* effect = camera->FindComponent<NightVisionImageEffect>()) effect->SetEnabled(NightVision);
    }
    if (engine::Text* label = NightVisionState.get()) label->text = NightVision ? "NV ON" : "NV OFF";
    NightVision = !NightVision;
}
