/*
 * Turns the first matching touch into a lost mission: it sets the shared halt flags, lets the
 * intruder die, then has the manager report the failure.
 */
#include "missions/level_complete_trigger.h"

#include "actors/enemy_ai.h"
#include "actors/rpg_shooter.h"
#include "core/game_manager.h"
#include "decor/glass_texture.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"

void LevelCompleteTrigger::Start() {
    once = true;
}

void LevelCompleteTrigger::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = collision.gameObject;
    if (!once || !(other.CompareTag(Tag) || other.CompareTag(Tag22))) return;
    GlassTexture::once = false;
    RPG_Shooter::stop = true;
    EnemyAI::StopAll = true;
    // The intruder is counted and paid as a kill before the mission is lost.
    if (EnemyAI* enemy = other.FindComponent<EnemyAI>()) enemy->Destroy_Me();
    if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionFailedSound();
    // Disarms even when there is no manager to report to, so later touches do nothing.
    once = false;
}
