#pragma once
// A picture as plain RGBA8 pixels that the renderer uploads as a texture or a UI sprite.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>

namespace engine {

/// Insets in pixels that stay unstretched when a sprite is drawn nine-sliced; all zero for a sprite that
/// stretches as a whole.
struct ImageBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

/// Pixels row by row from the top, four bytes each (red, green, blue, alpha), alpha straight (not
/// premultiplied).
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes
    ImageBorder border;           ///< nine-slice insets; empty unless the sprite is meant to be sliced
    bool tiles = false;           ///< the picture wraps seamlessly and is meant to repeat (sample with wrap)

    /// True when the size is positive and the pixel array matches it.
    bool IsValid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    /// The pixel in column x, row y (row 0 at the top); both must lie inside the image.
    glm::u8vec4 At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

}  // namespace engine
