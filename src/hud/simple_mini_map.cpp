#include "hud/simple_mini_map.h"

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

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
    const engine::RectTransform* rect = miniMapRect.get();
    // A map without a world extent would throw its icons to infinity.
    if (!rect || terrainScale.x == 0.0f || terrainScale.y == 0.0f) return;
    const glm::vec2 mapSize = rect->size();
    auto place = [&](engine::Image* icon, const engine::Transform* target) {
        if (!icon || !target) return;
        const glm::vec3 position = target->position();
        engine::Transform& mark = icon->transform();
        mark.SetLocalPosition(
            glm::vec3(MapPosition(glm::vec2(position.x, position.z), mapSize), mark.localPosition().z));
        mark.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -target->eulerAngles().y));
    };
    place(playerIcon.get(), player.get());
    for (const targetObjects& target : targets)
        place(target.icon.get(), target.transform.get());
}
