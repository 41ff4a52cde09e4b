#pragma once
// Triangles for the UI's quads: fill amounts (horizontal, vertical, radial), rotation about the pivot and the
// sprite's coordinates. Kept apart from GL so the shapes can be checked without a context.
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

/// The largest rectangle of an RGBA8 image (top row first) whose pixels are all fully transparent, shrunk by
/// a pixel on each side so that filtering at its rim reads only clear pixels: (u0, v0, u1, v1) with v = 0 at
/// the top row; a zero vector when there is none.
glm::vec4 FindClearArea(glm::ivec2 size, const uint8_t* rgba);

/// As AppendQuadTriangles, but for a whole, unrotated quad whose sprite is clear over `clearUv` (as
/// FindClearArea gives it) leaves that part out: up to four rectangles around it, so a full-screen frame
/// such as a scope does not blend the whole screen. Quads that fill or turn, and an empty area, draw whole.
void AppendQuadTrianglesAround(const UiQuad& quad, const glm::vec4& clearUv, std::vector<UiVertex>& out);

}  // namespace engine
