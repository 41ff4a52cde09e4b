#pragma once
namespace engine {
class Registry;
}

/// Registers the drone, its weapons and projectiles, the aiming camera, the weapon feedback and the camera
/// moves, with their statics.
void RegisterPlayerClasses(engine::Registry& registry);
