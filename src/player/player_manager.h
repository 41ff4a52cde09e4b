#pragma once
// Hooks the drone's cockpit cameras into the camera-view switcher, so the view key can cycle through them.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class PlayerController;

class PlayerManager : public engine::Behaviour {
  public:
    /// The drone's fire control, taken on creation.
    engine::Ref<PlayerController> PlayControl;
    /// The drone's cockpit cameras; empty entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> CockpitCameras;

    void Awake() override;
    void Start() override;
};
