#pragma once
namespace engine {
class Registry;
}

/// Registers the ground units and their statics.
void RegisterActorClasses(engine::Registry& registry);
