/*
 * Awake publishes this component through the static instance; a later one replaces it.
 */
#include "player/player_instance.h"

void PlayerInstance::Awake() {
    instance = this;
}
