#pragma once

namespace engine {

class Registry;

/// Registers the physics components and their data fields under the names scenes use.
void RegisterPhysicsClasses(Registry& registry);

}  // namespace engine
