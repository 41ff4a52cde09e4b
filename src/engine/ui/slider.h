#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The fill rectangle and
// the handle follow the value (their anchors along the slider's axis are set from it each time the UI is laid
// out).
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/schedule/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_call.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Behaviour, public PointerReceiver, public DragReceiver {
  public:
    bool interactable = true;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    /// The current value. Writing the field (data, automation) notifies nobody; SetValue does.
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start of the track to the value; optional.
    Ref<RectTransform> fillRect;
    /// Placed at the value; its parent is the track a drag measures along. Optional.
    Ref<RectTransform> handleRect;
    /// Called when the value changes through SetValue or the pointer; the new value is the argument of
    /// methods the entry gives no argument of its own.
    std::vector<UiCall> onValueChanged;
    Event<float> valueChanged;

    /// Clamps (and rounds with wholeNumbers); when the value changes, tells the listeners.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// Where the value lies between minValue and maxValue, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    bool IsInteractable() const;
    /// Moves the fill and the handle to the value.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEnable() override { UpdateVisuals(); }
    /// Keeps the fill and handle on a value written straight into the field.
    void LateUpdate() override { UpdateVisuals(); }

  private:
    float Constrain(float candidate) const;
    void SetFromPointer(const PointerEventData& data);
};

}  // namespace engine
