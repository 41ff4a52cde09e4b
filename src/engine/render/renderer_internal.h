#pragma once
// The renderer's GL state, shared by its files: renderer.cpp (the frame, meshes, lines and particles),
// gpu_cache.cpp (GPU copies of meshes and images), renderer_impostors.cpp (pictures of meshes),
// renderer_post.cpp (scene targets, image effects, read-back) and renderer_ui.cpp (UI quads and text).
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list_internal.h"
#include "engine/render/gl_program_internal.h"
#include "engine/render/gl_shaders_internal.h"
#include "engine/render/gpu_cache_internal.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/ui_geometry_internal.h"

namespace engine {

class Camera;
struct MeshData;
class FontFace;
class ImageEffect;
class Material;
class Mesh;
class MeshRenderer;
class RenderScene;
class UiBatch;

namespace gl {

/// A colour texture and its framebuffer; the depth buffer is shared.
struct RenderTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    glm::ivec2 size{0};
};

/// Per instance: the model matrix (whose bottom-left element carries the bits of the point lights that reach
/// it, the row being known for affine transforms) and the colour.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct AtlasGlyph {
    glm::vec4 uv{0.0f};    // u0, v0, u1, v1
    glm::ivec2 size{0};    // pixels
    glm::ivec2 offset{0};  // top-left corner from the pen on the baseline, y down
    bool visible = false;
};

/// The programs that draw a camera's view, in one look.
struct ScenePrograms {
    explicit ScenePrograms(bool droneLook)
        : mesh(ProgramKind::Mesh, droneLook),
          meshLit(ProgramKind::MeshWithPointLights, droneLook),
          impostor(ProgramKind::Impostor, droneLook),
          sprite(ProgramKind::Sprite, droneLook) {}
    Program mesh;
    Program meshLit;  // with point lights
    Program impostor;
    Program sprite;
};

}  // namespace gl

struct RendererState {
    bool gles = false;
    std::string description;
    // Renderer::Create builds the programs every frame may draw with; the drone look's and the effects' are
    // built by the first frame that needs them (DroneLookPrograms, EffectProgram).
    gl::ScenePrograms plainScene{false};
    gl::ScenePrograms droneLookScene{true};  // with the drone camera's look, for views whose effects it leads
    gl::Program backgroundProgram{gl::ProgramKind::Background, true};  // with the drone camera's look
    // The drone camera's look of white, over the whole view.
    gl::Program lookWhiteProgram{gl::ProgramKind::LookWhite, true};
    gl::Program impostorBakeProgram{gl::ProgramKind::ImpostorBake, false};
    gl::Program uiProgram{gl::ProgramKind::Ui, false};             // images
    gl::Program uiFillProgram{gl::ProgramKind::UiFill, false};     // plain colour
    gl::Program uiGlyphProgram{gl::ProgramKind::UiGlyphs, false};  // text from the glyph atlas
    gl::Program copyProgram{gl::ProgramKind::Copy, false};
    gl::Program nightVisionProgram{gl::ProgramKind::NightVision, false};
    gl::Program droneCameraProgram{gl::ProgramKind::DroneCamera, false};

    GLuint emptyVertexArray = 0;     // full-screen passes draw without vertex buffers
    GLuint impostorVertexArray = 0;  // impostors read only the instance attributes
    GLuint instanceBuffer = 0;
    GLuint spriteVertexArray = 0;
    GLuint spriteBuffer = 0;
    GLuint uiVertexArray = 0;
    GLuint uiBuffer = 0;
    GLuint whiteTexture = 0;
    GLuint particleTexture = 0;

    std::unordered_map<uint64_t, gl::GpuMesh> meshes;
    std::unordered_map<uint64_t, gl::GpuTexture> textures;
    uint64_t frame = 0;
    float time = 0.0f;
    float impostorPixels = 0.0f;  // the quality level's, for this frame

    // The 3D view at render scale, and a second target for chains of effects (made when one first needs it).
    // One depth buffer serves both because only the current target is ever drawn into.
    std::array<gl::RenderTarget, 2> targets;
    GLuint depthBuffer = 0;
    glm::ivec2 depthSize{0};
    glm::ivec2 drawableSize{0};

    // Glyph atlas: one channel of coverage, filled shelf by shelf; when full it grows taller, and once at its
    // tallest it is wiped. A mission's text fills a fifth of the tallest.
    GLuint atlasTexture = 0;
    glm::ivec2 atlasSize{1024, 256};
    glm::ivec2 atlasPen{1, 1};
    int atlasShelfHeight = 0;
    std::map<std::pair<const FontFace*, char32_t>, gl::AtlasGlyph> glyphs;

    // Per-frame scratch, kept to reuse its storage.
    MeshDrawList meshDraws;
    std::vector<std::pair<float, size_t>> particleOrder;
    std::vector<gl::InstanceData> instances;
    std::vector<gl::SpriteVertex> spriteVertices;
    std::vector<UiVertex> uiVertices;

    /// Every program the renderer may draw with, built or not.
    std::vector<gl::Program*> Programs();
    /// Builds `program` when no frame has yet. False when it does not build on this GL: the reason is logged
    /// the first time, and the caller draws the frame without it.
    bool Ready(gl::Program& program);
    /// The scene programs with the drone camera's look, with the background and look-of-white programs that
    /// go with them; null when one of them does not build, and the look is then drawn as its own pass.
    gl::ScenePrograms* DroneLookPrograms();
    /// The program of an image effect's pass; null when it does not build, and the effect is then left out.
    gl::Program* EffectProgram(const Material& effect);
    /// The GL texture for an image, uploaded on first use; the white texture for an empty handle.
    GLuint TextureFor(const Texture& texture);
    /// The image's fully transparent part (FindClearArea), worked out when it is uploaded; for an empty
    /// handle, one that draws quads whole. Valid until the image is released.
    const ClearArea& ClearAreaFor(const Texture& texture);
    /// The GPU copy of a mesh, uploaded on first use; null for an empty mesh.
    const gl::GpuMesh* MeshFor(const Mesh& mesh);
    /// The mesh's impostor, made on first use; null for an empty mesh or when it could not be made.
    const gl::GpuImpostor* ImpostorFor(const Mesh& mesh);
    /// Meshes whose impostor pictures are held.
    int KeptImpostors() const;
    /// Frees GPU copies of meshes and images made in code that nothing refers to any more, and the impostors
    /// no draw has asked for in kUnwantedImpostorSeconds; then gives the heap's free pages back (TrimHeap).
    void ReleaseExpired();
    void Destroy();
};

namespace gl {
/// The direction (mesh space, unit length, above the horizon) that view `cell` of an impostor atlas looks
/// from, and the right and up axes of its picture; the impostor program folds directions onto cells the same
/// way.
struct ImpostorView {
    glm::vec3 direction;
    glm::vec3 right;
    glm::vec3 up;
};
ImpostorView ImpostorViewOf(glm::ivec2 cell);
/// The sphere, rects and fronts of a mesh's impostor, which its pictures and draws go by.
void MeasureImpostor(const MeshData& data, GpuImpostor& impostor);
/// Parts of an impostor's view squares start on multiples of this many texels, and the atlas's sides are
/// multiples of kImpostorAtlasAlignment: every mipmap level down to kImpostorCellPixels /
/// kImpostorPartAlignment texels a view then averages the same texels as one atlas of whole squares would,
/// and every blit that makes a level halves an even size.
inline constexpr int kImpostorPartAlignment = 8;
inline constexpr int kImpostorAtlasAlignment = 64;
/// No side of an atlas is longer: the least texture size OpenGL 3.3 promises.
inline constexpr int kImpostorAtlasMostSide = 1024;
/// Where the views of an impostor lie in its atlas: view i keeps the part of its kImpostorCellPixels square
/// from partLow[i] (texels from the square's low corner) of partSize[i] texels, at partOrigin[i] in the
/// atlas. The parts do not overlap and lie inside the atlas.
struct ImpostorLayout {
    glm::ivec2 size{0};
    std::array<glm::ivec2, GpuImpostor::kViews> partLow{};
    std::array<glm::ivec2, GpuImpostor::kViews> partSize{};
    std::array<glm::ivec2, GpuImpostor::kViews> partOrigin{};
};
/// Packs the parts of the view squares that `rects` cover (GpuImpostor::rects of a mesh whose pictures span
/// 2 * radius) into as small an atlas as rows of parts allow.
ImpostorLayout LayOutImpostor(const std::array<glm::vec4, GpuImpostor::kViews>& rects, float radius);
/// Renders the impostor of a mesh whose full detail is `full` on the GPU; restores the framebuffer and
/// viewport and scissor it found. The result's textures are 0 when the GL could not render them.
std::unique_ptr<GpuImpostor> BakeImpostor(RendererState& state, const MeshData& data,
                                          const GpuMeshLevel& full);
void DeleteImpostor(GpuImpostor& impostor);
/// Makes (or resizes) the depth buffer and the first target for a scene size; the second follows when an
/// effect first draws into it.
void PrepareTargets(RendererState& state, glm::ivec2 size);
/// Draws source through each effect material in turn; the last pass writes to `finalFramebuffer` at
/// `finalSize`, or back into a scene target when `finalFramebuffer` is negative. Returns the target index
/// holding the result in that case, else -1.
int ApplyEffects(RendererState& state, int source, const std::vector<const Material*>& effects,
                 GLint finalFramebuffer, glm::ivec2 finalSize, RenderStats& stats);
/// A region of a picture that is all of it.
inline constexpr glm::vec4 kWholePicture{0.0f, 0.0f, 1.0f, 1.0f};
/// The part of the picture, in texture coordinates (min x, min y, max x, max y), outside which the effect
/// shows black whatever its input, so neither the scene nor the effect need be drawn there: the night-vision
/// lens beyond its rim. Every effect samples its input only where it writes, so regions of a chain of effects
/// intersect. `size` (of the picture) adds a texel's margin for filtered copies.
glm::vec4 EffectInputRegion(const Material& effect, glm::ivec2 size);
/// The pixels (min x, min y, max x, max y; max exclusive) of a target of `size` that a region covers, even
/// in part.
glm::ivec4 RegionPixels(glm::vec4 region, glm::ivec2 size);
/// Whether an effect material is the drone camera's look, which the drone-look scene programs give as they
/// draw.
bool IsDroneLook(const Material& effect);
/// Every float and vector of the material reaches the program's uniform of the same name, in the uniform's
/// own type; `program` must be the one in use.
void SetMaterialUniforms(const Program& program, const Material& material);
/// Copies a scene target to the default framebuffer, scaling it to the drawable size.
void PresentTarget(RendererState& state, int source, glm::ivec2 drawableSize, RenderStats& stats);
/// Draws the UI batch over the default framebuffer.
void DrawUi(RendererState& state, RenderScene& scene, const UiBatch& batch, glm::ivec2 drawableSize,
            RenderStats& stats);
}  // namespace gl

}  // namespace engine
