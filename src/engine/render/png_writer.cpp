/*
 * Checks that the pixel array fits the size, then hands it to stb_image_write; both failures fill
 * `error` when the caller passed one.
 */
#include "engine/render/png_writer.h"

// Static, so another module that also embeds the writer cannot clash with this copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<uint8_t>& rgba,
              std::string* error) {
    // Widened to size_t before multiplying, so large sizes do not overflow int; negative sides
    // count as 0.
    const auto expected =
        static_cast<size_t>(std::max(size.x, 0)) * static_cast<size_t>(std::max(size.y, 0)) * 4;
    if (size.x <= 0 || size.y <= 0 || rgba.size() != expected) {
        if (error) {
            *error = "cannot write " + file.string() + ": " + std::to_string(rgba.size()) + " bytes for a " +
                     std::to_string(size.x) + "x" + std::to_string(size.y) + " image";
        }
        return false;
    }
    // The last argument is the row stride in bytes, with rows packed tightly.
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
