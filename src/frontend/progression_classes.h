#pragma once
namespace engine {
class Registry;
}

/// Registers the hangar, the wallets and ranks, the store, the energy and target offers and the guided tour.
void RegisterProgressionClasses(engine::Registry& registry);
