#include "hud/map_manager.h"

void MapManager::Awake() {
    instance = this;
}
