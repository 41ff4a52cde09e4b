// The frame: cameras in depth order, each drawing its meshes (instanced by mesh and material look), then
// lines and particles, then its image effects; then the UI.
//
// Sections: programs · GPU caches · creation · lights and culling · meshes · lines and particles · the frame
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include <spdlog/spdlog.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_simplify_internal.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer_internal.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"

namespace engine {

// ---------------------------------------------------------------------------------------------- programs

namespace gl {

namespace {
GLuint CompileStage(GLenum stage, const std::string& source, const char* program, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) {
        *error = std::string("the ") + program + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader does not compile: " + log.c_str();
    }
    glDeleteShader(shader);
    return 0;
}

// Texture units by sampler name, the same in every program.
GLint SamplerUnit(const std::string& name) {
    if (name == "uBlendTex" || name == "uImpostorNormal") return 1;
    return 0;
}
}  // namespace

bool Program::Build(ProgramKind kind, bool gles, std::string* error) {
    const char* name = ProgramName(kind);
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, VertexSource(kind, gles), name, error);
    if (!vertex) return false;
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, FragmentSource(kind, gles), name, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        if (error) *error = std::string("the ") + name + " program does not link: " + log.c_str();
        Destroy();
        return false;
    }
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(id_);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string uniform(buffer, static_cast<size_t>(length));
        // Arrays are reported as "name[0]"; look them up by their plain name.
        if (const auto bracket = uniform.find('['); bracket != std::string::npos) uniform.resize(bracket);
        const GLint location = glGetUniformLocation(id_, uniform.c_str());
        uniforms_[uniform] = UniformInfo{location, type};
        if (type == GL_SAMPLER_2D) glUniform1i(location, SamplerUnit(uniform));
    }
    return true;
}

void Program::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    uniforms_.clear();
}

GLint Program::Uniform(const std::string& name) const {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? -1 : found->second.location;
}

GLenum Program::UniformType(const std::string& name) const {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? 0 : found->second.type;
}

}  // namespace gl

// ------------------------------------------------------------------------------------------ GPU caches

namespace {

// Colours travel as bytes: a quarter of the vertex fetch that floats would cost.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    glm::vec2 uv;
};

constexpr GLuint kInstanceAttribute = 4;  // four columns of the model matrix, then the colour

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// The vertex array's instance attributes advance once per instance; BindInstanceAttributes points them.
void EnableInstanceAttributes() {
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(kInstanceAttribute + column);
        glVertexAttribDivisor(kInstanceAttribute + column, 1);
    }
}

GLuint MakeTexture(glm::ivec2 size, const uint8_t* rgba, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // One mipmap level per sample: blending two costs a software renderer dearly for little to see.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

// A soft round dot: the look of a particle without a texture of its own.
std::vector<uint8_t> SoftDotPixels(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f,
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f);
            const float falloff = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
            uint8_t* pixel = &pixels[static_cast<size_t>((y * size + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(255.0f * falloff * falloff));
        }
    }
    return pixels;
}

}  // namespace

GLuint RendererState::TextureFor(const Texture& texture) {
    if (!texture || !texture.pixels() || texture.size().x <= 0 || texture.size().y <= 0) return whiteTexture;
    auto found = textures.find(texture.id());
    if (found != textures.end()) return found->second.id;
    gl::GpuTexture gpu;
    gpu.id = MakeTexture(texture.size(), texture.pixels(), true);
    gpu.lifetime = texture.lifetime();
    textures.emplace(texture.id(), gpu);
    return gpu.id;
}

const ClearArea& RendererState::ClearAreaFor(const Texture& texture) {
    static const ClearArea kWhole;
    if (TextureFor(texture) == whiteTexture) return kWhole;
    gl::GpuTexture& gpu = textures.at(texture.id());
    if (!gpu.clearAreaFound) {
        gpu.clearArea = FindClearArea(texture.size(), texture.pixels());
        gpu.clearAreaFound = true;
    }
    return gpu.clearArea;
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

gl::GpuMeshLevel UploadLevel(const MeshData& data, float cellSize) {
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
    level.cellSize = cellSize;
    glGenVertexArrays(1, &level.vertexArray);
    glBindVertexArray(level.vertexArray);
    glGenBuffers(1, &level.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, level.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    EnableInstanceAttributes();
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
    for (int i = 0; i < mesh.levelCount; ++i) {
        gl::GpuMeshLevel& level = mesh.levels[static_cast<size_t>(i)];
        glDeleteVertexArrays(1, &level.vertexArray);
        glDeleteBuffers(1, &level.vertices);
        glDeleteBuffers(1, &level.indices);
    }
    mesh.levelCount = 0;
    if (mesh.impostor) gl::DeleteImpostor(*mesh.impostor);
    mesh.impostor.reset();
}

// Coarser levels merge vertices on grids of a share of the mesh's diagonal, and are drawn while a grid cell
// stays under a number of screen pixels. Merged vertices sit at the mean of their cell, so the visible error
// is well under a cell: the limits come from looking at every unit at the drone's default and zoomed heights.
// A level is kept only when it saves at least a fifth of the triangles of the level before it.
struct DetailLevel {
    float diagonalShare;
    float mostCellPixels;
};
constexpr DetailLevel kDetailLevels[] = {{1.0f / 16.0f, 10.0f}, {1.0f / 10.0f, 4.0f}, {1.0f / 6.0f, 4.0f}};
constexpr float kLevelSaving = 0.8f;

}  // namespace

const gl::GpuMesh* RendererState::MeshFor(const Mesh& mesh) {
    const MeshData* data = mesh.data();
    if (!data || data->IsEmpty()) return nullptr;
    auto found = meshes.find(mesh.id());
    if (found != meshes.end()) return &found->second;

    gl::GpuMesh gpu;
    gpu.lifetime = mesh.lifetime();
    gpu.levels[0] = UploadLevel(*data, 0.0f);
    gpu.levelCount = 1;
    size_t triangles = data->TriangleCount();
    const float diagonal = glm::length(mesh.bounds().Size());
    for (const DetailLevel& detail : kDetailLevels) {
        const MeshData simple = SimplifyMesh(*data, diagonal * detail.diagonalShare);
        if (simple.IsEmpty() ||
            static_cast<float>(simple.TriangleCount()) > kLevelSaving * static_cast<float>(triangles)) {
            continue;
        }
        triangles = simple.TriangleCount();
        gl::GpuMeshLevel& level = gpu.levels[static_cast<size_t>(gpu.levelCount++)];
        level = UploadLevel(simple, diagonal * detail.diagonalShare);
        level.mostCellPixels = detail.mostCellPixels;
    }
    return &meshes.emplace(mesh.id(), std::move(gpu)).first->second;
}

const gl::GpuImpostor* RendererState::ImpostorFor(const Mesh& mesh) {
    if (!MeshFor(mesh)) return nullptr;
    gl::GpuMesh& gpu = meshes.at(mesh.id());
    if (!gpu.impostor) gpu.impostor = gl::BakeImpostor(*this, *mesh.data(), gpu.levels[0]);
    return gpu.impostor->color ? gpu.impostor.get() : nullptr;
}

void RendererState::ReleaseExpired() {
    // Library meshes and images stay (the render scene keeps a handle to each); a mesh or image made in code
    // goes when its last handle does.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.lifetime.expired()) {
            DeleteMesh(it->second);
            it = meshes.erase(it);
        } else {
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
    for (gl::Program* program :
         {&meshProgram, &meshLitProgram, &impostorProgram, &impostorBakeProgram, &spriteProgram, &uiProgram,
          &copyProgram, &nightVisionProgram, &droneCameraProgram}) {
        program->Destroy();
    }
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

// -------------------------------------------------------------------------------------------- creation

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), state_(std::make_unique<RendererState>()) {}

Renderer::~Renderer() {
    state_->Destroy();
}

std::unique_ptr<Renderer> Renderer::Create(Runtime& runtime, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Renderer> {
        if (error) *error = message;
        return nullptr;
    };
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if (desktop ? version < 33 : version < 30) {
        return fail("the renderer needs OpenGL 3.3 or OpenGL ES 3.0; the context offers " +
                    std::string(desktop ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                    std::to_string(version % 10));
    }
    std::unique_ptr<Renderer> renderer(new Renderer(runtime));
    RendererState& s = *renderer->state_;
    s.gles = !desktop;
    const std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s.description =
        std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " | " + rendererName;
    runtime.renderScene().quality().UseDeviceDefault(rendererName);

    const std::pair<gl::Program*, gl::ProgramKind> programs[] = {
        {&s.meshProgram, gl::ProgramKind::Mesh},
        {&s.meshLitProgram, gl::ProgramKind::MeshWithPointLights},
        {&s.impostorProgram, gl::ProgramKind::Impostor},
        {&s.impostorBakeProgram, gl::ProgramKind::ImpostorBake},
        {&s.spriteProgram, gl::ProgramKind::Sprite},
        {&s.uiProgram, gl::ProgramKind::Ui},
        {&s.copyProgram, gl::ProgramKind::Copy},
        {&s.nightVisionProgram, gl::ProgramKind::NightVision},
        {&s.droneCameraProgram, gl::ProgramKind::DroneCamera},
    };
    for (const auto& [program, kind] : programs) {
        std::string reason;
        if (!program->Build(kind, s.gles, &reason)) return fail(reason);
    }

    glGenVertexArrays(1, &s.emptyVertexArray);
    glGenVertexArrays(1, &s.impostorVertexArray);
    glBindVertexArray(s.impostorVertexArray);
    EnableInstanceAttributes();
    glGenBuffers(1, &s.instanceBuffer);

    glGenVertexArrays(1, &s.spriteVertexArray);
    glBindVertexArray(s.spriteVertexArray);
    glGenBuffers(1, &s.spriteBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          Offset(offsetof(gl::SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          Offset(offsetof(gl::SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          Offset(offsetof(gl::SpriteVertex, color)));

    glGenVertexArrays(1, &s.uiVertexArray);
    glBindVertexArray(s.uiVertexArray);
    glGenBuffers(1, &s.uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    s.whiteTexture = MakeTexture(glm::ivec2(1), white, false);
    const std::vector<uint8_t> dot = SoftDotPixels(64);
    s.particleTexture = MakeTexture(glm::ivec2(64), dot.data(), true);

    glGenTextures(1, &s.atlasTexture);
    glBindTexture(GL_TEXTURE_2D, s.atlasTexture);
    const std::vector<uint8_t> blank(static_cast<size_t>(s.atlasSize.x * s.atlasSize.y), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s.atlasSize.x, s.atlasSize.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (const GLenum problem = glGetError(); problem != GL_NO_ERROR) {
        return fail("the renderer's GPU resources could not be made (GL error " + std::to_string(problem) +
                    ")");
    }
    spdlog::info("renderer: {}", s.description);
    return renderer;
}

const std::string& Renderer::description() const {
    return state_->description;
}

// ------------------------------------------------------------------------------------ lights and culling

namespace {

class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::vec4 row0 = glm::row(viewProjection, 0);
        const glm::vec4 row1 = glm::row(viewProjection, 1);
        const glm::vec4 row2 = glm::row(viewProjection, 2);
        const glm::vec4 row3 = glm::row(viewProjection, 3);
        planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (glm::vec4& plane : planes_)
            plane /= glm::length(glm::vec3(plane));
    }
    bool Touches(const glm::vec3& center, float radius) const {
        for (const glm::vec4& plane : planes_) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
        }
        return true;
    }

  private:
    std::array<glm::vec4, 6> planes_;
};

gl::FrameLights GatherLights(const RenderScene& scene, const glm::vec3& viewer) {
    gl::FrameLights lights;
    lights.ambient = glm::vec3(scene.settings().ambientLight);
    const Light* sun = nullptr;
    std::vector<std::pair<float, const Light*>> points;
    for (const Light* light : scene.lights()) {
        if (light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            if (!sun || light->intensity > sun->intensity) sun = light;
        } else if (light->range > 0.0f) {
            points.emplace_back(glm::distance(light->transform().position(), viewer), light);
        }
    }
    if (sun) {
        lights.direction = glm::normalize(sun->transform().forward());
        lights.color = glm::vec3(sun->color) * sun->intensity;
    } else {
        lights.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.5f));
        lights.color = glm::vec3(0.8f);
    }
    const size_t count = std::min(points.size(), static_cast<size_t>(gl::kMaxPointLights));
    std::partial_sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count), points.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    lights.pointCount = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i) {
        const Light& light = *points[i].second;
        lights.pointPositionRange[i] = glm::vec4(light.transform().position(), light.range);
        lights.pointColor[i] = glm::vec3(light.color) * light.intensity;
    }
    return lights;
}

void SetFrameUniforms(gl::Program& program, const glm::mat4& viewProjection, const glm::vec3& viewer,
                      const RenderSettings& settings) {
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(viewer));
    glUniform1i(program.Uniform("uFogMode"), settings.fog ? static_cast<int>(settings.fogMode) : 0);
    glUniform4fv(program.Uniform("uFogColor"), 1, glm::value_ptr(settings.fogColor));
    glUniform3f(program.Uniform("uFogParams"), settings.fogDensity, settings.fogStartDistance,
                settings.fogEndDistance);
}

const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

// The shader a material draws meshes with; effect shaders and empty handles draw as "Standard".
int ShadingOf(const Shader& shader) {
    if (shader.name() == "Destroyed") return 2;
    if (shader.name() == "Unlit" || shader.blend() != ShaderBlend::Opaque) return 1;
    return 0;
}

ShaderBlend BlendOf(const Material& material) {
    return material.shader().isImageEffect() ? ShaderBlend::Opaque : material.shader().blend();
}

void SetBlend(ShaderBlend blend) {
    if (blend == ShaderBlend::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The framebuffer's alpha stays opaque so screenshots and the window show the picture as drawn.
    if (blend == ShaderBlend::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
}

// ---------------------------------------------------------------------------------------------- meshes

uint64_t CombineKey(uint64_t mesh, uint64_t material, bool mirrored) {
    uint64_t key = mesh * 0x9E3779B97F4A7C15ull;
    key ^= material + 0x7F4A7C159E3779B9ull + (key << 6) + (key >> 2);
    return mirrored ? ~key : key;
}

// The material's tint and glow, which meshes and impostors share.
void BindTintAndEmission(gl::Program& program, const Material& material) {
    const glm::vec4 tint =
        material.HasProperty("_TintColor") ? material.GetColor("_TintColor") : glm::vec4(1.0f);
    glUniform4fv(program.Uniform("uTintColor"), 1, glm::value_ptr(tint));
    const glm::vec3 emission = material.HasProperty("_EmissionColor")
                                   ? glm::vec3(material.GetColor("_EmissionColor"))
                                   : glm::vec3(0.0f);
    glUniform3fv(program.Uniform("uEmission"), 1, glm::value_ptr(emission));
}

void BindImpostor(gl::Program& program, const Material& material, const gl::GpuImpostor& impostor) {
    BindTintAndEmission(program, material);
    glUniform4fv(program.Uniform("uImpostorSphere"), 1, glm::value_ptr(impostor.sphere));
    glUniform4fv(program.Uniform("uImpostorRects"), static_cast<GLsizei>(gl::GpuImpostor::kViews),
                 glm::value_ptr(impostor.rects[0]));
    glUniform1fv(program.Uniform("uImpostorFronts"), static_cast<GLsizei>(gl::GpuImpostor::kViews),
                 impostor.fronts.data());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, impostor.normal);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, impostor.color);
}

void BindMeshMaterial(RendererState& s, gl::Program& program, const Material& material) {
    glUniform1i(program.Uniform("uShading"), ShadingOf(material.shader()));
    BindTintAndEmission(program, material);
    const glm::vec2 scale = material.GetTextureScale("_MainTex");
    const glm::vec2 offset = material.GetTextureOffset("_MainTex");
    glUniform4f(program.Uniform("uMainTexTransform"), scale.x, scale.y, offset.x, offset.y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.TextureFor(material.GetTexture("_BlendTex")));
    glActiveTexture(GL_TEXTURE0);
    const Texture main = material.mainTexture();
    glUniform1i(program.Uniform("uHasMainTex"), main ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, s.TextureFor(main));
}

// Renderers this large (the ground) draw after the rest.
constexpr float kLargeRadius = 60.0f;

// Screen pixels per world unit at a distance along the view.
float PixelsPerUnit(const Camera& camera, float viewportHeight, float depth) {
    if (camera.orthographic) return viewportHeight * 0.5f / std::max(camera.orthographicSize, 1e-4f);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return viewportHeight * 0.5f / (tanHalf * std::max(depth, camera.nearClipPlane));
}

// The coarsest level whose grid cells stay under its limit on screen.
int ChooseLevel(const gl::GpuMesh& mesh, float unitPixels) {
    int chosen = 0;
    for (int i = 1; i < mesh.levelCount; ++i) {
        const gl::GpuMeshLevel& level = mesh.levels[static_cast<size_t>(i)];
        if (level.cellSize * unitPixels <= level.mostCellPixels) chosen = i;
    }
    return chosen;
}

// Impostors are seen from at least this far above their own horizon (the sine of the angle): flatter views
// show the sides the pictures keep least of.
constexpr float kLowestImpostorView = 0.2f;
// Column lengths of a transform within this ratio count as one scale, which the pictures assume.
constexpr float kUniformScaleRatio = 0.98f;

// Whether a mesh renderer in view draws as its impostor: small on the screen, seen from above, and in a look
// the pictures keep (the lit standard shader without a texture, no mirror, one scale).
bool WantsImpostor(const Camera& camera, float impostorPixels, float diameterPixels, float radius,
                   const glm::mat3& linear, const glm::vec3& toViewer, const Material& material,
                   bool mirrored) {
    if (impostorPixels <= 0.0f || diameterPixels > impostorPixels || camera.orthographic) return false;
    if (radius > kLargeRadius || mirrored) return false;
    if (ShadingOf(material.shader()) != 0 || BlendOf(material) != ShaderBlend::Opaque ||
        material.mainTexture())
        return false;
    const glm::vec3 lengths(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
    const float shortest = std::min({lengths.x, lengths.y, lengths.z});
    if (shortest < kUniformScaleRatio * std::max({lengths.x, lengths.y, lengths.z})) return false;
    return glm::dot(glm::normalize(toViewer), linear[1] / lengths.y) >= kLowestImpostorView;
}

// Points the per-instance attributes at one instance of the frame's instance buffer.
void BindInstanceAttributes(size_t instance) {
    const size_t base = instance * sizeof(gl::InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(gl::InstanceData),
                              Offset(base + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(gl::InstanceData),
                          Offset(base + offsetof(gl::InstanceData, color)));
}

// Draws the chunks of a large mesh that the view touches, one instance at a time, neighbouring chunks in one
// call. The instance attributes are bound for instance `head` of the list.
void DrawChunks(const Frustum& frustum, const std::vector<gl::MeshItem>& list, size_t first, size_t head,
                size_t end, const gl::GpuMeshLevel& level, RenderStats& stats) {
    for (size_t i = head; i < end; ++i) {
        if (i != head) BindInstanceAttributes(first + i);
        const glm::mat4& model = list[i].renderer->transform().localToWorld();
        const glm::mat3 linear(model);
        const float largestScale =
            std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                                glm::dot(linear[2], linear[2])}));
        GLsizei runFirst = 0;
        GLsizei runCount = 0;
        auto flush = [&] {
            if (runCount == 0) return;
            glDrawElementsInstanced(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                                    Offset(static_cast<size_t>(runFirst) * sizeof(uint32_t)), 1);
            ++stats.drawCalls;
            stats.triangles += runCount / 3;
            runCount = 0;
        };
        for (const gl::GpuMeshChunk& chunk : level.chunks) {
            const glm::vec3 center(model * glm::vec4(chunk.center, 1.0f));
            if (!frustum.Touches(center, chunk.radius * largestScale)) {
                flush();
                continue;
            }
            if (runCount == 0) runFirst = chunk.firstIndex;
            runCount += chunk.indexCount;
        }
        flush();
    }
}

// One quad per instance, from instance `first` of the frame's instance buffer; both sides, since a quad turns
// to its viewer.
void DrawImpostors(RendererState& s, size_t first, size_t count, RenderStats& stats) {
    glDisable(GL_CULL_FACE);
    SetBlend(ShaderBlend::Opaque);
    glBindVertexArray(s.impostorVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    BindInstanceAttributes(first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.impostors += static_cast<int>(count);
    stats.triangles += 2 * static_cast<int>(count);
}

void DrawMeshes(RendererState& s, RenderScene& scene, const Camera& camera, const glm::mat4& viewProjection,
                float viewportHeight, const gl::FrameLights& lights, RenderStats& stats) {
    using gl::MeshItem;
    using gl::MeshProgram;
    const Frustum frustum(viewProjection);
    const glm::vec3 viewer = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    std::vector<MeshItem>& opaque = s.opaqueItems;
    std::vector<MeshItem>& blended = s.blendedItems;
    opaque.clear();
    blended.clear();
    for (const MeshRenderer* renderer : scene.meshRenderers()) {
        const Mesh& mesh = renderer->mesh;
        if (!mesh || !mesh.data() || mesh.data()->IsEmpty()) continue;
        const glm::mat4& model = renderer->transform().localToWorld();
        const glm::mat3 linear(model);
        const float largestScale =
            std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                                glm::dot(linear[2], linear[2])}));
        const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.bounds().Center(), 1.0f));
        const float radius = glm::length(mesh.bounds().Size()) * 0.5f * largestScale;
        if (!frustum.Touches(center, radius)) {
            ++stats.culled;
            continue;
        }
        const gl::GpuMesh* gpu = s.MeshFor(mesh);
        if (!gpu) continue;
        const float depth = glm::dot(center - viewer, forward);
        const float pixelsPerUnit = PixelsPerUnit(camera, viewportHeight, depth);
        const float unitPixels = largestScale * pixelsPerUnit;
        const Material* material = renderer->material ? renderer->material.get() : &DefaultMaterial();
        const bool mirrored = glm::determinant(linear) < 0.0f;
        // Which point lights reach the bounding sphere; instances no light reaches draw with the program
        // without point lights.
        int reaching = 0;
        for (int i = 0; i < lights.pointCount; ++i) {
            const glm::vec4& light = lights.pointPositionRange[static_cast<size_t>(i)];
            if (glm::distance(glm::vec3(light), center) < light.w + radius) reaching |= 1 << i;
        }
        const bool impostor = WantsImpostor(camera, s.impostorPixels, 2.0f * radius * pixelsPerUnit, radius,
                                            linear, viewer - center, *material, mirrored) &&
                              s.ImpostorFor(mesh);
        const int level = impostor ? 0 : ChooseLevel(*gpu, unitPixels);
        const MeshProgram program = impostor        ? MeshProgram::Impostor
                                    : reaching != 0 ? MeshProgram::PointLit
                                                    : MeshProgram::Plain;
        const uint64_t look = static_cast<uint64_t>(level) * 3 + static_cast<uint64_t>(program);
        MeshItem item{CombineKey(mesh.id() * 16 + look, material->BatchKey(), mirrored),
                      program,
                      level,
                      radius > kLargeRadius,
                      depth,
                      reaching,
                      renderer,
                      material,
                      mirrored};
        (BlendOf(*material) == ShaderBlend::Opaque ? opaque : blended).push_back(item);
    }
    if (opaque.empty() && blended.empty()) return;
    // The ground last; those of one program together, to switch programs seldom.
    std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.large != b.large) return b.large;
        if (a.program != b.program) return a.program < b.program;
        return a.key < b.key;
    });
    std::sort(blended.begin(), blended.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });

    s.instances.clear();
    for (const auto* list : {&opaque, &blended}) {
        for (const MeshItem& item : *list) {
            gl::InstanceData& instance = s.instances.emplace_back(
                gl::InstanceData{item.renderer->transform().localToWorld(), item.material->color()});
            instance.model[0].w = static_cast<float>(item.reachingLights);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instances.size() * sizeof(gl::InstanceData)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(s.instances.size() * sizeof(gl::InstanceData)),
                    s.instances.data());

    for (gl::Program* program : {&s.meshProgram, &s.meshLitProgram, &s.impostorProgram}) {
        program->Use();
        SetFrameUniforms(*program, viewProjection, viewer, scene.settings());
        glUniform3fv(program->Uniform("uLightDirection"), 1, glm::value_ptr(lights.direction));
        glUniform3fv(program->Uniform("uLightColor"), 1, glm::value_ptr(lights.color));
        glUniform3fv(program->Uniform("uAmbient"), 1, glm::value_ptr(lights.ambient));
        glUniform1i(program->Uniform("uPointLightCount"), lights.pointCount);
        glUniform4fv(program->Uniform("uPointLightPositionRange"), gl::kMaxPointLights,
                     glm::value_ptr(lights.pointPositionRange[0]));
        glUniform3fv(program->Uniform("uPointLightColor"), gl::kMaxPointLights,
                     glm::value_ptr(lights.pointColor[0]));
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    size_t first = 0;
    uint64_t boundLook = 0;
    const gl::Program* bound = nullptr;
    for (const auto* list : {&opaque, &blended}) {
        const bool blending = list == &blended;
        glDepthMask(blending ? GL_FALSE : GL_TRUE);
        for (size_t i = 0; i < list->size();) {
            const MeshItem& head = (*list)[i];
            size_t end = i + 1;
            while (end < list->size() && (*list)[end].key == head.key)
                ++end;
            const size_t count = end - i;
            stats.instances += static_cast<int>(count);
            if (head.program == MeshProgram::Impostor) {
                if (bound != &s.impostorProgram) s.impostorProgram.Use();
                BindImpostor(s.impostorProgram, *head.material, *s.ImpostorFor(head.renderer->mesh));
                bound = &s.impostorProgram;
                DrawImpostors(s, first + i, count, stats);
                i = end;
                continue;
            }
            const gl::GpuMesh* gpu = s.MeshFor(head.renderer->mesh);
            const gl::GpuMeshLevel& level = gpu->levels[static_cast<size_t>(head.level)];
            gl::Program& program = head.program == MeshProgram::PointLit ? s.meshLitProgram : s.meshProgram;
            const uint64_t look = head.material->BatchKey();
            if (&program != bound || look != boundLook) {
                if (&program != bound) program.Use();
                BindMeshMaterial(s, program, *head.material);
                boundLook = look;
                bound = &program;
            }
            glEnable(GL_CULL_FACE);
            SetBlend(blending ? BlendOf(*head.material) : ShaderBlend::Opaque);
            // Front faces wind clockwise on screen in this left-handed world; a mirroring transform flips it.
            glFrontFace(head.mirrored ? GL_CCW : GL_CW);
            glBindVertexArray(level.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
            BindInstanceAttributes(first + i);
            if (level.chunks.empty()) {
                glDrawElementsInstanced(GL_TRIANGLES, level.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(count));
                ++stats.drawCalls;
                stats.triangles += static_cast<int>(count) * (level.indexCount / 3);
            } else {
                DrawChunks(frustum, *list, first, i, end, level, stats);
            }
            i = end;
        }
        first += list->size();
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

// -------------------------------------------------------------------------------- lines and particles

struct SpriteDraw {
    float distance;
    size_t first;
    size_t count;
    GLuint texture;
    ShaderBlend blend;
    glm::vec4 tint;
};

// Blending, texture and tint of a line or particle material; null means additive with the given texture.
void DescribeSpriteMaterial(RendererState& s, const Material* material, GLuint fallbackTexture,
                            SpriteDraw& draw) {
    draw.blend = ShaderBlend::Additive;
    draw.texture = fallbackTexture;
    draw.tint = glm::vec4(1.0f);
    if (!material) return;
    draw.blend = BlendOf(*material) == ShaderBlend::Opaque ? ShaderBlend::AlphaBlend : BlendOf(*material);
    if (Texture texture = material->mainTexture()) draw.texture = s.TextureFor(texture);
    if (material->HasProperty("_TintColor")) {
        draw.tint = material->GetColor("_TintColor");
    } else if (material->HasProperty("_Color")) {
        draw.tint = material->GetColor("_Color");
    }
}

void AppendLine(RendererState& s, const LineRenderer& line, const glm::vec3& viewer) {
    const int count = line.positionCount();
    std::vector<glm::vec3> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points[static_cast<size_t>(i)] = line.WorldPosition(i);
    auto edge = [&](int i) {
        const glm::vec3 before = points[static_cast<size_t>(std::max(i - 1, 0))];
        const glm::vec3 after = points[static_cast<size_t>(std::min(i + 1, count - 1))];
        glm::vec3 along = after - before;
        if (glm::dot(along, along) < 1e-12f) along = glm::vec3(1.0f, 0.0f, 0.0f);
        glm::vec3 side = glm::cross(along, points[static_cast<size_t>(i)] - viewer);
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f));
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float width = glm::mix(line.startWidth, line.endWidth, t);
        return std::pair(glm::normalize(side) * (width * 0.5f), glm::mix(line.startColor, line.endColor, t));
    };
    for (int i = 0; i + 1 < count; ++i) {
        const auto [sideA, colorA] = edge(i);
        const auto [sideB, colorB] = edge(i + 1);
        const glm::vec3 a = points[static_cast<size_t>(i)];
        const glm::vec3 b = points[static_cast<size_t>(i + 1)];
        const gl::SpriteVertex quad[4] = {{a - sideA, {0.0f, 0.0f}, colorA},
                                          {a + sideA, {0.0f, 1.0f}, colorA},
                                          {b + sideB, {1.0f, 1.0f}, colorB},
                                          {b - sideB, {1.0f, 0.0f}, colorB}};
        s.spriteVertices.insert(s.spriteVertices.end(),
                                {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
    }
}

// The outline a particle is drawn with, in halves of its size around its centre. A particle with a texture of
// its own shows all of it; the soft dot's light beyond 0.8 of its radius is under 4% of its centre's, so an
// octagon around that circle draws it in half the pixels of its square.
std::span<const glm::vec2> ParticleOutline(bool softDot) {
    static const std::array<glm::vec2, 4> kSquare = {
        {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}};
    static const std::array<glm::vec2, 8> kOctagon = [] {
        constexpr float kShownRadius = 0.8f;
        const float corner = kShownRadius / std::cos(glm::radians(22.5f));
        std::array<glm::vec2, 8> points;
        for (size_t i = 0; i < points.size(); ++i) {
            const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(i));
            points[i] = glm::vec2(std::cos(angle), std::sin(angle)) * corner;
        }
        return points;
    }();
    if (softDot) return kOctagon;
    return kSquare;
}

void AppendParticles(RendererState& s, const ParticleSystem& system, const glm::vec3& viewer,
                     const glm::vec3& right, const glm::vec3& up, bool sortBackToFront,
                     std::span<const glm::vec2> outline) {
    const std::vector<Particle>& particles = system.particles();
    const glm::mat4& toWorld = system.transform().localToWorld();
    std::vector<std::pair<float, size_t>>& order = s.particleOrder;
    order.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
        const glm::vec3 position = system.simulateInWorldSpace
                                       ? particles[i].position
                                       : glm::vec3(toWorld * glm::vec4(particles[i].position, 1.0f));
        order.emplace_back(glm::distance(position, viewer), i);
    }
    if (sortBackToFront) {
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (const auto& [distance, index] : order) {
        const Particle& particle = particles[index];
        const glm::vec3 center = system.simulateInWorldSpace
                                     ? particle.position
                                     : glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
        const float half = system.SizeOf(particle) * 0.5f;
        const glm::vec4 color = system.ColorOf(particle);
        auto corner = [&](const glm::vec2& at) {
            // Texture rows run down the image while "up" runs up the screen.
            return gl::SpriteVertex{
                center + (right * at.x + up * at.y) * half, {0.5f + 0.5f * at.x, 0.5f - 0.5f * at.y}, color};
        };
        // A fan over the convex outline.
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            s.spriteVertices.insert(s.spriteVertices.end(),
                                    {corner(outline[0]), corner(outline[i]), corner(outline[i + 1])});
        }
    }
}

void DrawLinesAndParticles(RendererState& s, RenderScene& scene, const Camera& camera,
                           const glm::mat4& viewProjection, RenderStats& stats) {
    const glm::vec3 viewer = camera.transform().position();
    const glm::quat rotation = camera.transform().rotation();
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    s.spriteVertices.clear();
    std::vector<SpriteDraw> draws;
    for (const LineRenderer* line : scene.lines()) {
        if (line->positionCount() < 2) continue;
        SpriteDraw draw{};
        DescribeSpriteMaterial(s, line->material.get(), s.whiteTexture, draw);
        draw.first = s.spriteVertices.size();
        AppendLine(s, *line, viewer);
        draw.count = s.spriteVertices.size() - draw.first;
        draw.distance = glm::distance(line->WorldPosition(0), viewer);
        if (draw.count > 0) draws.push_back(draw);
    }
    for (const ParticleSystem* system : scene.particleSystems()) {
        if (system->particleCount() == 0) continue;
        SpriteDraw draw{};
        DescribeSpriteMaterial(s, system->material.get(), s.particleTexture, draw);
        draw.first = s.spriteVertices.size();
        AppendParticles(s, *system, viewer, right, up, draw.blend == ShaderBlend::AlphaBlend,
                        ParticleOutline(draw.texture == s.particleTexture));
        draw.count = s.spriteVertices.size() - draw.first;
        draw.distance = glm::distance(system->transform().position(), viewer);
        stats.particles += system->particleCount();
        if (draw.count > 0) draws.push_back(draw);
    }
    if (draws.empty()) return;
    std::sort(draws.begin(), draws.end(),
              [](const SpriteDraw& a, const SpriteDraw& b) { return a.distance > b.distance; });

    glBindVertexArray(s.spriteVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spriteVertices.size() * sizeof(gl::SpriteVertex)),
                 s.spriteVertices.data(), GL_STREAM_DRAW);
    gl::Program& program = s.spriteProgram;
    program.Use();
    SetFrameUniforms(program, viewProjection, viewer, scene.settings());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteDraw& draw : draws) {
        SetBlend(draw.blend);
        glUniform1i(program.Uniform("uAdditive"), draw.blend == ShaderBlend::Additive ? 1 : 0);
        glUniform4fv(program.Uniform("uTintColor"), 1, glm::value_ptr(draw.tint));
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// `region` (texture coordinates of the target) is the part of the picture that the image effects after this
// camera let through; nothing is drawn beyond it.
void DrawCamera(RendererState& s, RenderScene& scene, const Camera& camera, glm::ivec2 targetSize,
                glm::vec4 region, RenderStats& stats) {
    const glm::vec4 rect = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec2 size(targetSize);
    const glm::ivec2 origin(static_cast<int>(std::lround(rect.x * size.x)),
                            static_cast<int>(std::lround(rect.y * size.y)));
    const glm::ivec2 extent(std::max(1, static_cast<int>(std::lround(rect.z * size.x))),
                            std::max(1, static_cast<int>(std::lround(rect.w * size.y))));
    glViewport(origin.x, origin.y, extent.x, extent.y);
    const glm::ivec4 regionPixels = gl::RegionPixels(region, targetSize);
    const glm::ivec2 scissorMin = glm::max(origin, glm::ivec2(regionPixels));
    const glm::ivec2 scissorMax = glm::min(origin + extent, glm::ivec2(regionPixels.z, regionPixels.w));
    if (scissorMax.x <= scissorMin.x || scissorMax.y <= scissorMin.y) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissorMin.x, scissorMin.y, scissorMax.x - scissorMin.x, scissorMax.y - scissorMin.y);
    if (camera.clearFlags != CameraClearFlags::Nothing) {
        glDepthMask(GL_TRUE);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        if (camera.clearFlags != CameraClearFlags::Depth) {
            const glm::vec4 background = camera.backgroundColor;
            glClearColor(background.r, background.g, background.b, 1.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
    }
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const gl::FrameLights lights = GatherLights(scene, camera.transform().position());
    DrawMeshes(s, scene, camera, viewProjection, static_cast<float>(extent.y), lights, stats);
    DrawLinesAndParticles(s, scene, camera, viewProjection, stats);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// ------------------------------------------------------------------------------------------- the frame

void Renderer::Render(glm::ivec2 drawableSize, const UiBatch* ui) {
    RendererState& s = *state_;
    RenderScene& scene = runtime_.renderScene();
    stats_ = RenderStats{};
    ++s.frame;
    s.time = runtime_.clock().unscaledTime();
    if (s.frame % 300 == 0) s.ReleaseExpired();
    s.impostorPixels = scene.quality().current().impostorPixels;
    drawableSize = glm::max(drawableSize, glm::ivec2(1));
    s.drawableSize = drawableSize;

    std::vector<Camera*> cameras;
    for (Camera* camera : scene.cameras()) {
        if (camera->targetDisplay == 0 && camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<std::vector<const Material*>> effects(cameras.size());
    bool anyEffect = false;
    for (size_t i = 0; i < cameras.size(); ++i) {
        for (ImageEffect* effect : cameras[i]->gameObject().FindComponents<ImageEffect>()) {
            if (!effect->isActiveAndEnabled()) continue;
            if (const Material* material = effect->EffectMaterial()) {
                effects[i].push_back(material);
                anyEffect = true;
            }
        }
    }

    // Drawing into a target of its own only pays when effects need the picture or the view is scaled.
    const float scale = std::clamp(scene.quality().current().renderScale, 0.1f, 1.0f);
    const bool offscreen = anyEffect || scale < 0.999f;
    const glm::ivec2 sceneSize =
        offscreen ? glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * scale)), glm::ivec2(1))
                  : drawableSize;
    stats_.sceneSize = sceneSize;
    int current = 0;
    if (offscreen) {
        gl::PrepareTargets(s, sceneSize);
        glBindFramebuffer(GL_FRAMEBUFFER, s.targets[0].framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A camera's picture passes through its own effects and those of every camera drawn after it.
    auto intersect = [](glm::vec4 a, glm::vec4 b) {
        return glm::vec4(glm::max(glm::vec2(a), glm::vec2(b)),
                         glm::min(glm::vec2(a.z, a.w), glm::vec2(b.z, b.w)));
    };
    std::vector<glm::vec4> regions(cameras.size(), gl::kWholePicture);
    for (size_t i = cameras.size(); i-- > 0;) {
        if (i + 1 < cameras.size()) regions[i] = regions[i + 1];
        for (const Material* effect : effects[i])
            regions[i] = intersect(regions[i], gl::EffectInputRegion(*effect, sceneSize));
    }
    bool presented = false;
    for (size_t i = 0; i < cameras.size(); ++i) {
        DrawCamera(s, scene, *cameras[i], sceneSize, regions[i], stats_);
        if (effects[i].empty()) continue;
        if (i + 1 == cameras.size()) {
            gl::ApplyEffects(s, current, effects[i], 0, drawableSize, stats_);
            presented = true;
        } else {
            current = gl::ApplyEffects(s, current, effects[i], -1, sceneSize, stats_);
            glBindFramebuffer(GL_FRAMEBUFFER, s.targets[static_cast<size_t>(current)].framebuffer);
        }
    }
    if (offscreen && !presented) gl::PresentTarget(s, current, drawableSize, stats_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    if (ui && !ui->IsEmpty()) gl::DrawUi(s, scene, *ui, drawableSize, stats_);
}

}  // namespace engine
