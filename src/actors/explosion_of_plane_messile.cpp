/*
 * Schedules the effect's own removal at start, time_destroy seconds ahead.
 */
#include "actors/explosion_of_plane_messile.h"

#include "engine/runtime/runtime.h"

void explosion_of_plane_Messile::Start() {
    runtime().Destroy(gameObject(), static_cast<float>(time_destroy));
}
