#pragma once
// Night shift: the weapons come free one at a time (see StagedUnlockMission). This mission ticks every frame,
// leaves the night vision as the scene has it, and sounds its own win, clearing the mission 4 seconds later.
#include "missions/staged_unlock_mission.h"

class Level5Manager : public StagedUnlockMission {
  public:
    void Update() override;

    static constexpr float kWinDelaySeconds = 4.0f;

  protected:
    void DeclareWin() override;
};
