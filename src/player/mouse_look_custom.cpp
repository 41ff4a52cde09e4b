/*
 * Turns mouse movement into rotation of its own object. Update takes the difference from the last
 * mouse position and applies it to yaw, pitch or both, as axes says; pitch accumulates in
 * rotationY, while yaw is read back from the transform. Start freezes the rotation of a rigid
 * body, if there is one, so that physics does not turn the object as well.
 */
#include "player/mouse_look_custom.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace {
// Mouse motion is counted in tenths of a pixel, so a sensitivity of 15 turns 1.5 degrees per pixel.
constexpr float kMouseUnitsPerPixel = 0.1f;
}  // namespace

void MouseLookCustom::Start() {
    if (auto* body = gameObject().FindComponent<engine::Rigidbody>()) {
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    }
}

void MouseLookCustom::Update() {
    const engine::Input& input = runtime().input();
    const glm::vec2 mouse = input.mousePosition();
    // Screen y grows downward; moving the mouse up is a positive vertical motion.
    const glm::vec2 motion =
        hasLastMouse ? glm::vec2(mouse.x - lastMouse.x, lastMouse.y - mouse.y) * kMouseUnitsPerPixel
                     : glm::vec2(0.0f);
    // Stored before the early return below, so motion made while the button is up is dropped
    // instead of arriving as one jump at the next press.
    lastMouse = mouse;
    hasLastMouse = true;
    click = input.GetMouseButton(0);
    if (!click && clickToRotate) return;

    engine::Transform& self = transform();
    const glm::vec3 angles = self.localEulerAngles();
    switch (axes) {
        case RotationAxes::MouseX:
            self.Rotate(glm::vec3(0.0f, motion.x * sensitivityX, 0.0f));
            break;
        case RotationAxes::MouseY:
            // The sum is clamped, not the step: at 58 degrees, a motion of 1 at sensitivity 15
            // gives 73, held to 60.
            rotationY = std::clamp(rotationY + motion.y * sensitivityY, minimumY, maximumY);
            self.SetLocalEulerAngles(glm::vec3(-rotationY, angles.y, 0.0f));
            break;
        case RotationAxes::MouseXAndY: {
            const float yaw = angles.y + motion.x * sensitivityX;
            rotationY = std::clamp(rotationY + motion.y * sensitivityY, minimumY, maximumY);
            self.SetLocalEulerAngles(glm::vec3(-rotationY, yaw, 0.0f));
            break;
        }
    }
}
