/*
 * Calls the registration function of each game module in turn, so a single call fills the registry
 * passed in. Game::Setup makes that call right after it creates the runtime, before it loads the
 * first scene.
 */
#include "app/class_catalogue.h"

#include "actors/actor_classes.h"
#include "core/core_classes.h"
#include "decor/decor_classes.h"
#include "engine/reflect/registry.h"
#include "frontend/frontend_classes.h"
#include "frontend/progression_classes.h"
#include "hud/hud_classes.h"
#include "missions/mission_classes.h"
#include "player/player_classes.h"
#include "services/service_classes.h"

void RegisterGameClasses(engine::Registry& registry) {
    RegisterCoreClasses(registry);
    RegisterPlayerClasses(registry);
    RegisterActorClasses(registry);
    RegisterHudClasses(registry);
    RegisterMissionClasses(registry);
    RegisterServiceClasses(registry);
    RegisterDecorClasses(registry);
    RegisterFrontendClasses(registry);
    RegisterProgressionClasses(registry);
}
