#pragma once
// Keeps a second camera over the main one: same X, Z and heading, its own height, pitch and roll.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class SyncCameras : public engine::Behaviour {
  public:
    /// The main camera to follow.
    engine::Ref<engine::Transform> cam;

    void Update() override;
};
