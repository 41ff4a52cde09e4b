#pragma once
// Scripted flights of the camera rig: to a point of interest while looking at it, on to a second one, and
// back to the player's post, tilting down to the aiming pitch as it arrives, where the aiming camera takes
// over with the machine gun selected. A flight to a point of interest lets the enemies act for 5 seconds.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class CamMovScript : public engine::Behaviour {
  public:
    /// The player's post: the return flight ends above its X and Z.
    engine::Ref<engine::Transform> PositionToRetunTo;
    /// Destinations of the first and second flight, and what the camera looks at on each.
    engine::Ref<engine::Transform> LerpPos1;
    engine::Ref<engine::Transform> LerpPos2;
    engine::Ref<engine::Transform> TargetTooLookAt1;
    engine::Ref<engine::Transform> TargetToLookAt2;
    /// Where the current flight started.
    glm::vec3 InitialPosTransform{0.0f};
    /// Flights are processed; the caller sets it before the first one.
    bool LerpStart = false;
    /// Progress of the current flight, 0..1, and its gain per second.
    float lerpPct = 0.0f;
    float lerpMultiplier = 0.0f;
    /// A flight to a point of interest is running.
    bool LerpToObject = false;
    /// The return flight is running.
    bool LerpToOriginalPos = false;
    /// Flights leave the enemies as they are.
    bool ExcludeStopAll = false;

    void FixedUpdate() override;

    void StartLerpToObject();
    void StartLerpToNextObject();
    /// The enemies hold still again ("StopEnemyAgain", called by name 5 seconds after a flight starts).
    void StopEnemyAgain();
    void LerpBackToOriginalPos();

  private:
    void StartFlight(const engine::Ref<engine::Transform>& lookAt,
                     const engine::Ref<engine::Transform>& destination);
    void HandBack();

    engine::Ref<engine::Transform> TargetToLookAt;
    engine::Ref<engine::Transform> TargetToLerpTo;
    bool lookAtObject = true;
    bool playAudio = false;
    glm::quat returnFrom{1.0f, 0.0f, 0.0f, 0.0f};
};
