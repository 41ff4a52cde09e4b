#pragma once
namespace engine {
class Registry;
}

/// Registers the boot scenes, the main menu, mission selection, the paged lists and the menu animations.
void RegisterFrontendClasses(engine::Registry& registry);
