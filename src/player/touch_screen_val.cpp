/*
 * Reduces a frame's touches to one drag vector. With no finger followed, the first touch inside
 * the area and off the interface is adopted, and both anchor points start on it, so its first
 * frame reports zero. Later frames measure from the older anchor.
 */
#include "player/touch_screen_val.h"

#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"

namespace {
// The left fifth of the screen carries the weapon controls, not the view.
constexpr float kAreaLeftShare = 0.2f;
constexpr glm::vec2 kDefaultScreen{1280.0f, 720.0f};
}  // namespace

TouchScreenVal::TouchScreenVal() {
    Initial(kDefaultScreen);
}

void TouchScreenVal::Initial(glm::vec2 screenSize) {
    // At 1280 wide the area starts at x = 256.
    AreaTouch = glm::vec4(kAreaLeftShare * screenSize.x, 0.0f, screenSize.x, screenSize.y);
    fingerID = -1;
}

bool TouchScreenVal::Contains(glm::vec2 point) const {
    return point.x >= AreaTouch.x && point.x < AreaTouch.x + AreaTouch.z && point.y >= AreaTouch.y &&
           point.y < AreaTouch.y + AreaTouch.w;
}

// Touch positions arrive with the origin at the top left, the frame the area is laid out in.
glm::vec2 TouchScreenVal::OnDragDirection(bool fixdrag, engine::Runtime& runtime) {
    glm::vec2 motion{0.0f};
    for (const engine::Touch& touch : runtime.input().touches()) {
        const glm::vec2 point = touch.position;
        if (!Contains(point) || runtime.ui().IsPointerOverUi(touch.fingerId)) {
            if (touch.fingerId == fingerID) fingerID = -1;
            continue;
        }
        if (fingerID == -1) {
            fingerID = touch.fingerId;
            controllerPositionTemp = point;
            controllerPositionNext = point;
        }
        if (touch.fingerId != fingerID) continue;
        controllerPositionNext = point;
        motion = controllerPositionNext - controllerPositionTemp;
        // Moving the anchor halfway makes the motion fade: after an 8 pixel move, a resting finger
        // reports 8, then 4, then 2.
        if (fixdrag) controllerPositionTemp = glm::mix(controllerPositionTemp, controllerPositionNext, 0.5f);
        // Letting go comes last, so the lifting frame still reports its motion.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            fingerID = -1;
    }
    return motion;
}
