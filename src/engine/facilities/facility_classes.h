#pragma once
namespace engine {
class Registry;

/// Registers the facilities scenes place as components: the camera-shake service, the camera-view switcher
/// and the off-screen indicator.
void RegisterFacilityClasses(Registry& registry);
}  // namespace engine
