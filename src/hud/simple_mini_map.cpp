#include "hud/simple_mini_map.h"

#include <algorithm>

#include "actors/enemy_ai.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hud/create_my_icons_on_map.h"
#include "hud/map_manager.h"

glm::vec2 SimpleMiniMap::MapPosition(glm::vec2 worldXZ, glm::vec2 mapSize) const {
    return worldXZ / terrainScale * mapSize;
}

void SimpleMiniMap::Awake() {
    miniMapRect = gameObject().FindComponent<engine::RectTransform>();
}

void SimpleMiniMap::Start() {
    if (const engine::RectTransform* rect = miniMapRect.get()) {
        mmScale = rect->size() * glm::vec2(rect->transform().localScale());
        mmInitialPosition = rect->anchoredPosition();
    }
}

void SimpleMiniMap::Update() {
    if (UnitIcon) {
        DropGoneUnits();
        AddNewUnits();
    }
    const engine::RectTransform* rect = miniMapRect.get();
    // A map without a world extent would throw its icons to infinity.
    if (!rect || terrainScale.x == 0.0f || terrainScale.y == 0.0f) return;
    const glm::vec2 mapSize = rect->size();
    const engine::Transform* centre = AroundPlayer ? player.get() : nullptr;
    const glm::vec2 origin = centre ? glm::vec2(centre->position().x, centre->position().z) : glm::vec2(0.0f);
    auto place = [&](engine::Image* icon, const engine::Transform* target) {
        if (!icon || !target) return;
        const glm::vec3 position = target->position();
        engine::Transform& mark = icon->transform();
        glm::vec2 spot = MapPosition(glm::vec2(position.x, position.z) - origin, mapSize);
        // Around the player the rim is the reach: what lies beyond sits on the edge, still in its direction.
        if (AroundPlayer) {
            const float rim = 0.5f * std::min(mapSize.x, mapSize.y);
            if (glm::length(spot) > rim) spot = glm::normalize(spot) * rim;
        }
        mark.SetLocalPosition(glm::vec3(spot, mark.localPosition().z));
        mark.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -target->eulerAngles().y));
    };
    place(playerIcon.get(), player.get());
    for (const targetObjects& target : targets)
        place(target.icon.get(), target.transform.get());
}

// A unit that is gone takes its map icon with it; one that was killed (it lingers a moment at the origin) or
// is switched off shows none.
void SimpleMiniMap::DropGoneUnits() {
    std::erase_if(targets, [&](const targetObjects& target) {
        engine::Image* icon = target.icon.get();
        const engine::Transform* unit = target.transform.get();
        if (!unit) {
            if (icon) runtime().Destroy(icon->gameObject());
            return true;
        }
        const EnemyAI* enemy = unit->gameObject().FindComponent<EnemyAI>();
        const bool shown = unit->gameObject().activeInHierarchy() && !(enemy && enemy->Destroyed);
        if (icon && icon->gameObject().activeSelf() != shown) icon->gameObject().SetActive(shown);
        return false;
    });
}

// Units are the objects that carry a marker; they are found as they appear, so groups that wake later show.
void SimpleMiniMap::AddNewUnits() {
    for (CreateMyIconsOnMap* marked : runtime().world().FindObjectsOfType<CreateMyIconsOnMap>()) {
        engine::Transform* unit = &marked->transform();
        const bool known = std::any_of(targets.begin(), targets.end(), [&](const targetObjects& target) {
            return target.transform.get() == unit;
        });
        if (known) continue;
        engine::GameObject* made =
            runtime().scenes().Instantiate(*UnitIcon, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (!made) return;
        made->transform().SetParent(&transform(), false);
        made->transform().SetLocalScale(glm::vec3(1.0f));
        auto* icon = made->FindComponent<engine::Image>();
        // The map tells hostiles from the rest the way the unit's own marker does.
        const MapManager* markers = MapManager::instance.get();
        const bool hostile = markers && marked->ChooseTemplates().icon == markers->TargetIconHuman;
        if (icon) icon->color = hostile ? HostileColor : FriendColor;
        targets.push_back({unit, icon});
    }
}
