#pragma once
// The state of a run as one JSON object, for tests and tools: frame and clock, scene, every registered
// static, every profile key and every object with its components and their registered fields.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

nlohmann::json DumpState(engine::Runtime& runtime);

/// Writes DumpState to `file` as indented JSON. Texts that are not valid UTF-8 (the profile keeps any bytes)
/// are written with U+FFFD in place of the bad bytes. Returns an error text, empty when the file is written.
std::string WriteStateFile(engine::Runtime& runtime, const std::filesystem::path& file);
