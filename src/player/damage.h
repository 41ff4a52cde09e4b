#pragma once
// A projectile that hits by contact: the drone's bullets, rockets and missiles and the shells of others. Its
// tag decides what it does: "Messile" and "Rocket" raise the blast event at every contact (each actor judges
// its own distance from the blast), a rocket lives half a second past its first contact, everything else is
// gone at the end of the frame of its first contact. What it hit decides the surface effect it leaves.
#include <string>

#include "engine/schedule/event.h"
#include "player/damage_base.h"

namespace engine {
struct Collision;
}

class Damage : public DamageBase {
  public:
    bool Explosive = false;
    /// Blast radius and push of ExplosionDamage.
    float ExplosionRadius = 20.0f;
    float ExplosionForce = 1000.0f;
    /// Contact reactions (explosion effect, surface effects, contact damage) are on.
    bool HitedActive = true;
    /// Seconds after spawning at which the projectile activates by itself; 0 never.
    float TimeActive = 0.0f;
    /// Draw the timer between half of TimeActive and TimeActive.
    bool RandomTimeActive = false;
    const engine::Template* Explosion_effect = nullptr;
    /// Surface effects, loaded by name from the resources at start.
    const engine::Template* dirt = nullptr;
    const engine::Template* metal = nullptr;
    const engine::Template* concrete = nullptr;
    const engine::Template* blood = nullptr;
    /// Marks left on "Terrain" and on "Road".
    const engine::Template* woodHole = nullptr;
    const engine::Template* GroundHole = nullptr;
    /// A child (a smoke trail) that is let go when the projectile activates, to fade on its own.
    engine::Ref<engine::GameObject> DestroyAfterObject;
    float DestryAfterDuration = 10.0f;

    /// The blast event: the projectile object and its tag, raised at every contact of a rocket or missile.
    static inline engine::Event<engine::GameObject*, std::string> DamageHandler;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The timed activation: the effect, the blast of an explosive, the trail let go.
    void Active();
    /// "ApplyDamage" to everything within ExplosionRadius, and a push to the rigid bodies among them.
    void ExplosionDamage();
    /// "ApplyDamage" to the object of the collider that was hit.
    void NormalDamage(const engine::Collision& collision);

    /// Times this projectile cracked the drone's camera glass (never more than once).
    int hittedCount() const { return Hitted_Count; }

  private:
    void Spawn(const engine::Template* effect, const glm::vec3& position, float lifeSeconds);
    void DestroyUnlessRocket();

    int Hitted_Count = 0;
    float timetemp = 0.0f;
};
