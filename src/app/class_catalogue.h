#pragma once
// The one place that knows every game class: it registers them all with the runtime's registry.
namespace engine {
class Registry;
}

void RegisterGameClasses(engine::Registry& registry);
