#pragma once
// Basic training: the weapons come free one at a time (see StagedUnlockMission). This mission ticks on the
// physics step, may open in night vision, silences the mini-gun at each unlock and lets the mission manager
// sound the win.
#include "engine/object/ref.h"
#include "missions/staged_unlock_mission.h"

class PlayMiniGunsound;

class Level1Manager : public StagedUnlockMission {
  public:
    /// The mini-gun sound player, stopped at each unlock; optional.
    engine::Ref<PlayMiniGunsound> PlayMGSound;
    /// The mission opens in night vision.
    bool IsNightVision = false;

    void FixedUpdate() override;

  protected:
    void OnMissionStart() override;
    void OnUnlock() override;
    void DeclareWin() override;
};
