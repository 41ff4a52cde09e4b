#pragma once
// Where a unit with a waypoint route is placed before its first frame: the waypoint of the index, a child of
// the route object when there is one, else an entry of the waypoint list.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"

/// The waypoint, or null when the index is outside the route or names an empty entry.
engine::Transform* RouteStart(const engine::Ref<engine::GameObject>& PatrolPoint,
                              const std::vector<engine::Ref<engine::GameObject>>& patrol, int index);
