#pragma once
// A button that hides or shows the two groups of target marker images.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Image;
}

class DisableTargets : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> TargetBlue;
    engine::Ref<engine::Image> TargetRed;

    /// Toggles every image of both groups and names the next action on the button.
    void Click();
};
