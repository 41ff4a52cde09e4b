#include "app/class_catalogue.h"

#include "engine/reflect/registry.h"

void RegisterGameClasses(engine::Registry& registry) { (void)registry; }
