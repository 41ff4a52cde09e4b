#pragma once
// A friendly unit the player escorts. It drives its route, halts with every other friendly unit for a few
// seconds whenever one of them is attacked, and reports its death to the mission (and fails it when the
// mission depends on this unit).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

namespace engine {
class AudioSource;
class Image;
class Transform;
}  // namespace engine

class FreindTankAI : public engine::Behaviour {
  public:
    /// Route as a list of waypoints; walked only by a unit that carries a gunner.
    std::vector<engine::Ref<engine::GameObject>> patrol;
    /// Route as the children of this object, in child order.
    engine::Ref<engine::GameObject> PatrolPoint;
    /// Spawned at the unit's position on death.
    const engine::Template* MyDestroyEffect = nullptr;
    /// Units/s.
    float moveSpeed = 0.0f;
    /// Fill shows the unit's health; supplied by its map icon.
    engine::Ref<engine::Image> MyHealthBar;
    /// Health lost per enemy bullet or aircraft missile.
    float Health_bullet = 0.01f;
    /// Every friendly unit is halted.
    static inline bool stop = false;
    /// This unit is dead.
    bool Destroyed = false;
    /// Some friendly unit has died in this mission.
    static inline bool StaticDestroyed = false;
    /// Kept for data that sets it; nothing reads it.
    static inline bool isShooting = false;
    /// The scene's shared sound source ("SoundsSource").
    engine::Ref<engine::AudioSource> SoundSource;
    /// Played when the unit comes under attack.
    engine::AudioClip Sound_Attack;
    /// The route repeats.
    bool Loop = false;
    /// The mission fails when this unit dies.
    bool IsGameOverBoss = false;
    /// The unit is in the enemy helicopters' shared target list.
    bool MultipleTargetsForDrone = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Ends the halt of every friendly unit ("CheckShooting", called by name).
    void CheckShooting();
    /// An enemy aircraft's missile struck this unit.
    void TakeMessileDamage();
    /// Destroys the unit's object ("DestroyNow", called by name).
    void DestroyNow();

    float totalHealth() const { return TotalHealth; }
    int currentPoint() const { return Currentpoint; }

    /// Seconds a halt lasts after the attack, for a unit with and without a gunner.
    static constexpr float kHaltWithGunner = 3.0f;
    static constexpr float kHaltWithoutGunner = 4.0f;
    static constexpr float kWaypointReach = 5.0f;

  private:
    bool HasGunner() const;
    bool Drive();
    void DriveRoute(const std::vector<engine::Transform*>& route);
    void UnderAttack();
    void WearDown(bool leaveHeliTargets);
    void Die(bool leaveHeliTargets);

    int Currentpoint = 0;
    float TotalHealth = 1.0f;
    bool checkStop = false;
    bool StopByShooting = false;
    // Whether this unit has scheduled the end of the current halt and it has not run yet. A halt whose
    // scheduler died (a grenade kills without ending the halt) would otherwise hold every unit for good.
    bool endsHalt = false;
    static inline bool haltEnding = false;
};
