/*
 * Listens for blasts while enabled, stores the position of one that goes off near the building,
 * and burns the parts around it.
 */
#include "actors/distructible_buildings.h"

#include "actors/break_apart.h"
#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "player/damage.h"

void DistructibleBuildings::OnEnable() {
    Damage::DamageHandler.Add(this, &DistructibleBuildings::DamageHandler);
}

void DistructibleBuildings::OnDisable() {
    Damage::DamageHandler.Remove(this, &DistructibleBuildings::DamageHandler);
}

void DistructibleBuildings::DamageHandler(engine::GameObject* BombObj, std::string _tag) {
    if (!BombObj || (_tag != tags::kRocket && _tag != tags::kMessile)) return;
    const glm::vec3 blast = BombObj->transform().position();
    // The building's own position must be in reach first; a blast 9 units from it then burns a
    // part 4 units from the blast but not one 12 away.
    if (!(glm::distance(blast, transform().position()) < kBlastReach)) return;
    BombPos = blast;
    ChangeMaterial();
}

void DistructibleBuildings::ChangeMaterial() {
    for (engine::MeshRenderer* part : gameObject().FindComponentsInChildren<engine::MeshRenderer>(true)) {
        if (glm::distance(part->transform().position(), BombPos) < kBlastReach) Burn(*part);
    }
}
