#pragma once
// Every hostile unit that follows a waypoint route by itself: foot soldiers, rocket soldiers, tanks, route-
// flying helicopters and jets, and the "Selector" structures that are worn down by heavy weapons. Its tag
// decides how a death is counted and paid. A gunner on the same object halts it through StopMe while firing.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"
#include "engine/schedule/event.h"

namespace engine {
class AudioSource;
class Image;
class Animator;
}  // namespace engine
class LevelArrangment_UI;
class CheckEffectedCrowd;

class EnemyAI : public engine::Behaviour {
  public:
    /// The event types raised to listeners with no arguments.
    using ChangeSpeed = engine::Event<>;
    using ScoreHandler = engine::Event<>;

    /// Played once on death, on the scene's shared sound source.
    engine::AudioClip DeathSound;
    /// Route as a list of waypoints.
    std::vector<engine::Ref<engine::GameObject>> patrol;
    /// Route as the children of this object, in child order; walked before `patrol`.
    engine::Ref<engine::GameObject> PatrolPoint;
    /// Spawned at the unit's pose on death.
    const engine::Template* MyDestroyEffect = nullptr;
    /// Speed along the route, units/s.
    float moveSpeed = 0.0f;
    /// Fill shows TotalHealth; supplied by the unit's map icon at start.
    engine::Ref<engine::Image> MyHealthBar;
    /// Health lost per drone bullet, scaled once at start by the equipped machine gun.
    float Health_bullet = 0.01f;
    /// Health a "Selector" loses per missile blast, scaled once at start by the equipped missile.
    float Health_Messile = 0.2f;
    /// Health a "Selector" loses per rocket blast.
    float Health_Rocket = 1.0f;
    /// Kept for scene data; nothing reads it.
    float Health_TargetMessil_Rocket = 1.0f;
    /// The drone's lock-on has taken this unit; cleared at start.
    bool Registered = false;
    /// Lock marker shown by lockUI; hidden at start.
    engine::Ref<engine::GameObject> Lock_UI;
    /// A person: only persons take part in the slowed intro.
    bool Human = false;
    /// Activated on death (the score pop-up).
    engine::Ref<engine::GameObject> ScoreShow;
    /// Written to the profile's "Score" on death and added to "TotalScore".
    int scoreValue = 5;
    /// The mission's challenge tracker, taken from the in-mission menu at start.
    engine::Ref<LevelArrangment_UI> Level_Arrange;
    /// Set once the unit is killed; mission scripts watch it.
    bool Destroyed = false;
    /// Global halt: no unit moves while it is true. Every unit's start lifts it.
    static inline bool StopAll = false;
    /// Repeat the route; when false the unit halts after its last waypoint.
    bool Loop = false;
    /// Halted: route finished, or the gunner is firing.
    bool StopMe = false;
    /// Do not turn toward the waypoint.
    bool DoNotLookat = false;
    /// Turning factor; 0 becomes 0.1 at start.
    float Rotationspeed = 0.0f;
    /// A bomber whose blast zone endangers civilians.
    bool Red_Zone = false;
    /// The bomber's blast zone, found at start on the object or its children when Red_Zone is set.
    engine::Ref<CheckEffectedCrowd> EffectedCrowd;
    /// The visible blast zone, activated when the slowed intro ends.
    engine::Ref<engine::GameObject> RedZone;
    bool IsSuicideBomber = false;
    /// Killing this unit completes the mission.
    bool isLevelCompleteEnemy = false;
    /// Take part in the slowed intro, which begins 5 s after start.
    bool IncludeStopAll = false;
    /// Halted while a "Tank" or "Human" overlaps the unit's trigger volume.
    bool StopByShooting = false;
    /// While this refers to a live object the unit takes no damage of any kind.
    engine::Ref<engine::GameObject> MyShield;
    /// Take part in the one-shot speed change.
    bool UseIncreaseSpeed = false;
    /// Speed after the speed change, units/s.
    float newSpeed = 1.0f;
    /// Raised to make flagged units switch to newSpeed.
    static inline ChangeSpeed ChangeSpeedEvent;
    /// Raised after a kill has written "Score" and "TotalScore"; the score displays listen.
    static inline ScoreHandler IncreaseScore;
    /// Copy of the waypoint index, refreshed every physics step.
    int testPoint = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// A rocket or missile exploded somewhere; hurts this unit when it is within the weapon's radius.
    void DamageHandler(engine::GameObject* BombObj, std::string _tag);
    /// Shows the lock marker; the drone's lock-on calls it once per unit.
    void lockUI();
    /// The death sequence: effect, counters, payout, sound, then removal 0.1 s later. Runs once per unit:
    /// a later call, and any hit after it, changes nothing.
    void Destroy_Me();
    /// Destroys the unit's object ("DestroyNow", called by name).
    void DestroyNow();
    /// Begins the slowed intro of a person ("StopAnimations", called by name).
    void StopAnimations();
    /// Ends the slowed intro of a person.
    void ResumeAnimations();
    /// The one-shot speed change of a flagged unit.
    void ChangeSpeedFunc();
    /// Scales Health_bullet by the equipped machine gun.
    void MiniGunDamage();
    /// Sets the missile blast radius and scales Health_Messile by the equipped missile.
    void MissileDamage();

    float totalHealth() const { return TotalHealth; }
    int currentPoint() const { return Currentpoint; }
    float missileDamageArea() const { return MissileDamageArea; }
    float rocketDamageArea() const { return RocketDamageArea; }
    float savedSpeed() const { return currentSpeed; }

    /// Health test of every hit: the single-precision health widened to double against this threshold.
    static constexpr double kAliveThreshold = 0.01;
    /// A waypoint counts as reached within this distance, units.
    static constexpr float kWaypointReach = 5.0f;

  private:
    bool HasShield() const { return static_cast<bool>(MyShield); }
    engine::Animator* Controller() const;
    /// Walks one route; returns false when it has no waypoints.
    void WalkRoute(const std::vector<engine::Transform*>& route, bool arrayRoute, float stepSeconds);
    void Pay(const std::string& tag);

    engine::Ref<engine::AudioSource> SoundSource;
    int Currentpoint = 0;
    float TotalHealth = 1.0f;
    bool checkSpeed = true;
    float MissileDamageArea = 5.0f;
    float RocketDamageArea = 10.0f;
    float currentSpeed = 0.0f;
    // Set by the first death sequence. A rocket lives on for a moment after its first contact and can
    // touch or blast the same unit again before the removal; without this latch that kill would be
    // counted and paid twice.
    bool deathRun = false;
};
