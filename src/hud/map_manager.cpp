/*
 * Publishes the map manager through a static handle and sets the marker canvas's opacity through
 * it.
 */
#include "hud/map_manager.h"

#include "engine/ui/canvas_group.h"

void MapManager::Awake() {
    instance = this;
}

void MapManager::SetMarkersAlpha(float alpha) {
    // Without a manager, a canvas or a canvas group the call does nothing.
    const MapManager* map = instance.get();
    engine::GameObject* canvas = map ? map->MapCanvas.get() : nullptr;
    if (!canvas) return;
    if (auto* group = canvas->FindComponent<engine::CanvasGroup>()) group->alpha = alpha;
}
