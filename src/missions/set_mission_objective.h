#pragma once
// A label that shows the selected mission's objective, or, on an end panel, its clear or failure message
// with the panel's title written into the first child of the label's parent.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

class SetMissionObjective : public engine::Behaviour {
  public:
    /// Which text the label shows; the first one set wins, none leaves the label as it is.
    bool isObjectiveText = true;
    bool isClearMessage = false;
    bool isFailedMessage = false;

    void Start() override;

    /// The titles written to the end panels.
    static constexpr const char* kClearTitle = "Mission Accomplished!";
    static constexpr const char* kFailedTitle = "Mission Failed!";

  private:
    void SetTitle(const char* title);

    engine::Ref<engine::Text> myText;
};
