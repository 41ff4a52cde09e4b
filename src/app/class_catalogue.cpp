#include "app/class_catalogue.h"

#include "core/core_classes.h"
#include "engine/reflect/registry.h"

void RegisterGameClasses(engine::Registry& registry) { RegisterCoreClasses(registry); }
