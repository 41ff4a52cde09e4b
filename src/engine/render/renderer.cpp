// The frame: cameras in depth order, each drawing its meshes (instanced by mesh and material look), then
// lines and particles, then its image effects; then the UI. The drone camera's look, when it is the first
// effect the picture meets, is drawn with the view itself: a software rasterizer would otherwise wait for the
// whole view mid-frame and then shade every pixel once more.
//
// What to draw is decided in draw_list.cpp, the programs are built in gl_program.cpp and the GPU copies of
// meshes and images kept in gpu_cache.cpp.
//
// Sections: creation · meshes · lines and particles · the frame
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include <spdlog/spdlog.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer_internal.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"

namespace engine {

// -------------------------------------------------------------------------------------------- creation

namespace {

// A soft round dot: the look of a particle without a texture of its own.
std::vector<uint8_t> SoftDotPixels(int size) {
    // Four bytes per pixel, red, green, blue and alpha: a size of 64 takes 16384 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel moves the sample to the pixel's centre, which keeps the dot
            // symmetric. At size 64, columns 31 and 32 land on -0.016 and +0.016, and columns 0
            // and 63 on -0.984 and +0.984.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f,
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f);
            // Falls from 1 in the middle to 0 at the circle that touches the sides. The corners
            // lie about 1.39 from the middle, so the clamp keeps them at 0 instead of going
            // negative.
            const float falloff = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
            uint8_t* pixel = &pixels[static_cast<size_t>((y * size + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = 255;
            // Squaring makes the edge fade out softly: halfway out the alpha is 255 * 0.25,
            // rounded to 64, and at 0.8 of the radius it is 10. ParticleOutline relies on this
            // curve when it cuts the dot off at 0.8.
            pixel[3] = static_cast<uint8_t>(std::lround(255.0f * falloff * falloff));
        }
    }
    return pixels;
}

}  // namespace

// Only stores the runtime and makes the state. The checks and GPU resources that can fail are in
// Create, which has a way to report an error.
Renderer::Renderer(Runtime& runtime) : runtime_(runtime), state_(std::make_unique<RendererState>()) {}

// Also runs when Create gives up halfway, so Destroy has to cope with a state in which some GPU
// objects were not made yet.
Renderer::~Renderer() {
    state_->Destroy();
}

// Needs a current GL context on the calling thread. On failure it returns null and writes the
// reason to `error`, which may itself be null when the caller does not want it.
std::unique_ptr<Renderer> Renderer::Create(Runtime& runtime, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Renderer> {
        if (error) *error = message;
        return nullptr;
    };
    // The version comes as ten times the major number plus the minor one, so 33 is 3.3. A desktop
    // context of 31 is refused and reported as "OpenGL 3.1", while 30 is enough on OpenGL ES.
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if (desktop ? version < 33 : version < 30) {
        return fail("the renderer needs OpenGL 3.3 or OpenGL ES 3.0; the context offers " +
                    std::string(desktop ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                    std::to_string(version % 10));
    }
    // The renderer is owned from here on, so each later `return fail(...)` destroys it and,
    // through its destructor, whatever was made so far.
    std::unique_ptr<Renderer> renderer(new Renderer(runtime));
    RendererState& s = *renderer->state_;
    s.gles = !desktop;
    const std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s.description =
        std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " | " + rendererName;
    // The quality settings get the GPU's name before the first frame, since Render reads the
    // impostor size and render scale from them each time.
    runtime.renderScene().quality().UseDeviceDefault(rendererName);

    // What every frame may draw with is built now, so sources this GL rejects stop the game at start.
    for (gl::Program* program :
         {&s.plainScene.mesh, &s.plainScene.meshLit, &s.plainScene.impostor, &s.plainScene.sprite,
          &s.impostorBakeProgram, &s.uiProgram, &s.uiFillProgram, &s.uiGlyphProgram, &s.copyProgram}) {
        // The drone-look set, its background and its white cap are not in this list.
        // DroneLookPrograms builds them when a frame first asks for them, and their failure costs
        // only the look, not the start.
        std::string reason;
        if (!program->Build(s.gles, &reason)) return fail(reason);
    }

    // Has no attributes at all. A core profile refuses to draw without a bound vertex array, even
    // when the vertex shader works out its positions by itself, as in DrawBackground and
    // CapAddedLight.
    glGenVertexArrays(1, &s.emptyVertexArray);
    glGenVertexArrays(1, &s.impostorVertexArray);
    glBindVertexArray(s.impostorVertexArray);
    // Only switches the instance attributes on. Where they point is set before each draw by
    // BindInstanceAttributes, because every run of instances starts elsewhere in the shared
    // buffer.
    gl::EnableInstanceAttributes();
    glGenBuffers(1, &s.instanceBuffer);

    glGenVertexArrays(1, &s.spriteVertexArray);
    glBindVertexArray(s.spriteVertexArray);
    glGenBuffers(1, &s.spriteBuffer);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has
    // to come before the pointers below. Later uploads into the same buffer name need no new
    // pointers.
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          gl::Offset(offsetof(gl::SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          gl::Offset(offsetof(gl::SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          gl::Offset(offsetof(gl::SpriteVertex, color)));

    glGenVertexArrays(1, &s.uiVertexArray);
    glBindVertexArray(s.uiVertexArray);
    glGenBuffers(1, &s.uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiBuffer);
    glEnableVertexAttribArray(0);
    // Interface vertices have two position components where sprite vertices have three. The
    // strides and offsets come from UiVertex itself, so reordering its members is fine, but
    // changing their types needs a change here.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          gl::Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), gl::Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), gl::Offset(offsetof(UiVertex, color)));
    // Unbinding keeps later attribute calls from altering the interface's vertex array by
    // accident.
    glBindVertexArray(0);

    // Lines whose material brings no texture sample this single white pixel, so they go through
    // the same sprite program as textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    s.whiteTexture = gl::MakeTexture(glm::ivec2(1), white, false);
    const std::vector<uint8_t> dot = SoftDotPixels(64);
    s.particleTexture = gl::MakeTexture(glm::ivec2(64), dot.data(), true);

    glGenTextures(1, &s.atlasTexture);
    glBindTexture(GL_TEXTURE_2D, s.atlasTexture);
    // One byte per texel, all zero. Passing null to glTexImage2D instead would leave the atlas
    // with undefined contents in the parts not yet written.
    const std::vector<uint8_t> blank(static_cast<size_t>(s.atlasSize.x * s.atlasSize.y), 0);
    // Single-byte rows are packed without padding. With GL's default alignment of 4, a row of 6
    // texels would be read as 8 bytes, which skews the picture and runs past the end of the data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s.atlasSize.x, s.atlasSize.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 blank.data());
    // The default minifying filter expects mipmaps. With just level 0 present the texture would
    // count as incomplete, so a filter without mipmaps is needed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // One check after all the setup calls catches failures such as running out of memory. It gives
    // the error's number but cannot tell which call caused it.
    if (const GLenum problem = glGetError(); problem != GL_NO_ERROR) {
        return fail("the renderer's GPU resources could not be made (GL error " + std::to_string(problem) +
                    ")");
    }
    spdlog::info("renderer: {}", s.description);
    return renderer;
}

// Both scene sets and the nine single programs, whether built yet or not. The pointers lead into
// this state, so they are good only while it lives, and a program added to the state needs an
// entry here to be reached through this list.
std::vector<gl::Program*> RendererState::Programs() {
    return {&plainScene.mesh,         &plainScene.meshLit,    &plainScene.impostor,
            &plainScene.sprite,       &droneLookScene.mesh,   &droneLookScene.meshLit,
            &droneLookScene.impostor, &droneLookScene.sprite, &backgroundProgram,
            &lookWhiteProgram,        &impostorBakeProgram,   &uiProgram,
            &uiFillProgram,           &uiGlyphProgram,        &copyProgram,
            &nightVisionProgram,      &droneCameraProgram};
}

// Builds the program if need be and turns a failure into a log line rather than a stop. When Build
// fails without giving a reason, nothing is logged, yet the result is still false.
bool RendererState::Ready(gl::Program& program) {
    std::string reason;
    if (program.Build(gles, &reason)) return true;
    if (!reason.empty()) spdlog::error("renderer: {}; frames are drawn without it", reason);
    return false;
}

// All or nothing: one program that cannot be built makes the result null, and Render then leaves
// the drone effect in its list to be drawn as a pass of its own. A view drawn half with the look
// and half without would not match.
gl::ScenePrograms* RendererState::DroneLookPrograms() {
    gl::ScenePrograms& scene = droneLookScene;
    for (gl::Program* program : {&scene.mesh, &scene.meshLit, &scene.impostor, &scene.sprite,
                                 &backgroundProgram, &lookWhiteProgram}) {
        if (!Ready(*program)) return nullptr;
    }
    return &scene;
}

const std::string& Renderer::description() const {
    return state_->description;
}

// ---------------------------------------------------------------------------------------------- meshes

namespace {

void SetFrameUniforms(gl::Program& program, const glm::mat4& viewProjection, const glm::vec3& viewer,
                      const RenderSettings& settings) {
    // glUniform calls act on the program in use, so the caller has to call Use() on this same
    // program first.
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(viewer));
    // 0 stands for no fog. It cannot clash with a real mode, since FogMode runs from 1 to 3.
    glUniform1i(program.Uniform("uFogMode"), settings.fog ? static_cast<int>(settings.fogMode) : 0);
    glUniform4fv(program.Uniform("uFogColor"), 1, glm::value_ptr(settings.fogColor));
    glUniform3f(program.Uniform("uFogParams"), settings.fogDensity, settings.fogStartDistance,
                settings.fogEndDistance);
}

// The look's uniforms for a program of the drone-look set; nothing for a plain one.
void SetLookUniforms(const RendererState& s, const gl::Program& program, const Material* look) {
    // A null look marks the plain programs, so callers can pass their look through without testing
    // it themselves.
    if (!look) return;
    gl::SetMaterialUniforms(program, *look);
    glUniform1f(program.Uniform("uTime"), s.time);
}

// `program` is the one bound, which learns whether its layer may carry the look's grain.
void SetBlend(const gl::Program& program, ShaderBlend blend) {
    // Uniforms keep their value between draws, so this is set before the early return for opaque:
    // an opaque draw after an additive one must get 1 back, not the 0 left behind.
    glUniform1f(program.Uniform("uGrainShare"), blend == ShaderBlend::Additive ? 0.0f : 1.0f);
    if (blend == ShaderBlend::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The framebuffer's alpha stays opaque so screenshots and the window show the picture as drawn.
    if (blend == ShaderBlend::Additive) {
        // Adds the source, scaled by its alpha, to what is there: 0.8 at alpha 0.5 over 0.3 gives
        // 0.7. The last two factors drop the source's alpha and keep the framebuffer's.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Mixes by alpha: 0.8 at alpha 0.5 over 0.3 gives 0.55. This result depends on what is
        // already there, so such layers have to be drawn from back to front.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
}

// The material's tint and glow, which meshes and impostors share.
void BindTintAndEmission(gl::Program& program, const Material& material) {
    // Both uniforms are written even when the material lacks the property, with white and black as
    // neutral values; otherwise the previous material's tint or glow would carry over.
    const glm::vec4 tint =
        material.HasProperty("_TintColor") ? material.GetColor("_TintColor") : glm::vec4(1.0f);
    glUniform4fv(program.Uniform("uTintColor"), 1, glm::value_ptr(tint));
    const glm::vec3 emission = material.HasProperty("_EmissionColor")
                                   ? glm::vec3(material.GetColor("_EmissionColor"))
                                   : glm::vec3(0.0f);
    glUniform3fv(program.Uniform("uEmission"), 1, glm::value_ptr(emission));
}

// The program must already be in use. Rectangles, fronts and square origins are parallel arrays
// with kViews entries each, sent whole, so their lengths have to agree with the arrays the shader
// declares.
void BindImpostor(gl::Program& program, const Material& material, const gl::GpuImpostor& impostor) {
    BindTintAndEmission(program, material);
    glUniform4fv(program.Uniform("uImpostorSphere"), 1, glm::value_ptr(impostor.sphere));
    glUniform4fv(program.Uniform("uImpostorRects"), static_cast<GLsizei>(gl::GpuImpostor::kViews),
                 glm::value_ptr(impostor.rects[0]));
    glUniform1fv(program.Uniform("uImpostorFronts"), static_cast<GLsizei>(gl::GpuImpostor::kViews),
                 impostor.fronts.data());
    glUniform2fv(program.Uniform("uImpostorSquareOrigins"), static_cast<GLsizei>(gl::GpuImpostor::kViews),
                 glm::value_ptr(impostor.squareOrigins[0]));
    glUniform2fv(program.Uniform("uImpostorSquareSize"), 1, glm::value_ptr(impostor.squareSize));
    // Unit 1 is bound first so that unit 0 is the active one on return, the same state
    // BindMeshMaterial leaves.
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
    // The flag tells the shader whether the material brought a main texture. The bind below
    // happens either way, so the unit does not keep the previous material's picture.
    glUniform1i(program.Uniform("uHasMainTex"), main ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, s.TextureFor(main));
}

// Points the per-instance attributes at one instance of the frame's instance buffer.
void BindInstanceAttributes(size_t instance) {
    // OpenGL 3.3 and ES 3.0 have no draw call that starts at a given instance, so the attribute
    // pointers are moved instead. The vertex array and the instance buffer must both be bound
    // before this is called.
    const size_t base = instance * sizeof(gl::InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix takes four attribute slots, one per column, at byte offsets 0, 16, 32 and 48
        // from the instance's start; the colour follows in the fifth slot.
        glVertexAttribPointer(gl::kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE,
                              sizeof(gl::InstanceData), gl::Offset(base + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(gl::kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(gl::InstanceData),
                          gl::Offset(base + offsetof(gl::InstanceData, color)));
}

// Draws the chunks of a large mesh that the view touches, one instance at a time, neighbouring chunks in one
// call. The instance attributes are bound for instance `head` of the list.
void DrawChunks(const Frustum& frustum, const std::vector<MeshItem>& list, size_t first, size_t head,
                size_t end, const gl::GpuMeshLevel& level, RenderStats& stats) {
    // `i` counts within the list, while `first` is where that list starts in the instance buffer,
    // so the buffer slot is their sum. The caller has already bound the slot for `head`, hence the
    // skip.
    for (size_t i = head; i < end; ++i) {
        if (i != head) BindInstanceAttributes(first + i);
        const glm::mat4& model = list[i].renderer->transform().localToWorld();
        const glm::mat3 linear(model);
        // The longest column of the matrix is the largest of the three axis scales: scales of 1, 2
        // and 3 turn a chunk radius of 2 into 6. Taking the largest keeps a stretched chunk inside
        // its sphere, so it is not culled while still in view.
        const float largestScale =
            std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                                glm::dot(linear[2], linear[2])}));
        GLsizei runFirst = 0;
        GLsizei runCount = 0;
        // Draws the visible run gathered so far and starts afresh; with nothing gathered it does
        // nothing, so two hidden chunks in a row cost no call.
        auto flush = [&] {
            if (runCount == 0) return;
            glDrawElementsInstanced(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                                    gl::Offset(static_cast<size_t>(runFirst) * sizeof(uint32_t)), 1);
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
            // Only the first chunk's start is kept and the counts are summed, so chunks must
            // follow one another without gaps in the index buffer. Two visible chunks of 300 and
            // 600 indices become one call of 900, or 300 triangles.
            if (runCount == 0) runFirst = chunk.firstIndex;
            runCount += chunk.indexCount;
        }
        // The last run has no hidden chunk after it to end it.
        flush();
    }
}

// One quad per instance, from instance `first` of the frame's instance buffer; both sides, since a quad turns
// to its viewer.
void DrawImpostors(RendererState& s, const gl::Program& program, size_t first, size_t count,
                   RenderStats& stats) {
    // Culling stays off on return; DrawMeshList turns it on again for each run of real meshes.
    glDisable(GL_CULL_FACE);
    SetBlend(program, ShaderBlend::Opaque);
    glBindVertexArray(s.impostorVertexArray);
    // The instance buffer has to be bound here because the pointers set next record whichever
    // buffer is bound, and a vertex array does not bring that binding with it.
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    BindInstanceAttributes(first);
    // Four strip vertices make the two triangles per quad that the statistics count below.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.impostors += static_cast<int>(count);
    stats.triangles += 2 * static_cast<int>(count);
}

// The draw list's view of the GPU copies of meshes.
class GpuMeshes final : public MeshSource {
  public:
    explicit GpuMeshes(RendererState& state) : state_(state) {}
    const MeshDetail* DetailOf(const Mesh& mesh) override {
        // Null means the mesh has no GPU copy. DrawMeshList uses MeshFor and ImpostorFor without a
        // null test, so an item may enter the draw list only if its mesh gave a result through
        // this class.
        const gl::GpuMesh* gpu = state_.MeshFor(mesh);
        return gpu ? &gpu->detail : nullptr;
    }
    bool HasImpostor(const Mesh& mesh) override { return state_.ImpostorFor(mesh) != nullptr; }

  private:
    RendererState& state_;
};

// The part of a camera's view that additive draws lit, in normalized device coordinates: min x, min y, max x,
// max y.
struct AddedLight {
    // Starts inside out, with minimum 1 and maximum -1, so the first point added replaces both
    // ends without a special case.
    glm::vec4 area{1.0f, 1.0f, -1.0f, -1.0f};
    // An area without width or height counts as empty too. Light wholly off to the right has each
    // x clamped to 1, so minimum equals maximum and no cap is drawn for it.
    bool IsEmpty() const { return area.x >= area.z || area.y >= area.w; }
    void AddWholeView() { area = glm::vec4(-1.0f, -1.0f, 1.0f, 1.0f); }
    void Add(std::span<const gl::SpriteVertex> vertices, const glm::mat4& viewProjection) {
        for (const gl::SpriteVertex& vertex : vertices) {
            const glm::vec4 clip = viewProjection * glm::vec4(vertex.position, 1.0f);
            // Behind the eye its projection is no bound at all.
            if (clip.w < 1e-4f) {
                // Gives up on a tight bound and takes the whole view, which is larger than needed
                // but cannot miss a lit pixel.
                AddWholeView();
                return;
            }
            // Dividing by w gives device coordinates, where the view runs from -1 to 1. The clamp
            // keeps points outside the view from stretching the area past its edges.
            const glm::vec2 point = glm::clamp(glm::vec2(clip) / clip.w, -1.0f, 1.0f);
            area = glm::vec4(glm::min(glm::vec2(area), point), glm::max(glm::vec2(area.z, area.w), point));
        }
    }
};

// Builds the camera's mesh draws and readies their instances and the frame's uniforms for DrawMeshList.
void PrepareMeshes(RendererState& s, RenderScene& scene, const Camera& camera,
                   const glm::mat4& viewProjection, float viewportHeight, const FrameLights& lights,
                   gl::ScenePrograms& programs, const Material* look, RenderStats& stats) {
    MeshDrawList& draws = s.meshDraws;
    GpuMeshes meshes(s);
    // Refills the shared draw list for this camera, replacing the previous camera's. DrawMeshList
    // therefore has to run for one camera before this function is called for the next.
    draws.Build(scene, MeshView{camera, viewProjection, viewportHeight, s.impostorPixels}, lights, meshes);
    stats.culled += draws.culled;
    // Leaving early skips the uniforms as well, which is fine because DrawMeshList returns at once
    // for an empty list.
    if (draws.IsEmpty()) return;
    const glm::vec3 viewer = camera.transform().position();

    s.instances.clear();
    // Opaque items come first and blended ones directly after, in list order. DrawCamera counts on
    // this when it passes opaque.size() as the blended list's first instance.
    for (const auto* list : {&draws.opaque, &draws.blended}) {
        for (const MeshItem& item : *list) {
            gl::InstanceData& instance = s.instances.emplace_back(
                gl::InstanceData{item.renderer->transform().localToWorld(), item.material->color()});
            // The first column's w is 0 in an ordinary transform, so it can carry the lights value
            // without growing the instance. The shader has to treat it as data, not as part of the
            // matrix; DrawChunks reads its matrix from the transform again and does not see it.
            instance.model[0].w = static_cast<float>(item.reachingLights);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    // Asking for new storage with null data lets the driver hand out fresh memory, so it need not
    // wait for an earlier camera's draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instances.size() * sizeof(gl::InstanceData)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(s.instances.size() * sizeof(gl::InstanceData)),
                    s.instances.data());

    // Uniforms belong to a single program, so each of the three needs its own copy, whichever the
    // lists turn out to use. They hold until the next camera's call, so DrawMeshList only sets
    // what varies by material.
    for (gl::Program* program : {&programs.mesh, &programs.meshLit, &programs.impostor}) {
        program->Use();
        SetFrameUniforms(*program, viewProjection, viewer, scene.settings());
        SetLookUniforms(s, *program, look);
        glUniform3fv(program->Uniform("uLightDirection"), 1, glm::value_ptr(lights.direction));
        glUniform3fv(program->Uniform("uLightColor"), 1, glm::value_ptr(lights.color));
        glUniform3fv(program->Uniform("uAmbient"), 1, glm::value_ptr(lights.ambient));
        // The arrays below are sent at full length each time; this count says how many entries are
        // in use.
        glUniform1i(program->Uniform("uPointLightCount"), lights.pointCount);
        glUniform4fv(program->Uniform("uPointLightPositionRange"), gl::kMaxPointLights,
                     glm::value_ptr(lights.pointPositionRange[0]));
        glUniform3fv(program->Uniform("uPointLightColor"), gl::kMaxPointLights,
                     glm::value_ptr(lights.pointColor[0]));
    }
}

// Draws the opaque or the blended list of the camera's mesh draws; their instances start at `first` in the
// frame's instance buffer.
void DrawMeshList(RendererState& s, gl::ScenePrograms& programs, const std::vector<MeshItem>& list,
                  size_t first, bool blending, const Frustum& frustum, AddedLight& added,
                  RenderStats& stats) {
    // Walks the list in runs of equal keys, each run drawn with as few calls and state changes as
    // possible. The lists must keep equal keys next to each other to gain from it.
    if (list.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    // Opaque meshes write depth to hide what is behind them. Blended ones only test it, so one
    // transparent surface does not block another that is drawn later.
    glDepthMask(blending ? GL_FALSE : GL_TRUE);
    // Remember the program and material look last set, so runs that share them skip the uniforms.
    // The null program makes the first run bind both.
    uint64_t boundLook = 0;
    const gl::Program* bound = nullptr;
    for (size_t i = 0; i < list.size();) {
        const MeshItem& head = list[i];
        size_t end = i + 1;
        // Keys A, A, B give a run of two and a run of one. Mesh, level, program, blending and
        // mirroring are all read from the head alone, so items with equal keys must agree on them.
        while (end < list.size() && list[end].key == head.key)
            ++end;
        const size_t count = end - i;
        stats.instances += static_cast<int>(count);
        if (head.program == MeshProgram::Impostor) {
            if (bound != &programs.impostor) programs.impostor.Use();
            BindImpostor(programs.impostor, *head.material, *s.ImpostorFor(head.renderer->mesh));
            // Recording the impostor program forces the next mesh run to bind its own program and
            // material again, even if its look equals the one remembered from before.
            bound = &programs.impostor;
            DrawImpostors(s, programs.impostor, first + i, count, stats);
            i = end;
            continue;
        }
        const gl::GpuMesh* gpu = s.MeshFor(head.renderer->mesh);
        const gl::GpuMeshLevel& level = gpu->levels[static_cast<size_t>(head.level)];
        gl::Program& program = head.program == MeshProgram::PointLit ? programs.meshLit : programs.mesh;
        const uint64_t look = head.material->BatchKey();
        // A change of program alone also calls for the material, because the other program has its
        // own uniforms and may hold an older material's values.
        if (&program != bound || look != boundLook) {
            if (&program != bound) program.Use();
            BindMeshMaterial(s, program, *head.material);
            boundLook = look;
            bound = &program;
        }
        // Set for every run because an impostor run in between turns culling off.
        glEnable(GL_CULL_FACE);
        const ShaderBlend blend = blending ? BlendOf(*head.material) : ShaderBlend::Opaque;
        SetBlend(program, blend);
        // No bounds are worked out for an additive mesh, so the later cap covers the whole view.
        if (blend == ShaderBlend::Additive) added.AddWholeView();
        // Front faces wind clockwise on screen in this left-handed world; a mirroring transform flips it.
        glFrontFace(head.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(level.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
        BindInstanceAttributes(first + i);
        // A mesh without chunks draws all its instances in one call. A chunked one goes instance
        // by instance, since each instance has different chunks in view.
        if (level.chunks.empty()) {
            glDrawElementsInstanced(GL_TRIANGLES, level.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(count) * (level.indexCount / 3);
        } else {
            DrawChunks(frustum, list, first, i, end, level, stats);
        }
        i = end;
    }
    glBindVertexArray(0);
    // Later steps rely on these defaults; above all, glClear wipes the depth buffer only while
    // depth writes are on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

// The camera's background colour through the look, on the pixels its opaque meshes left at the far plane:
// the look varies across the screen, so a clear to one colour cannot carry it.
void DrawBackground(RendererState& s, const glm::vec4& color, const Material& look, RenderStats& stats) {
    gl::Program& program = s.backgroundProgram;
    program.Use();
    SetLookUniforms(s, program, &look);
    glUniform4fv(program.Uniform("uBackground"), 1, glm::value_ptr(color));
    SetBlend(program, ShaderBlend::Opaque);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to the far plane and the background lies on it, so the usual
    // "less" test would reject every pixel. Pixels that a mesh covers are nearer and still reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(s.emptyVertexArray);
    // Three vertices with no buffer behind them: the vertex shader has to place them from their
    // index. One triangle covers the view without the diagonal seam of a quad.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // DrawMeshList does not set a depth function, so the default must be back before the blended
    // meshes.
    glDepthFunc(GL_LESS);
}

// Light added over a picture saturates where the picture reaches white, and the look applies to the saturated
// colour. Drawn with the look, the picture is already darker there, so nothing would stop added light short
// of the look's own white: no pixel may end brighter than the look of white (per channel; grain included).
// `box` is the scissor box (x, y, width, height) to cap within.
void CapAddedLight(RendererState& s, const Material& look, glm::ivec4 box, RenderStats& stats) {
    // A box without area has nothing to cap, and glScissor raises an error for a negative width or
    // height, which the intersection in DrawCamera can yield.
    if (box.z <= 0 || box.w <= 0) return;
    glScissor(box.x, box.y, box.z, box.w);
    gl::Program& program = s.lookWhiteProgram;
    program.Use();
    SetLookUniforms(s, program, &look);
    glUniform1f(program.Uniform("uGrainShare"), 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Keeps the smaller value per channel: where the look's white is 0.8, a pixel at 0.95 drops to
    // 0.8 and one at 0.5 stays. The minimum ignores the colour factors set below; only the alpha
    // ones matter, and they keep the framebuffer's alpha.
    glBlendEquationSeparate(GL_MIN, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glBindVertexArray(s.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    // SetBlend changes factors but not the equation, so leaving the minimum in place would spoil
    // every blended draw that follows.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// -------------------------------------------------------------------------------- lines and particles

struct SpriteDraw {
    // The distance is the sort key, while `first` and `count` mark a range of vertices, not bytes,
    // in the frame's shared sprite vertices.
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
    // The defaults go in first, so the early return for a null material leaves a complete draw.
    draw.blend = ShaderBlend::Additive;
    draw.texture = fallbackTexture;
    draw.tint = glm::vec4(1.0f);
    if (!material) return;
    // Sprites are drawn after the meshes without writing depth, so an opaque material is treated
    // as alpha blended. That also brings back-to-front sorting to its particles.
    draw.blend = BlendOf(*material) == ShaderBlend::Opaque ? ShaderBlend::AlphaBlend : BlendOf(*material);
    // Without a main texture the fallback stays, and the caller compares against it to tell
    // whether a system uses the soft dot.
    if (Texture texture = material->mainTexture()) draw.texture = s.TextureFor(texture);
    // `_TintColor` wins when a material has both properties.
    if (material->HasProperty("_TintColor")) {
        draw.tint = material->GetColor("_TintColor");
    } else if (material->HasProperty("_Color")) {
        draw.tint = material->GetColor("_Color");
    }
}

void AppendLine(RendererState& s, const LineRenderer& line, const glm::vec3& viewer) {
    const int count = line.positionCount();
    // World positions are taken once up front, since every edge below looks at up to three points.
    std::vector<glm::vec3> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points[static_cast<size_t>(i)] = line.WorldPosition(i);
    auto edge = [&](int i) {
        // The direction at a point runs from its previous to its next neighbour, clamped at the
        // ends: of three points, point 0 uses 0 and 1, point 1 uses 0 and 2. Both segments at a
        // joint get the same edge, so the ribbon has no gap there.
        const glm::vec3 before = points[static_cast<size_t>(std::max(i - 1, 0))];
        const glm::vec3 after = points[static_cast<size_t>(std::min(i + 1, count - 1))];
        glm::vec3 along = after - before;
        // Points closer than about a millionth of a unit give no usable direction. An arbitrary
        // axis stands in, as normalizing a zero vector would yield invalid coordinates.
        if (glm::dot(along, along) < 1e-12f) along = glm::vec3(1.0f, 0.0f, 0.0f);
        // A side at right angles to both the line and the view ray turns the ribbon's flat face to
        // the viewer. When the line runs straight at the viewer this vanishes, and world up takes
        // the view ray's place.
        glm::vec3 side = glm::cross(along, points[static_cast<size_t>(i)] - viewer);
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f));
        // Progress goes by point number, not by length: of five points, the second is at 0.25
        // however far apart they lie.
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
        // Two triangles per segment, so a line of four points adds 18 vertices.
        s.spriteVertices.insert(s.spriteVertices.end(),
                                {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
    }
}

// The outline a particle is drawn with, in halves of its size around its centre. A particle with a texture of
// its own shows all of it; the soft dot's light beyond 0.8 of its radius is under 4% of its centre's, so an
// octagon around that circle draws it in half the pixels of its square.
std::span<const glm::vec2> ParticleOutline(bool softDot) {
    // The points go round the outline in order, which the triangle fan in AppendParticles needs,
    // as it does a convex shape.
    static const std::array<glm::vec2, 4> kSquare = {
        {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}};
    static const std::array<glm::vec2, 8> kOctagon = [] {
        constexpr float kShownRadius = 0.8f;
        // Pushes the corners out so that the sides, not the corners, touch the 0.8 circle: 0.8 /
        // cos(22.5°) is about 0.866, and no light inside the circle is cut off.
        const float corner = kShownRadius / std::cos(glm::radians(22.5f));
        std::array<glm::vec2, 8> points;
        for (size_t i = 0; i < points.size(); ++i) {
            // Starting half a step round puts flat sides at the top, bottom, left and right, so
            // the octagon reaches exactly 0.8 on each axis and stays inside the square.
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
    // Kept in the state and cleared for each system, so its memory is reused rather than allocated
    // every frame.
    std::vector<std::pair<float, size_t>>& order = s.particleOrder;
    order.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
        const glm::vec3 position = system.simulateInWorldSpace
                                       ? particles[i].position
                                       : glm::vec3(toWorld * glm::vec4(particles[i].position, 1.0f));
        order.emplace_back(glm::distance(position, viewer), i);
    }
    if (sortBackToFront) {
        // Farthest first, as alpha blending needs. Moving indices with their distances leaves the
        // system's own particle list untouched.
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (const auto& [distance, index] : order) {
        const Particle& particle = particles[index];
        // Particles simulated in local space follow the system's transform, while those in world
        // space already hold their final position.
        const glm::vec3 center = system.simulateInWorldSpace
                                     ? particle.position
                                     : glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
        // SizeOf is the full width and the outline runs from -1 to 1, hence the half.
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
                           const glm::mat4& viewProjection, gl::ScenePrograms& programs, const Material* look,
                           AddedLight& added, RenderStats& stats) {
    const glm::vec3 viewer = camera.transform().position();
    const glm::quat rotation = camera.transform().rotation();
    // Every particle uses the camera's own right and up, so all of them lie parallel to the
    // screen.
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    s.spriteVertices.clear();
    std::vector<SpriteDraw> draws;
    for (const LineRenderer* line : scene.lines()) {
        // A single point has no direction, and AppendLine makes one quad per pair of points.
        if (line->positionCount() < 2) continue;
        SpriteDraw draw{};
        DescribeSpriteMaterial(s, line->material.get(), s.whiteTexture, draw);
        draw.first = s.spriteVertices.size();
        AppendLine(s, *line, viewer);
        draw.count = s.spriteVertices.size() - draw.first;
        // A line is sorted as a whole by its first point, so a long line crossing other effects
        // has just one place in the order.
        draw.distance = glm::distance(line->WorldPosition(0), viewer);
        if (draw.count > 0) draws.push_back(draw);
    }
    for (const ParticleSystem* system : scene.particleSystems()) {
        if (system->particleCount() == 0) continue;
        SpriteDraw draw{};
        DescribeSpriteMaterial(s, system->material.get(), s.particleTexture, draw);
        draw.first = s.spriteVertices.size();
        // Only alpha-blended particles are sorted. Added light sums to the same result in any
        // order, which saves the sort.
        AppendParticles(s, *system, viewer, right, up, draw.blend == ShaderBlend::AlphaBlend,
                        ParticleOutline(draw.texture == s.particleTexture));
        draw.count = s.spriteVertices.size() - draw.first;
        draw.distance = glm::distance(system->transform().position(), viewer);
        stats.particles += system->particleCount();
        if (draw.count > 0) draws.push_back(draw);
    }
    if (draws.empty()) return;
    // Far to near over lines and systems together. Each range keeps its own `first`, so sorting
    // the draws does not move any vertices.
    std::sort(draws.begin(), draws.end(),
              [](const SpriteDraw& a, const SpriteDraw& b) { return a.distance > b.distance; });

    glBindVertexArray(s.spriteVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
    // One upload serves all the draws, made once every line and system has added its vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spriteVertices.size() * sizeof(gl::SpriteVertex)),
                 s.spriteVertices.data(), GL_STREAM_DRAW);
    gl::Program& program = programs.sprite;
    program.Use();
    SetFrameUniforms(program, viewProjection, viewer, scene.settings());
    SetLookUniforms(s, program, look);
    glEnable(GL_DEPTH_TEST);
    // Meshes in front still hide sprites, but sprites do not hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteDraw& draw : draws) {
        // Only additive draws can push a pixel past the look's white, so only their vertices widen
        // the area to cap.
        if (draw.blend == ShaderBlend::Additive) {
            added.Add(std::span(s.spriteVertices).subspan(draw.first, draw.count), viewProjection);
        }
        SetBlend(program, draw.blend);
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
// camera let through; nothing is drawn beyond it. With `look` (a DroneCamera effect's material) the view is
// drawn with that look, in place of the effect's pass.
void DrawCamera(RendererState& s, RenderScene& scene, const Camera& camera, glm::ivec2 targetSize,
                glm::vec4 region, const Material* look, RenderStats& stats) {
    const glm::vec4 rect = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec2 size(targetSize);
    // A rect of (0.5, 0, 0.5, 1) on a 1280 by 720 target gives origin (640, 0) and extent (640,
    // 720).
    const glm::ivec2 origin(static_cast<int>(std::lround(rect.x * size.x)),
                            static_cast<int>(std::lround(rect.y * size.y)));
    // At least one pixel each way keeps the viewport from being empty for a very thin camera.
    const glm::ivec2 extent(std::max(1, static_cast<int>(std::lround(rect.z * size.x))),
                            std::max(1, static_cast<int>(std::lround(rect.w * size.y))));
    glViewport(origin.x, origin.y, extent.x, extent.y);
    const glm::ivec4 regionPixels = gl::RegionPixels(region, targetSize);
    // The scissor is the overlap of the camera's rectangle and the region later effects can show.
    // When they do not overlap, the camera is skipped before the scissor test is switched on.
    const glm::ivec2 scissorMin = glm::max(origin, glm::ivec2(regionPixels));
    const glm::ivec2 scissorMax = glm::min(origin + extent, glm::ivec2(regionPixels.z, regionPixels.w));
    if (scissorMax.x <= scissorMin.x || scissorMax.y <= scissorMin.y) return;
    // glClear ignores the viewport but obeys the scissor; without it, a camera covering half the
    // target would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissorMin.x, scissorMin.y, scissorMax.x - scissorMin.x, scissorMax.y - scissorMin.y);
    if (camera.clearFlags != CameraClearFlags::Nothing) {
        // A depth clear has no effect while depth writes are off.
        glDepthMask(GL_TRUE);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        // Clearing depth alone lets this camera draw over the picture of those before it, with
        // none of their meshes hiding its own.
        if (camera.clearFlags != CameraClearFlags::Depth) {
            const glm::vec4 background = camera.backgroundColor;
            glClearColor(background.r, background.g, background.b, 1.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
    }
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const FrameLights lights = GatherLights(scene, camera.transform().position());
    gl::ScenePrograms& programs = look ? s.droneLookScene : s.plainScene;
    PrepareMeshes(s, scene, camera, viewProjection, static_cast<float>(extent.y), lights, programs, look,
                  stats);
    const Frustum frustum(viewProjection);
    const MeshDrawList& draws = s.meshDraws;
    AddedLight added;
    DrawMeshList(s, programs, draws.opaque, 0, false, frustum, added, stats);
    const bool clearsColor =
        camera.clearFlags != CameraClearFlags::Nothing && camera.clearFlags != CameraClearFlags::Depth;
    // Goes between the opaque and blended meshes: the depth test then skips covered pixels, and
    // blended layers find the finished background beneath them. A camera that does not clear
    // colour keeps the earlier picture, so it gets no background.
    if (look && clearsColor) DrawBackground(s, camera.backgroundColor, *look, stats);
    DrawMeshList(s, programs, draws.blended, draws.opaque.size(), true, frustum, added, stats);
    DrawLinesAndParticles(s, scene, camera, viewProjection, programs, look, added, stats);
    if (look && !added.IsEmpty()) {
        const glm::vec2 view(extent);
        // Maps -1..1 to pixels and rounds outwards so that no lit pixel is missed: in a view 640
        // wide, an area from -0.5 to 0.25 covers columns 160 to 400. The overlap with the scissor
        // keeps the cap inside this camera's part.
        const glm::ivec2 low = glm::max(
            scissorMin, origin + glm::ivec2(glm::floor((glm::vec2(added.area) * 0.5f + 0.5f) * view)));
        const glm::ivec2 high = glm::min(
            scissorMax,
            origin + glm::ivec2(glm::ceil((glm::vec2(added.area.z, added.area.w) * 0.5f + 0.5f) * view)));
        CapAddedLight(s, *look, glm::ivec4(low, high - low), stats);
    }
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
    // Every 300th frame drops what the state no longer needs to keep, so the cost is not paid each
    // frame.
    if (s.frame % 300 == 0) s.ReleaseExpired();
    s.impostorPixels = scene.quality().current().impostorPixels;
    // A window may report a size of zero, for instance while minimized; one pixel keeps the
    // targets and viewports valid.
    drawableSize = glm::max(drawableSize, glm::ivec2(1));
    s.drawableSize = drawableSize;

    std::vector<Camera*> cameras;
    for (Camera* camera : scene.cameras()) {
        if (camera->targetDisplay == 0 && camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    // The sort is stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Runs parallel to `cameras`: entry i holds that camera's effect materials in the order they
    // apply. Effects that are disabled or give no material are left out.
    std::vector<std::vector<const Material*>> effects(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        for (ImageEffect* effect : cameras[i]->gameObject().FindComponents<ImageEffect>()) {
            if (!effect->isActiveAndEnabled()) continue;
            if (const Material* material = effect->EffectMaterial()) effects[i].push_back(material);
        }
    }

    // The effect that the picture meets first, when the scene programs can give it as they draw, needs no
    // pass: the cameras up to the one that carries it draw with its look. Only at full scale, since its scan
    // lines and grain are the window's pixels.
    const float scale = std::clamp(scene.quality().current().renderScale, 0.1f, 1.0f);
    const Material* look = nullptr;
    size_t lookedCameras = 0;
    const auto firstWithEffects =
        std::find_if(effects.begin(), effects.end(), [](const auto& list) { return !list.empty(); });
    // The programs are asked for last, so they are built only once a frame really has the drone
    // look first and at full scale.
    if (scale >= 0.999f && firstWithEffects != effects.end() && gl::IsDroneLook(*firstWithEffects->front()) &&
        s.DroneLookPrograms()) {
        look = firstWithEffects->front();
        // The material pointer is taken before its entry is erased, so the effect is not applied a
        // second time as a pass.
        firstWithEffects->erase(firstWithEffects->begin());
        // If the second of three cameras carries the effect, this is 2: the first two draw with
        // the look, because the pass would have covered both their pictures, and the third draws
        // plain.
        lookedCameras = static_cast<size_t>(firstWithEffects - effects.begin()) + 1;
    }
    // An effect whose program this GL rejects is left out rather than leave the frame undrawn.
    for (std::vector<const Material*>& list : effects)
        std::erase_if(list, [&](const Material* effect) { return !s.EffectProgram(*effect); });
    // Counted after the removals above, so a drone look drawn directly, or an effect that cannot
    // run, does not force an extra target.
    const bool anyEffect =
        std::any_of(effects.begin(), effects.end(), [](const auto& list) { return !list.empty(); });

    // Drawing into a target of its own only pays when effects need the picture or the view is scaled.
    const bool offscreen = anyEffect || scale < 0.999f;
    // A scale of 0.5 turns a 1920 by 1080 window into a 960 by 540 scene.
    const glm::ivec2 sceneSize =
        offscreen ? glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * scale)), glm::ivec2(1))
                  : drawableSize;
    stats_.sceneSize = sceneSize;
    // The index of the target that holds the picture so far; ApplyEffects returns a new one after
    // each camera whose effects are not the last.
    int current = 0;
    if (offscreen) {
        gl::PrepareTargets(s, sceneSize);
        glBindFramebuffer(GL_FRAMEBUFFER, s.targets[0].framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    // The whole target starts black, so parts that no camera's rectangle covers do not show an old
    // frame.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A camera's picture passes through its own effects and those of every camera drawn after it.
    auto intersect = [](glm::vec4 a, glm::vec4 b) {
        return glm::vec4(glm::max(glm::vec2(a), glm::vec2(b)),
                         glm::min(glm::vec2(a.z, a.w), glm::vec2(b.z, b.w)));
    };
    std::vector<glm::vec4> regions(cameras.size(), gl::kWholePicture);
    // Goes from the last camera to the first, each starting from the region of the one after it.
    // The test decrements after comparing, so the unsigned index stops at 0 and an empty list runs
    // no turn.
    for (size_t i = cameras.size(); i-- > 0;) {
        if (i + 1 < cameras.size()) regions[i] = regions[i + 1];
        for (const Material* effect : effects[i])
            regions[i] = intersect(regions[i], gl::EffectInputRegion(*effect, sceneSize));
    }
    bool presented = false;
    for (size_t i = 0; i < cameras.size(); ++i) {
        DrawCamera(s, scene, *cameras[i], sceneSize, regions[i], i < lookedCameras ? look : nullptr, stats_);
        if (effects[i].empty()) continue;
        if (i + 1 == cameras.size()) {
            // The last camera's effects write straight to the window at its full size, which saves
            // a separate copy.
            gl::ApplyEffects(s, current, effects[i], 0, drawableSize, stats_);
            presented = true;
        } else {
            current = gl::ApplyEffects(s, current, effects[i], -1, sceneSize, stats_);
            // The next camera must draw on top of the processed picture, which may now be in
            // another target.
            glBindFramebuffer(GL_FRAMEBUFFER, s.targets[static_cast<size_t>(current)].framebuffer);
        }
    }
    // Reached when the view is scaled without effects or when the last camera has none. With no
    // cameras at all it shows the cleared target.
    if (offscreen && !presented) gl::PresentTarget(s, current, drawableSize, stats_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The interface is drawn last and at the window's own size, so neither the render scale nor
    // the image effects touch it.
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    if (ui && !ui->IsEmpty()) gl::DrawUi(s, scene, *ui, drawableSize, stats_);
    stats_.keptImpostors = s.KeptImpostors();
}

}  // namespace engine
