#include "app/class_catalogue.h"

#include "actors/actor_classes.h"
#include "core/core_classes.h"
#include "engine/reflect/registry.h"
#include "frontend/progression_classes.h"
#include "hud/hud_classes.h"
#include "missions/mission_classes.h"
#include "player/player_classes.h"

void RegisterGameClasses(engine::Registry& registry) {
    RegisterCoreClasses(registry);
    RegisterPlayerClasses(registry);
    RegisterActorClasses(registry);
    RegisterHudClasses(registry);
    RegisterMissionClasses(registry);
    RegisterProgressionClasses(registry);
}
