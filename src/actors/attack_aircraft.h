#pragma once
// What the attack helicopter and the enemy jet share: a looping route of waypoints, one target, a pair of
// missile hard points, health worn down by contact, two hit entries for scenes, and a death that pays only
// when the aircraft is tagged "AirCraft".
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

namespace engine {
class AudioSource;
class Image;
class ParticleSystem;
}  // namespace engine

class AttackAircraft : public engine::Behaviour {
  public:
    /// Route: its children, in child order, are the waypoints.
    engine::Ref<engine::GameObject> target_ary;
    /// Index of the current waypoint.
    int Current_index = 0;
    /// Units/s.
    float speed = 0.0f;
    /// Missile template of the salvo.
    const engine::Template* Messile_Bullet = nullptr;
    /// What the aircraft attacks; without it the aircraft neither moves nor fires.
    engine::Ref<engine::GameObject> Target_Object;
    /// The two missile hard points (the helicopter's muzzles too).
    engine::Ref<engine::GameObject> Instantiate_obj1;
    engine::Ref<engine::GameObject> Instantiate_obj2;
    /// Scatter handed to each missile as its TargetRadius.
    int Accuracy = 0;
    /// Seconds until the hard points are loaded again (the helicopter's burst and pause too).
    int Reload_Time = 0;
    /// Kept for data that sets it; nothing reads it.
    bool player_Tank_Bool = false;
    /// Handed to each missile, which does not read it.
    int Damage = 0;
    /// Explosion spawned on death.
    const engine::Template* blastObj = nullptr;
    /// Starting health; the health bar shows the raw value, so scenes give a fraction of at most 1.
    float maxHealth = 0.0f;
    /// Plays the hit sounds of the two hit entries.
    engine::Ref<engine::AudioSource> myAudio;
    std::vector<engine::AudioClip> bulletHitSound;
    std::vector<engine::AudioClip> bombHitSound;
    /// Kept for data that sets it; not used.
    engine::Ref<engine::ParticleSystem> lowHealthSmoke;
    /// While this refers to a live object the aircraft takes no damage.
    engine::Ref<engine::GameObject> MyShield;
    /// Health lost per drone bullet.
    float Health_bullet = 0.0f;
    /// Fill shows the health; supplied by the map icon.
    engine::Ref<engine::Image> MyHealthBar;

    /// Plays the aircraft's own audio source ("Sound_on", 2 s after start).
    void Sound_on();
    /// Fires one missile from each hard point when loaded, then hides them for Reload_Time seconds.
    void fire_messile_from_plane();
    /// Loads and shows the hard points again ("reload_it", called by name).
    void reload_it();
    /// Scene hit entry: a random bullet sound and `take_damage_bullet` off the health.
    void bulletHit(int take_damage_bullet);
    /// Scene hit entry: a random bomb sound and death; the amount is not used.
    void BombHit(int take_damage_bomb);
    /// Markers go, the kill is counted, the explosion appears and the aircraft is removed. Runs once.
    void Death();

    float health() const { return myHealth; }
    bool loaded() const { return reload_bool; }
    engine::GameObject* currentWaypoint() const { return Current_target.get(); }

  protected:
    /// Told during the death, after the markers are gone and before the kill is counted.
    virtual void Downed() {}
    void StartAircraft();
    void ShowHealth();
    /// The horizontal distance to the target when it lies within the forward view, else a negative value.
    float TargetInView();
    void FlyTowardWaypoint();
    engine::GameObject* Waypoint(int index) const;
    int WaypointCount() const;
    /// The contact cases both aircraft share; returns whether the tag was one of them.
    bool TakeHit(const engine::GameObject& other);
    void WearDownOrDie(float amount);

    engine::Ref<engine::GameObject> Current_target;
    float distance_calc = 0.0f;
    glm::vec3 temp_transform{0.0f};
    bool reload_bool = false;
    float myHealth = 0.0f;
    bool dead = false;

  public:
    /// The target must lie closer than this forward angle to be attacked, degrees.
    static constexpr float kViewAngle = 70.0f;
    /// The target must lie closer than this horizontally to be attacked, units.
    static constexpr float kAttackRange = 100.0f;
};
