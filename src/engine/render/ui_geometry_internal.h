#pragma once
// Triangles for the UI's quads: fill amounts (horizontal, vertical, radial), rotation about the pivot, the
// sprite's coordinates and the parts of a sprite worth drawing. Kept apart from GL so the shapes can be
// checked without a context.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ui_batch.h"

namespace engine {

struct UiVertex {
    glm::vec2 position{0.0f};  ///< window pixels, top-left origin
    glm::vec2 uv{0.0f};        ///< v = 0 at the image's top row
    glm::vec4 color{1.0f};
};

/// Appends the triangles (three vertices each) that show the filled part of quad; nothing for an empty fill
/// or a rectangle without area.
void AppendQuadTriangles(const UiQuad& quad, std::vector<UiVertex>& out);

/// A sprite's fully transparent part, told by what remains to be drawn around it: rectangles of the image in
/// texture coordinates (u0, v0, u1, v1; v = 0 at the top row), in bands of rows, that hold every pixel that
/// is not fully transparent and every clear pixel next to one, so that filtering over the rest reads only
/// clear pixels. The bands weigh the pixels they leave out against the triangles they add.
struct ClearArea {
    /// Pixels; zero when nothing is worth leaving out or the image is unknown: quads then draw whole.
    glm::ivec2 imageSize{0};
    /// None when every pixel is clear.
    std::vector<glm::vec4> drawn;
};

/// The clear area of an RGBA8 image (top row first), for a sampler that repeats the image past its edges.
ClearArea FindClearArea(glm::ivec2 size, const uint8_t* rgba);

/// As AppendQuadTriangles, but a whole, unrotated quad that shows its sprite at least at the sprite's own
/// size, and no further than its edges, draws only the parts of `area.drawn` it shows, so a full-screen frame
/// such as a scope does not blend the whole screen; each pixel drawn keeps the sprite coordinates the whole
/// quad gives it. Quads that fill, turn, shrink or repeat their sprite draw whole: there mipmaps, the fill's
/// cut or the repeats would read past the rims of the clear part.
void AppendQuadTrianglesAround(const UiQuad& quad, const ClearArea& area, std::vector<UiVertex>& out);

}  // namespace engine
