/*
 * Turns a press or drag into a value and places the fill and the handle by it. Pointer input
 * becomes a fraction of the track, then a value that SetValue constrains, compares with the old
 * one and, if it differs, shows and announces. The visuals are written from the value and never
 * read back.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_internal.h"

namespace engine {
namespace {

bool IsReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Axis(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

}  // namespace

float Slider::Constrain(float candidate) const {
    // The limits may be given in falling order, while std::clamp needs low to be no greater than
    // high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float result = std::clamp(candidate, low, high);
    if (wholeNumbers) result = std::round(result);
    return result;
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Constrain(newValue);
    UpdateVisuals();
}

void Slider::SetValue(float newValue) {
    const float constrained = Constrain(newValue);
    // Compares after constraining, so a drag from 3.1 to 3.4 with wholeNumbers stays at 3 and
    // calls nobody.
    if (constrained == value) return;
    value = constrained;
    UpdateVisuals();
    valueChanged.Raise(value);
    // Read after the code listeners have run, so a value set by one of them is what the calls
    // bound in data receive.
    const MethodArgument argument = value;
    InvokeUiCalls(onValueChanged, runtime(), &argument);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    // Also holds for falling limits: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

void Slider::UpdateVisuals() {
    const int axis = Axis(direction);
    const bool reversed = IsReversed(direction);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors of the other
        // axis are left alone.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - t : t;
        // Anchors that meet have no span, so the handle's length along the axis comes from its
        // sizeDelta alone.
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    // The handle moves inside its parent, so that is the track; without a handle, the fill's parent; else the
    // slider.
    GameObject* track = &gameObject();
    if (RectTransform* handle = handleRect.get(); handle && handle->transform().parent()) {
        track = &handle->transform().parent()->gameObject();
    } else if (RectTransform* fill = fillRect.get(); fill && fill->transform().parent()) {
        track = &fill->transform().parent()->gameObject();
    }
    const UiNode node = NodeOf(*track, runtime().input().screenSize());
    const glm::vec2 local = PixelToElement(node, data.position);
    const int axis = Axis(direction);
    const float length = node.rect[axis + 2] - node.rect[axis];
    // A track without length has no fraction to measure, and the value stays as it is.
    if (length <= 0.0f) return;
    // The rectangle is relative to the track's pivot, so its lower edge is subtracted first: on a
    // track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, which counts as 0.25 when
    // reversed.
    const float t = std::clamp((local[axis] - node.rect[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(IsReversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}
void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace engine
