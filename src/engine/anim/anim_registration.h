#pragma once
// Makes the animation components, their records and enumerations known to data, calls by name and automation.

namespace engine {

class Registry;

/// Registers Animation and Animator with their fields; the runtime calls it once.
void RegisterAnimClasses(Registry& registry);

}  // namespace engine
