#pragma once
// PNG files from RGBA pixels (screenshots).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Writes size.x × size.y straight RGBA8 pixels, top row first; false with the reason in `error` when the
/// pixel count does not match or the file cannot be written.
bool WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace engine
