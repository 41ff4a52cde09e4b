#pragma once
// A control that reports press, release and click. A press comes when a finger goes down on it, the release
// when that finger lifts (wherever it is), and the click only when it lifts over the same button without
// having turned into a drag. Listeners are C++ (the events) or data (the call lists, see UiCall).
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/schedule/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Graphic;

class Button final : public Behaviour, public PointerReceiver {
  public:
    /// False: presses and clicks are ignored (the button still catches the pointer).
    bool interactable = true;
    /// The graphic that shows the state; empty uses the graphic on the button's own object.
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UiCall> onClick;
    std::vector<UiCall> onPress;
    std::vector<UiCall> onRelease;

    Event<> clicked;
    Event<> pressed;
    Event<> released;

    /// Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    /// Held by at least one finger (or a simulated press).
    bool isPressed() const { return pressCount_ > 0; }
    /// The colour the state asks of the target graphic.
    glm::vec4 StateColor() const;
    Graphic* FindTargetGraphic() const;

    // What a finger does, for automation and key shortcuts. A press or click does nothing (and returns false)
    // unless a finger could do it: the button active, enabled and interactable, and no canvas group above it
    // faded out or letting pointers through. A release does nothing unless the button is held.
    bool SimulatePress();
    bool SimulateRelease();
    /// Press, release and click, as a tap does.
    bool SimulateClick();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

    /// The pointer id of presses made by automation and key shortcuts.
    static constexpr int kSimulatedPointerId = -100;

  private:
    bool IsReachable() const;

    int pressCount_ = 0;
    // The last pointer-up released a press; only such an up may click.
    bool releasedPress_ = false;
};

}  // namespace engine
