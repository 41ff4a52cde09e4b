#pragma once
// A gunner: now and then it takes the nearest of its candidates and, when that one is in range, fires a
// homing bullet at it and halts the unit it rides on. Enemies carry it against friendly units, friendly
// units against enemies.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class EnemyShooting : public engine::Behaviour {
  public:
    /// The bullet; its MoverBullet takes the target as Target1.
    const engine::Template* EnemyBullet = nullptr;
    /// Muzzle: where bullets and flashes appear and distances are measured from.
    engine::Ref<engine::GameObject> Origin;
    /// The chosen target.
    engine::Ref<engine::GameObject> target;
    /// Candidates.
    std::vector<engine::Ref<engine::GameObject>> Targets;
    /// Seconds before the first shot; 0 becomes 3.
    float FIrstIns = 0.0f;
    /// Seconds between shots; 0 becomes 1.
    float RepeatIns = 0.0f;
    /// Firing range, units; 0 becomes 15.
    float MinDistance = 0.0f;
    /// Replaced at start by the shared "MuzzleFlash" resource.
    const engine::Template* MuzzleFLASH = nullptr;
    /// Do not turn toward the target.
    bool DoNotLookat = false;
    /// Last distance to each candidate (1000 for a missing one).
    std::vector<float> Dist;
    /// A target is in range and the gunner is firing.
    bool StartShooting = false;

    void Start() override;
    /// One firing decision ("InstantiateRPG", repeated by name).
    void InstantiateRPG();

    float chosenDistance() const { return distance; }
    static constexpr float kMissing = 1000.0f;
    /// How long a muzzle flash stays, seconds.
    static constexpr float kFlashSeconds = 0.1f;

  private:
    void Choose();
    void SetFire(bool fire);
    glm::vec3 MuzzlePosition() const;

    float distance = 0.0f;
};
