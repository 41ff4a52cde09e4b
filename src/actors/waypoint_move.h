#pragma once
// A vehicle driving a list of waypoints. A rocket or missile blast near it breaks it into loose burnt pieces
// and halts every such vehicle.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine {
class AudioSource;
class Material;
}  // namespace engine

class WaypointMove : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> patrol;
    /// The waypoint being approached; the scene value is the starting waypoint.
    int Currentpoint = 0;
    /// Units/s.
    float moveSpeed = 0.0f;
    /// Every waypoint vehicle is halted.
    static inline bool stop = false;
    bool Destroyed = false;
    /// Cleared at start, never set.
    static inline bool StaticDestroyed = false;
    /// Kept for data that sets it; not used.
    engine::Ref<engine::AudioSource> SoundSource;
    bool Loop = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A rocket or missile exploded: within 20 units the vehicle breaks apart and all vehicles halt.
    void DamageHandler(engine::GameObject* BombObj, std::string _tag);
    /// Breaks the vehicle into loose pieces wearing `newMat`.
    void ChangeMaterial(std::shared_ptr<engine::Material> newMat);

    static constexpr float kBlastReach = 20.0f;
};
