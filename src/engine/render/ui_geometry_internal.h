#pragma once
// Triangles for the UI's quads: fill amounts (horizontal, vertical, radial), rotation about the pivot and the
// sprite's coordinates. Kept apart from GL so the shapes can be checked without a context.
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

}  // namespace engine
