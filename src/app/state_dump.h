#pragma once
// The state of a run as one JSON object, for tests and tools: frame and clock, scene, every registered
// static, every profile key and every object with its components and their registered fields.
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

nlohmann::json DumpState(engine::Runtime& runtime, const nlohmann::json& profile);
