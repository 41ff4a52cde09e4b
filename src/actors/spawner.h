#pragma once
// Keeps a population of copies of a template topped up, one copy at a time, paced in frames.
#include "engine/object/behaviour.h"
#include "engine/scene/scenes.h"

class Spawner : public engine::Behaviour {
  public:
    /// The template; its tag identifies the population.
    const engine::Template* Objectman = nullptr;
    /// Frames counted since the last spawn.
    float timeSpawn = 0.0f;
    /// Frames between spawns; 0 or less means 10.
    int timeSpawnMax = 0;
    /// Population cap.
    float enemyCount = 0.0f;
    /// Horizontal scatter of new copies, units.
    int radian = 0;

    void Start() override;
    void Update() override;

    static constexpr int kDefaultFrames = 10;
    static constexpr float kDropHeight = 20.0f;
};
