#pragma once
// A stand-in objective label that names the selected mission's objective by number, every frame, for
// missions one to twelve; any other mission leaves the label as it is.
#include <string_view>

#include "engine/object/behaviour.h"

class MissionObjectiveText : public engine::Behaviour {
  public:
    void Update() override;

    /// The text shown for a selected mission, or empty when the label is left alone.
    static std::string_view TextFor(int missionSelected);
};
