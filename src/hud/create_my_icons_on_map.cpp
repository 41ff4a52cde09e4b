/*
 * Builds an actor's marker and arrow from templates and connects them to the components that drive
 * them. Start takes the canvas, lets ChooseTemplates pick a pair by the actor's components, makes
 * both objects through Place, and then passes on the references. A missing template or a failed
 * creation gives null, and the steps that depend on it are skipped or store null.
 */
#include "hud/create_my_icons_on_map.h"

#include "actors/enemy_ai.h"
#include "engine/facilities/off_screen_indicator.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "hud/map_manager.h"
#include "hud/target_icon_items.h"
#include "player/mover_missile.h"

// Friendly and flying units of other subsystems, marked when the mission has them.
#if __has_include("actors/freind_tank_ai.h")
#include "actors/freind_tank_ai.h"
// Defined only when the header exists. An undefined macro counts as 0 in #if, so the branches
// below that name the type drop out and the build does not need it.
#define VALKORETH_HAS_FREIND_TANK 1
#endif
#if __has_include("actors/aircraft_ai.h")
#include "actors/aircraft_ai.h"
#define VALKORETH_HAS_AIRCRAFT 1
#endif
#if __has_include("actors/helicoptor_ai.h")
#include "actors/helicoptor_ai.h"
#define VALKORETH_HAS_HELICOPTOR 1
#endif

CreateMyIconsOnMap::Pair CreateMyIconsOnMap::ChooseTemplates() const {
    const MapManager* map = MapManager::instance.get();
    const engine::GameObject& actor = gameObject();
    if (map) {
        // The order of the tests decides for an actor with several of these components: with both
        // EnemyAI and MoverMissile it gets the enemy pair.
        if (actor.FindComponent<EnemyAI>()) return {map->TargetIconHuman, map->TargetArrowHuman};
#if VALKORETH_HAS_FREIND_TANK
        if (actor.FindComponent<FreindTankAI>()) return {map->TargetIconFriend, map->TargetArrowFriend};
#endif
        if (actor.FindComponent<MoverMissile>()) return {map->TargetIconMissile, map->TargetArrowMissile};
#if VALKORETH_HAS_AIRCRAFT
        if (actor.FindComponent<aircraft_AI>()) return {map->TargetIconHuman, map->TargetArrowHuman};
#endif
#if VALKORETH_HAS_HELICOPTOR
        if (actor.FindComponent<HelicoptorAI>()) return {map->TargetIconHuman, map->TargetArrowHuman};
#endif
    }
    // Also reached when there is no map manager, whatever kind the actor is.
    return {ownIcon, ownArrow};
}

namespace {

engine::GameObject* Place(engine::Runtime& runtime, const engine::Template* source,
                          engine::GameObject* parent) {
    if (!source) return nullptr;
    engine::GameObject* made = runtime.scenes().Instantiate(*source, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!made) return nullptr;
    // Parenting comes before the position and scale because both are local to the parent; the
    // object ends at the parent's origin with scale 1, whatever the template held.
    if (parent) made->transform().SetParent(&parent->transform(), false);
    made->transform().SetLocalPosition(glm::vec3(0.0f));
    made->transform().SetLocalScale(glm::vec3(1.0f));
    return made;
}

}  // namespace

void CreateMyIconsOnMap::Start() {
    // Must precede both Place calls, which use parent. Without a map manager, parent keeps the
    // value it already had.
    if (MapManager* map = MapManager::instance.get()) parent = map->MapCanvas;
    const Pair pair = ChooseTemplates();
    EnemyAI* enemy = gameObject().FindComponent<EnemyAI>();
    engine::GameObject* icon = Place(runtime(), pair.icon, parent.get());
    targetIcon = icon;
    TargetIconItems* items = icon ? icon->FindComponentInChildren<TargetIconItems>(true) : nullptr;
    if (enemy && items) {
        enemy->Lock_UI = items->LockUI;
        // The lock sign starts hidden; the enemy already holds the reference by which it can be
        // shown.
        if (items->LockUI) items->LockUI->SetActive(false);
    }
    engine::GameObject* arrow = Place(runtime(), pair.arrow, parent.get());
    targetArrow = arrow;
    if (auto* indicator = gameObject().FindComponent<engine::OffScreenIndicator>()) {
        // Looks for the image on the made object itself. If the object was not made, null replaces
        // whatever the indicator held.
        indicator->targetImage = icon ? icon->FindComponent<engine::Image>() : nullptr;
        indicator->pointerImage = arrow ? arrow->FindComponent<engine::Image>() : nullptr;
    }
    // The health bar comes from items, so there is nothing left to hand over without it. The
    // return stands after the indicator's setup so that a marker lacking TargetIconItems still
    // gets its images connected.
    if (!items) return;
    if (enemy) enemy->MyHealthBar = items->HealthBar;
#if VALKORETH_HAS_FREIND_TANK
    if (auto* unit = gameObject().FindComponent<FreindTankAI>()) unit->MyHealthBar = items->HealthBar;
#endif
#if VALKORETH_HAS_AIRCRAFT
    if (auto* unit = gameObject().FindComponent<aircraft_AI>()) unit->MyHealthBar = items->HealthBar;
#endif
#if VALKORETH_HAS_HELICOPTOR
    if (auto* unit = gameObject().FindComponent<HelicoptorAI>()) unit->MyHealthBar = items->HealthBar;
#endif
}
