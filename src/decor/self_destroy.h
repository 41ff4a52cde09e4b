#pragma once
// Objects that tidy themselves away: after a lifetime (DestroyMe, SelfDestroy) or at once (RemoveParent,
// which can also unhook its object from its parent first, for debris that should stay where it fell).
#include "engine/object/behaviour.h"

class DestroyMe : public engine::Behaviour {
  public:
    /// Seconds of game time from the first frame.
    float destroy_time = 0.0f;

    void Start() override;
};

class SelfDestroy : public engine::Behaviour {
  public:
    /// Seconds of game time from the first frame.
    float m_time = 1.0f;

    void Start() override;
};

class RemoveParent : public engine::Behaviour {
  public:
    void Start() override;
    /// Leaves the parent where the object is in the world, unturned.
    void DeleteParent();
};
