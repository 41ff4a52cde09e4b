#pragma once
namespace engine {
class Registry;
}

/// Registers the advert controllers, their card and the analytics controller.
void RegisterServiceClasses(engine::Registry& registry);
