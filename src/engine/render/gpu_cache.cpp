// The GPU copies of meshes and images, made on first use and freed once nothing refers to them.
#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/base/heap.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_simplify_internal.h"
#include "engine/render/renderer_internal.h"

namespace engine {

namespace gl {

void EnableInstanceAttributes() {
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(kInstanceAttribute + column);
        glVertexAttribDivisor(kInstanceAttribute + column, 1);
    }
}

namespace {

bool IsGrey(size_t pixels, const uint8_t* rgba) {
    for (size_t i = 0; i < pixels * 4; i += 4) {
        if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2]) return false;
    }
    return true;
}

// Grey pictures (scopes, crosshairs, icons) are stored as grey and alpha, half the memory of RGBA. The GL
// hands the grey to all three colours as it samples, and filters every channel alone, so the picture drawn
// is the same to the byte.
void UploadGreyAndAlpha(glm::ivec2 size, size_t pixels, const uint8_t* rgba) {
    std::vector<uint8_t> greyAlpha(pixels * 2);
    for (size_t i = 0; i < pixels; ++i) {
        greyAlpha[i * 2] = rgba[i * 4];
        greyAlpha[i * 2 + 1] = rgba[i * 4 + 3];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size.x, size.y, 0, GL_RG, GL_UNSIGNED_BYTE, greyAlpha.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_GREEN);
}

}  // namespace

GLuint MakeTexture(glm::ivec2 size, const uint8_t* rgba, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t pixels = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    if (IsGrey(pixels, rgba))
        UploadGreyAndAlpha(size, pixels, rgba);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // One mipmap level per sample: blending two costs a software renderer dearly for little to see.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace gl

namespace {

// Colours travel as bytes: a quarter of the vertex fetch that floats would cost.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    glm::vec2 uv;
};

}  // namespace

GLuint RendererState::TextureFor(const Texture& texture) {
    if (!texture || texture.size().x <= 0 || texture.size().y <= 0) return whiteTexture;
    auto found = textures.find(texture.id());
    if (found != textures.end()) return found->second.id;
    const uint8_t* pixels = texture.pixels();
    if (!pixels) return whiteTexture;
    gl::GpuTexture gpu;
    gpu.id = gl::MakeTexture(texture.size(), pixels, true);
    gpu.clearArea = FindClearArea(texture.size(), pixels);
    gpu.lifetime = texture.lifetime();
    textures.emplace(texture.id(), gpu);
    // The GL holds the picture now; a second copy in memory would only wait for a renderer made anew.
    texture.ReleasePixels();
    return gpu.id;
}

const ClearArea& RendererState::ClearAreaFor(const Texture& texture) {
    static const ClearArea kWhole;
    if (TextureFor(texture) == whiteTexture) return kWhole;
    return textures.at(texture.id()).clearArea;
}

namespace {

// Meshes with more triangles than this that are also this wide (the ground) are cut into chunks of a grid
// over their two widest axes. Small detailed meshes stay whole: they are seen whole, often many times in one
// instanced draw.
constexpr size_t kChunkedTriangles = 4096;
constexpr float kChunkedDiagonal = 100.0f;  // mesh units
constexpr int kChunkGrid = 8;

// Sorts the triangles by the grid cell of their centroid and returns the chunks over the sorted indices.
std::vector<gl::GpuMeshChunk> SortIntoChunks(const MeshData& data, std::vector<uint32_t>& indices) {
    const MeshBounds bounds = data.Bounds();
    const glm::vec3 size = glm::max(bounds.Size(), glm::vec3(1e-6f));
    // The narrowest axis is the one the grid does not cut.
    const int skipped = size.x <= size.y && size.x <= size.z ? 0 : (size.y <= size.z ? 1 : 2);
    const int u = skipped == 0 ? 1 : 0;
    const int v = skipped == 2 ? 1 : 2;
    const size_t triangles = data.TriangleCount();
    std::vector<std::pair<int, size_t>> cellOf(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const glm::vec3 centroid =
            (data.positions[data.indices[t * 3]] + data.positions[data.indices[t * 3 + 1]] +
             data.positions[data.indices[t * 3 + 2]]) /
            3.0f;
        const glm::vec3 share = (centroid - bounds.min) / size;
        const int cu = std::clamp(static_cast<int>(share[u] * kChunkGrid), 0, kChunkGrid - 1);
        const int cv = std::clamp(static_cast<int>(share[v] * kChunkGrid), 0, kChunkGrid - 1);
        cellOf[t] = {cu * kChunkGrid + cv, t};
    }
    std::stable_sort(cellOf.begin(), cellOf.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    indices.clear();
    std::vector<gl::GpuMeshChunk> chunks;
    for (size_t i = 0; i < triangles;) {
        const int cell = cellOf[i].first;
        MeshBounds box;
        gl::GpuMeshChunk chunk;
        chunk.firstIndex = static_cast<GLsizei>(indices.size());
        for (; i < triangles && cellOf[i].first == cell; ++i) {
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t index = data.indices[cellOf[i].second * 3 + static_cast<size_t>(corner)];
                indices.push_back(index);
                box.Include(data.positions[index]);
            }
        }
        chunk.indexCount = static_cast<GLsizei>(indices.size()) - chunk.firstIndex;
        chunk.center = box.Center();
        chunk.radius = glm::length(box.Size()) * 0.5f;
        chunks.push_back(chunk);
    }
    return chunks;
}

gl::GpuMeshLevel UploadLevel(const MeshData& data) {
    std::vector<MeshVertex> vertices(data.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data.positions[i];
        vertices[i].normal = i < data.normals.size() ? data.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec4 color =
            i < data.colors.size() ? glm::clamp(data.colors[i], 0.0f, 1.0f) : glm::vec4(1.0f);
        vertices[i].color = glm::u8vec4(glm::round(color * 255.0f));
        vertices[i].uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f);
    }
    gl::GpuMeshLevel level;
    level.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &level.vertexArray);
    glBindVertexArray(level.vertexArray);
    glGenBuffers(1, &level.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, level.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          gl::Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          gl::Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          gl::Offset(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), gl::Offset(offsetof(MeshVertex, uv)));
    gl::EnableInstanceAttributes();
    std::vector<uint32_t> sorted;
    if (data.TriangleCount() > kChunkedTriangles && glm::length(data.Bounds().Size()) > kChunkedDiagonal) {
        level.chunks = SortIntoChunks(data, sorted);
    }
    const std::vector<uint32_t>& indices = level.chunks.empty() ? data.indices : sorted;
    glGenBuffers(1, &level.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return level;
}

void DeleteMesh(gl::GpuMesh& mesh) {
    for (int i = 0; i < mesh.detail.levelCount; ++i) {
        gl::GpuMeshLevel& level = mesh.levels[static_cast<size_t>(i)];
        glDeleteVertexArrays(1, &level.vertexArray);
        glDeleteBuffers(1, &level.vertices);
        glDeleteBuffers(1, &level.indices);
    }
    mesh.detail.levelCount = 0;
    if (mesh.impostor) gl::DeleteImpostor(*mesh.impostor);
    mesh.impostor.reset();
}

// Coarser levels merge vertices on grids of a share of the mesh's diagonal, and are drawn while a grid cell
// stays under a number of screen pixels. Merged vertices sit at the mean of their cell, so the visible error
// is well under a cell: the limits come from looking at every unit at the drone's default and zoomed heights.
// A level is kept only when it saves at least a fifth of the triangles of the level before it.
struct SimplifyStep {
    float diagonalShare;
    float mostCellPixels;
};
constexpr SimplifyStep kSimplifySteps[] = {{1.0f / 16.0f, 10.0f}, {1.0f / 10.0f, 4.0f}, {1.0f / 6.0f, 4.0f}};
constexpr float kLevelSaving = 0.8f;

// A failed impostor holds no pictures and stays, so that the mesh is not baked again and again.
void ReleaseUnwantedImpostor(gl::GpuMesh& mesh, float now) {
    if (!mesh.impostor || !mesh.impostor->color) return;
    if (now - mesh.impostorWantedTime <= gl::kUnwantedImpostorSeconds) return;
    gl::DeleteImpostor(*mesh.impostor);
    mesh.impostor.reset();
}

}  // namespace

const gl::GpuMesh* RendererState::MeshFor(const Mesh& mesh) {
    const MeshData* data = mesh.data();
    if (!data || data->IsEmpty()) return nullptr;
    auto found = meshes.find(mesh.id());
    if (found != meshes.end()) return &found->second;

    gl::GpuMesh gpu;
    gpu.lifetime = mesh.lifetime();
    gpu.levels[0] = UploadLevel(*data);
    gpu.detail.levelCount = 1;
    size_t triangles = data->TriangleCount();
    const float diagonal = glm::length(mesh.bounds().Size());
    for (const SimplifyStep& step : kSimplifySteps) {
        const float cellSize = diagonal * step.diagonalShare;
        const MeshData simple = SimplifyMesh(*data, cellSize);
        if (simple.IsEmpty() ||
            static_cast<float>(simple.TriangleCount()) > kLevelSaving * static_cast<float>(triangles)) {
            continue;
        }
        triangles = simple.TriangleCount();
        const auto index = static_cast<size_t>(gpu.detail.levelCount++);
        gpu.levels[index] = UploadLevel(simple);
        gpu.detail.levels[index] = DetailLevel{cellSize, step.mostCellPixels};
    }
    return &meshes.emplace(mesh.id(), std::move(gpu)).first->second;
}

const gl::GpuImpostor* RendererState::ImpostorFor(const Mesh& mesh) {
    if (!MeshFor(mesh)) return nullptr;
    gl::GpuMesh& gpu = meshes.at(mesh.id());
    if (!gpu.impostor) gpu.impostor = gl::BakeImpostor(*this, *mesh.data(), gpu.levels[0]);
    gpu.impostorWantedTime = time;
    return gpu.impostor->color ? gpu.impostor.get() : nullptr;
}

int RendererState::KeptImpostors() const {
    return static_cast<int>(std::count_if(meshes.begin(), meshes.end(), [](const auto& entry) {
        return entry.second.impostor && entry.second.impostor->color;
    }));
}

void RendererState::ReleaseExpired() {
    // Library meshes and images stay (the render scene keeps a handle to each); a mesh or image made in code
    // goes when its last handle does.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.lifetime.expired()) {
            DeleteMesh(it->second);
            it = meshes.erase(it);
        } else {
            ReleaseUnwantedImpostor(it->second, time);
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.lifetime.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    // The GL frees into the heap, some of it only once the frames that used it are done, and each bake leaves
    // scratch behind: the pages go back every few seconds, not just when something was released.
    TrimHeap();
}

void RendererState::Destroy() {
    for (auto& [id, gpu] : meshes)
        DeleteMesh(gpu);
    meshes.clear();
    for (auto& [id, gpu] : textures)
        glDeleteTextures(1, &gpu.id);
    textures.clear();
    for (gl::RenderTarget& target : targets) {
        if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
        if (target.color) glDeleteTextures(1, &target.color);
        target = {};
    }
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    depthBuffer = 0;
    for (gl::Program* program : Programs())
        program->Destroy();
    for (GLuint* vertexArray :
         {&emptyVertexArray, &impostorVertexArray, &spriteVertexArray, &uiVertexArray}) {
        if (*vertexArray) glDeleteVertexArrays(1, vertexArray);
        *vertexArray = 0;
    }
    for (GLuint* buffer : {&instanceBuffer, &spriteBuffer, &uiBuffer}) {
        if (*buffer) glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
    for (GLuint* texture : {&whiteTexture, &particleTexture, &atlasTexture}) {
        if (*texture) glDeleteTextures(1, texture);
        *texture = 0;
    }
}

}  // namespace engine
