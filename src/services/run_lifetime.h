#pragma once
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/runtime/runtime.h"

/// Keeps `object` for the rest of the run. Only whole trees outlive scene loads, so an object inside a
/// scene's tree (a mission's shared base) first moves to the top of the scene. Call it outside the
/// creation of a tree (from Start), where moving a child does not disturb the walk that wakes the tree.
inline void KeepForTheRun(engine::GameObject& object) {
    if (object.transform().parent()) object.transform().SetParent(nullptr, /*worldPositionStays=*/true);
    object.runtime().world().KeepAcrossLoads(object);
}
