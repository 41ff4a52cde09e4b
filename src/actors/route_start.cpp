/*
 * Looks up a waypoint by index; a route object takes precedence, and an index beyond its children
 * gives null without falling back to the list.
 */
#include "actors/route_start.h"

engine::Transform* RouteStart(const engine::Ref<engine::GameObject>& PatrolPoint,
                              const std::vector<engine::Ref<engine::GameObject>>& patrol, int index) {
    if (index < 0) return nullptr;
    if (PatrolPoint) {
        engine::Transform& route = PatrolPoint->transform();
        return index < route.childCount() ? &route.GetChild(index) : nullptr;
    }
    if (index < static_cast<int>(patrol.size()) && patrol[index]) return &patrol[index]->transform();
    return nullptr;
}
