#pragma once
// Every static the game registers, back to how a fresh program has them, so that no test's mission leaks
// into the next one.
#include "app/class_catalogue.h"
#include "engine/reflect/registry.h"

inline void ResetGameStatics() {
    engine::Registry registry;
    RegisterGameClasses(registry);
    registry.ResetStatics();
}
