#include "engine/ui/button.h"

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout_internal.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

glm::vec4 Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

Graphic* Button::FindTargetGraphic() const {
    if (Graphic* target = targetGraphic.get()) return target;
    return gameObject().FindComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    ++pressCount_;
    pressed.Raise();
    InvokeUiCalls(onPress, runtime());
}

void Button::OnPointerUp(const PointerEventData&) {
    // Only presses that were taken are released, so listeners always see pairs.
    releasedPress_ = pressCount_ > 0;
    if (!releasedPress_) return;
    --pressCount_;
    released.Raise();
    InvokeUiCalls(onRelease, runtime());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!releasedPress_ || !IsInteractable()) return;
    releasedPress_ = false;
    clicked.Raise();
    InvokeUiCalls(onClick, runtime());
}

// A hidden button forgets its presses without reporting releases, so a panel closing under a finger does not
// fire its controls; whoever hides a held control releases what it started.
void Button::OnDisable() {
    pressCount_ = 0;
    if (Graphic* target = FindTargetGraphic()) target->SetTint(normalColor);
}

bool Button::IsReachable() const {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    const UiNode node = NodeOf(gameObject(), runtime().input().screenSize());
    return node.alpha > 0.0f && node.blocksRaycasts;
}

bool Button::SimulatePress() {
    if (!IsReachable()) return false;
    PointerEventData data;
    data.pointerId = kSimulatedPointerId;
    OnPointerDown(data);
    return true;
}

bool Button::SimulateRelease() {
    if (!isActiveAndEnabled() || pressCount_ == 0) return false;
    PointerEventData data;
    data.pointerId = kSimulatedPointerId;
    OnPointerUp(data);
    return true;
}

bool Button::SimulateClick() {
    if (!IsReachable()) return false;
    PointerEventData data;
    data.pointerId = kSimulatedPointerId;
    OnPointerDown(data);
    OnPointerUp(data);
    // The release may have hidden or disabled the button, as a finger's would.
    if (isActiveAndEnabled()) OnPointerClick(data);
    return true;
}

}  // namespace engine
