#pragma once
namespace engine {
class Registry;
}

/// Registers the mission pieces: rule scripts, timers and triggers, briefings and challenges.
void RegisterMissionClasses(engine::Registry& registry);
