#pragma once
namespace engine {
class Registry;
}

/// Registers the mission HUD: markers, maps, radar, the indicator-layer switch and the counter labels.
void RegisterHudClasses(engine::Registry& registry);
