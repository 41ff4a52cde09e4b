#pragma once
// A rocket launcher that fires an RPG rocket at a fixed interval while the mission runs.
#include "engine/object/behaviour.h"
#include "engine/scene/scenes.h"

class RPG_Shooter : public engine::Behaviour {
  public:
    /// The rocket.
    const engine::Template* RPG = nullptr;
    /// Seconds between rockets.
    float Time_ins = 0.0f;
    /// No launcher fires while this is true; set when a mission is decided.
    static inline bool stop = false;
    /// Seconds before the first rocket.
    float firstTime_ins = 0.0f;

    void Start() override;
    /// One launch ("InstantiateRPG", repeated by name).
    void InstantiateRPG();
};
