#pragma once
// The settings control for analytics: off until the player switches it on, and the label always says which.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

class AnalyticsToggle : public engine::Behaviour {
  public:
    /// Shows "ANALYTICS OFF" or "ANALYTICS ON".
    engine::Ref<engine::Text> Label;

    void OnEnable() override;
    /// Bound to the control: flips the profile's "AnalyticsOn".
    void Toggle();

  private:
    void Refresh();
};
