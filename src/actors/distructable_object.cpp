/*
 * Listens for blasts while enabled and, when a rocket or missile goes off near enough, breaks the
 * object apart with Burn as the painter.
 */
#include "actors/distructable_object.h"

#include <glm/glm.hpp>

#include "actors/break_apart.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "player/damage.h"

void DistructableObject::OnEnable() {
    Damage::DamageHandler.Add(this, &DistructableObject::DamageHandler);
}

void DistructableObject::OnDisable() {
    Damage::DamageHandler.Remove(this, &DistructableObject::DamageHandler);
}

void DistructableObject::DamageHandler(engine::GameObject* BombObj, std::string _tag) {
    if (!BombObj || (_tag != tags::kRocket && _tag != tags::kMessile)) return;
    // Distance is measured to the object's own position, and a blast at exactly 20 units does
    // nothing.
    if (glm::distance(BombObj->transform().position(), transform().position()) < kBlastReach)
        ChangeMaterial();
}

void DistructableObject::ChangeMaterial() {
    isBroken = true;
    BreakApart(gameObject(), Burn);
}
