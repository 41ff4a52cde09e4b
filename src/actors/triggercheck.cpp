/*
 * Turns enter and exit events of player-tagged colliders into one flag for others to read.
 */
#include "actors/triggercheck.h"

#include <spdlog/spdlog.h>

#include "core/vocabulary.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

void triggercheck::OnTriggerEnter(engine::Collider& other) {
    // An area that itself carries the player tag must not set its own flag.
    if (!other.gameObject().CompareTag(tags::kPlayer) || &other.gameObject() == &gameObject()) return;
    spdlog::debug("triggered");
    triggerBool = true;
}

void triggercheck::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(tags::kPlayer)) triggerBool = false;
}
