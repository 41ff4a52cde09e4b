#pragma once
// The GPU copies of meshes and images that the renderer keeps between frames (gpu_cache.cpp), and the
// vertex-array helpers that the mesh and impostor draws share.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list_internal.h"
#include "engine/render/gl_shaders_internal.h"
#include "engine/render/ui_geometry_internal.h"

namespace engine::gl {

/// A run of a large mesh's triangles that lie close together, culled on its own.
struct GpuMeshChunk {
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
    glm::vec3 center{0.0f};  // of its bounding sphere, in mesh units
    float radius = 0.0f;
};

/// One level of detail of a mesh on the GPU.
struct GpuMeshLevel {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    /// Empty for small meshes; else the index buffer is sorted into these, so that a view of part of the
    /// ground pays only for that part.
    std::vector<GpuMeshChunk> chunks;
};

/// A mesh's pictures from kImpostorGrid x kImpostorGrid directions above it (renderer_impostors.cpp): colour
/// and mesh-space normal, both multiplied by coverage. Each view spans its square of 2 * radius mesh units
/// around the centre of the mesh's bounds; the quad drawn covers only the mesh's part of it, and the atlas
/// keeps only that part of each square.
struct GpuImpostor {
    static constexpr size_t kViews = static_cast<size_t>(kImpostorGrid * kImpostorGrid);
    GLuint color = 0;  // 0 when the pictures could not be made: the mesh draws as triangles
    GLuint normal = 0;
    glm::vec4 sphere{0.0f};                 // centre in mesh units, and half the side of a view
    std::array<glm::vec4, kViews> rects{};  // per view, in mesh units along its right and up: x0, y0, x1, y1
    std::array<float, kViews> fronts{};  // per view, how far the mesh reaches from the centre to the viewer
    /// Per view, where the low corner of its whole square would lie in the atlas, in texture coordinates
    /// (it may lie outside 0..1: only the mesh's part of the square is there).
    std::array<glm::vec2, kViews> squareOrigins{};
    glm::vec2 squareSize{0.0f};  // the side of a view's square, in texture coordinates
};

/// An impostor no draw asked for in this long goes: a crowd passed by, the drone flew on or zoomed in. Baking
/// one again takes a few milliseconds on a software renderer and gives the same pictures.
inline constexpr float kUnwantedImpostorSeconds = 4.0f;

/// A mesh on the GPU in up to four levels of detail, finest first (`detail` says when each is drawn), and its
/// impostor while one is wanted.
struct GpuMesh {
    std::array<GpuMeshLevel, MeshDetail::kMostLevels> levels;
    MeshDetail detail;
    std::unique_ptr<GpuImpostor> impostor;
    float impostorWantedTime = 0.0f;  // the renderer's clock when the impostor was last asked for, in seconds
    std::weak_ptr<const void> lifetime;
};

struct GpuTexture {
    GLuint id = 0;
    std::weak_ptr<const void> lifetime;
    ClearArea clearArea;  // see FindClearArea
};

/// The first of the instance attributes: four columns of the model matrix, then the colour.
inline constexpr GLuint kInstanceAttribute = 4;

/// A byte offset into the bound buffer, as GL's pointer arguments take it.
inline void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

/// Makes the bound vertex array's instance attributes advance once per instance; the draws point them at
/// their instances.
void EnableInstanceAttributes();

/// A texture of straight RGBA8 pixels that repeats, with mipmaps when asked for; it samples as those pixels
/// whatever form it is stored in.
GLuint MakeTexture(glm::ivec2 size, const uint8_t* rgba, bool mipmaps);

}  // namespace engine::gl
