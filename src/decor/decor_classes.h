#pragma once
namespace engine {
class Registry;
}

/// Registers the small scene behaviours and the data holders scenes fill in.
void RegisterDecorClasses(engine::Registry& registry);
