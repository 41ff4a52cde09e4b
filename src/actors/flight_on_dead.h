#pragma once
// The death answer of an aircraft and the empty markers scenes carry on planes: "OnDead" reaches a listener
// on every unit kind and changes nothing.
#include "engine/object/behaviour.h"

namespace engine {
class GameObject;
}

class FlightOnDead : public engine::Behaviour {
  public:
    /// Answers the "OnDead" message; `killer` is the object that made the kill.
    virtual void OnDead(engine::GameObject* killer);
};

/// Marks an enemy plane in scene data; it does nothing.
class Plane_AI : public engine::Behaviour {};

/// Marks the player's plane in scene data; it does nothing, not even each frame.
class Plane_Player : public engine::Behaviour {};
