#include "player/damage.h"

#include "core/vocabulary.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "player/damage_package.h"

namespace {

// Effects and marks sit this far above the contact so they are not buried in the surface.
constexpr glm::vec3 kAboveContact{0.0f, 2.0f, 0.0f};
// Blasts push from a point this far below their centre, so debris is thrown up as well as out.
constexpr float kExplosionUpwardsModifier = 3.0f;
constexpr float kRocketAfterlifeSeconds = 0.5f;

bool IsProjectileTag(const std::string& tag) {
    return tag == tags::kBullet || tag == tags::kMessile || tag == tags::kRocket || tag == tags::kRPG;
}

}  // namespace

void Damage::Start() {
    Hitted_Count = 0;
    timetemp = runtime().clock().time();
    if (RandomTimeActive) TimeActive = runtime().random().Range(TimeActive / 2.0f, TimeActive);
    engine::Scenes& scenes = runtime().scenes();
    dirt = scenes.LoadResource("Dirt");
    metal = scenes.LoadResource("Metal");
    concrete = scenes.LoadResource("Concrete");
    blood = scenes.LoadResource("Blood");
}

// Once due, the activation repeats every frame until someone else removes the projectile.
void Damage::Update() {
    if (TimeActive > 0.0f && runtime().clock().time() >= timetemp + TimeActive) Active();
}

void Damage::Active() {
    engine::Transform& self = transform();
    if (Effect) {
        if (engine::GameObject* effect =
                runtime().scenes().Instantiate(*Effect, self.position(), self.rotation())) {
            runtime().Destroy(*effect, LifeTimeEffect);
        }
    }
    if (Explosive) ExplosionDamage();
    if (engine::GameObject* trail = DestroyAfterObject.get()) {
        trail->transform().SetParent(nullptr);
        if (trail->FindComponent<engine::ParticleSystem>()) runtime().Destroy(*trail, DestryAfterDuration);
    }
}

void Damage::ExplosionDamage() {
    const glm::vec3 centre = transform().position();
    // Receivers may destroy things; keep handles so a collider that went away is skipped.
    std::vector<engine::Ref<engine::Collider>> inside;
    for (engine::Collider* collider : runtime().physics().OverlapSphere(centre, ExplosionRadius)) {
        inside.emplace_back(collider);
    }
    for (const engine::Ref<engine::Collider>& ref : inside) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        runtime().SendMessage(collider->gameObject(), "ApplyDamage",
                              DamagePackage{DamageBase::Damage, Owner});
        if (engine::Rigidbody* body = collider->attachedRigidbody()) {
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kExplosionUpwardsModifier);
        }
    }
}

void Damage::NormalDamage(const engine::Collision& collision) {
    runtime().SendMessage(collision.gameObject, "ApplyDamage", DamagePackage{DamageBase::Damage, Owner});
}

void Damage::Spawn(const engine::Template* effect, const glm::vec3& position, float lifeSeconds) {
    if (!effect) return;
    if (engine::GameObject* spawned =
            runtime().scenes().Instantiate(*effect, position, transform().rotation())) {
        runtime().Destroy(*spawned, lifeSeconds);
    }
}

void Damage::DestroyUnlessRocket() {
    if (!CompareTag(tags::kRocket)) runtime().Destroy(gameObject());
}

// Destroying is deferred to the end of the frame, so every step below still runs after a destroy.
void Damage::OnCollisionEnter(const engine::Collision& collision) {
    const std::string& other = collision.gameObject.tag();
    const std::string& own = tag();
    if (IsProjectileTag(other)) return;
    const bool blast = own == tags::kMessile || own == tags::kRocket;
    const bool rocket = own == tags::kRocket;
    if (blast) DamageHandler.Raise(&gameObject(), own);
    if (rocket) runtime().Destroy(gameObject(), kRocketAfterlifeSeconds);

    const bool reacts = other != tags::kParticle && other != own;
    if (reacts && other == tags::kPlayer) {
        if (Hitted_Count == 0) {
            // The camera's glass cracks from whichever behaviour on it answers; a camera without one stays
            // clear.
            if (engine::GameObject* camera = runtime().FindObject(names::kMainCamera)) {
                runtime().SendMessage(*camera, "Scratch");
            }
            ++Hitted_Count;
        }
    }
    if (other != own && !rocket) runtime().Destroy(gameObject());
    if (!HitedActive) return;

    if (Explosive) Spawn(Explosion_effect, collision.point + kAboveContact, LifeTimeEffect + 1.0f);
    if (!reacts) return;
    if (other == tags::kMetal) {
        Effect = metal;
    } else if (other == tags::kTerrain) {
        Spawn(woodHole, collision.point + kAboveContact, LifeTimeEffect);
        Effect = dirt;
    } else if (other == tags::kRoad) {
        Spawn(GroundHole, collision.point, LifeTimeEffect);
        Effect = concrete;
    } else if (other == tags::kHuman) {
        Spawn(blood, collision.point, LifeTimeEffect);
    } else {
        // Units react to the projectile's tag in their own contact handling, and to blasts through the event.
        return;
    }
    if (!Explosive) NormalDamage(collision);
    DestroyUnlessRocket();
}
