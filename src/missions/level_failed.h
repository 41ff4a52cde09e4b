#pragma once
// Fails the mission the moment it appears: placing an object that carries it, or instantiating a template
// with it, loses the mission; the object removes itself 4 s later.
#include "engine/object/behaviour.h"

class LevelFailed : public engine::Behaviour {
  public:
    void Start() override;

    /// Game seconds the object stays after reporting the loss.
    static constexpr float kLifetimeSeconds = 4.0f;
};
