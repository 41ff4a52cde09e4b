#pragma once
// Readies a mission scene at its start: hides the play controls and the briefing, switches the scene's chosen
// objects on and off, puts the view in the mission's night-vision state, and then either flies the camera to
// its point of interest (where the briefing opens) or hands control to the player straight away. The space
// key hands control over at any time.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class CanvasGroup;
}

class Mission1Manager : public engine::Behaviour {
  public:
    /// The drone rig; it carries the aiming camera and the camera mover.
    engine::Ref<engine::GameObject> Player;
    /// Switched on and off before the first frame; empty entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;
    /// The off-screen indicators, faded out until the player has control.
    engine::Ref<engine::CanvasGroup> OffScreenIndicator;
    /// Open with the flight to the point of interest; false hands control over on the first frame.
    bool PerformLerp = false;
    /// The mission is played in night vision.
    bool IsNightVision = false;

    void Start() override;
    void Update() override;

    /// Switches the scene's chosen objects and fades out the off-screen indicators.
    void StartFunc();
    /// Starts the intro flight with the play controls hidden.
    void StopControls();
    /// Hands control to the player: the camera flies back to its post and the briefing closes.
    void StartControls();
    /// Kept for the controls that are bound to it; it has nothing to switch.
    void ToggleControls() {}

    /// How long after the scene load the intro flight waits.
    static constexpr float kFlightDelaySeconds = 1.0f;

  private:
    float timeSinceLoad = 3.0f;
    // The first frame's hand-over (or flight) is still to come.
    bool Once = true;
    bool handedOver = false;
};
