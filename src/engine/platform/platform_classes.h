#pragma once
namespace engine {
class Registry;

/// Registers the platform facilities scenes place as components: the camera-shake service and the
/// camera-view switcher.
void RegisterPlatformClasses(Registry& registry);
}  // namespace engine
