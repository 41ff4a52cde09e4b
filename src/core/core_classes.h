#pragma once
namespace engine {
class Registry;
}

/// Registers the mission manager, the in-mission menus and their statics.
void RegisterCoreClasses(engine::Registry& registry);
