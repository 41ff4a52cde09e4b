#pragma once
// A mission's own name, objective, end messages and challenge texts. The mission-selection screen writes the
// selected mission's texts into the profile, and the mission's labels read them from there. A mission started
// some other way (straight from the command line, or by the next-mission control) would show the texts of
// whichever mission was selected last; this behaviour writes its own mission's texts instead, as the
// selection screen would, before any label reads them.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"

class MissionTexts : public engine::Behaviour {
  public:
    /// The mission's 0-based number: build index − 3.
    int Mission = 0;
    std::string LevelName;
    std::string MissionObjective;
    std::string ClearMessage;
    std::string FailedMessage;
    /// The challenge descriptions, in slot order.
    std::vector<std::string> Challenges;

    void Awake() override;

    /// The slot text of a completed challenge.
    static constexpr const char* kCompleted = "Completed";
};
