/*
 * Turns the first contact that counts into one explosion at the grenade's position and removes the
 * grenade; touching an aircraft leaves it ready for the next contact.
 */
#include "actors/grenade.h"

#include "core/vocabulary.h"
#include "engine/physics/collision.h"
#include "engine/runtime/runtime.h"

void Grenade::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject& other = collision.gameObject;
    // Two contacts in one step would otherwise leave two explosions.
    if (exploded || other.CompareTag(tags::kJet) || other.CompareTag(tags::kHeli)) return;
    exploded = true;
    if (Explode) runtime().scenes().Instantiate(*Explode, transform().position(), glm::quat(1, 0, 0, 0));
    runtime().Destroy(gameObject());
}
