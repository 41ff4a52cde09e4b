// Scene targets, full-screen image effects, the final copy to the window and reading the frame back.
#include <algorithm>

#include <spdlog/spdlog.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/material.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_internal.h"

namespace engine {

namespace gl {

namespace {

// Creates the texture and framebuffer names on the first call and reuses them afterwards, so a
// resize only respecifies the storage and the old picture is lost. The depth buffer must already
// have this size. The target's texture and framebuffer are left bound.
void MakeTarget(RenderTarget& target, glm::ivec2 size, GLuint depthBuffer) {
    if (!target.color) glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        spdlog::error("renderer: the {}x{} scene target is incomplete", size.x, size.y);
    }
    // Recorded even when the framebuffer is incomplete, so the error is logged once per size
    // instead of on every call.
    target.size = size;
}

// Only a chain of effects draws into the second target, so it is made when one first does.
void PrepareTarget(RendererState& s, size_t index) {
    RenderTarget& target = s.targets[index];
    // The depth buffer's size stands for the current scene size. After a resize the second target
    // keeps its old size until a pass needs it, and this comparison then catches it.
    if (target.size != s.depthSize) MakeTarget(target, s.depthSize, s.depthBuffer);
}

// Draws into whatever framebuffer and viewport the caller has bound. The three vertices have no
// attributes, so the vertex shader must place them itself, but a core profile still wants a vertex
// array bound to draw.
void FullScreenPass(RendererState& s, Program& program, GLuint source, glm::ivec2 outputSize) {
    program.Use();
    glUniform1f(program.Uniform("uTime"), s.time);
    glUniform2f(program.Uniform("uOutputSize"), static_cast<float>(outputSize.x),
                static_cast<float>(outputSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(s.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// With the depth test off a pass neither tests nor writes depth, and with blending off it replaces
// what was there. The scissor must be off too, because it would also clip glClear.
void PassState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

bool IsDroneLook(const Material& effect) {
    return effect.shader().name() == "DroneCamera";
}

void SetMaterialUniforms(const Program& program, const Material& material) {
    for (const Material::Property& property : material.properties()) {
        if (property.kind == Material::Property::Kind::Texture) continue;
        const GLint location = program.Uniform(property.name);
        // The program has no active uniform of this name, so the property is skipped.
        if (location < 0) continue;
        // A property stores its value as four floats, so the uniform's declared type decides how
        // many are sent. Types not listed here are left unset.
        switch (program.UniformType(property.name)) {
            case GL_FLOAT:
                glUniform1f(location, property.value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(location, property.value.x, property.value.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(location, property.value.x, property.value.y, property.value.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(location, 1, glm::value_ptr(property.value));
                break;
            default:
                break;
        }
    }
}

glm::vec4 EffectInputRegion(const Material& effect, glm::ivec2 size) {
    if (effect.shader().name() != "NightVision") return kWholePicture;
    // The lens is a circle of _LensRadius screen heights around the centre.
    const float radius = effect.GetFloat("_LensRadius");
    // Written as a negated comparison so that NaN takes this path along with zero and negative
    // radii.
    if (!(radius > 0.0f)) return kWholePicture;
    const glm::vec2 extent(glm::max(size, glm::ivec2(1)));
    // The radius is in screen heights, so x is scaled by height over width. For radius 0.4 at
    // 1600x800, half is about (0.2009, 0.4019), which RegionPixels turns into x 478 to 1122 and y
    // 78 to 722.
    const glm::vec2 half = glm::vec2(radius * extent.y / extent.x, radius) + 1.5f / extent;
    return glm::clamp(glm::vec4(glm::vec2(0.5f) - half, glm::vec2(0.5f) + half), 0.0f, 1.0f);
}

// Rounds the low corner down and the high corner up, so a pixel the region only partly covers is
// kept.
glm::ivec4 RegionPixels(glm::vec4 region, glm::ivec2 size) {
    const glm::vec2 extent(size);
    return {glm::floor(glm::vec2(region.x, region.y) * extent),
            glm::ceil(glm::vec2(region.z, region.w) * extent)};
}

void PrepareTargets(RendererState& s, glm::ivec2 size) {
    // The depth storage must be resized before PrepareTarget, which compares the target with
    // depthSize and attaches this buffer.
    if (s.depthSize != size) {
        if (!s.depthBuffer) glGenRenderbuffers(1, &s.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, s.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        s.depthSize = size;
    }
    PrepareTarget(s, 0);
}

// The two targets take turns, since a pass cannot read the texture it draws into. Three effects
// from target 0 go 0 to 1, 1 to 0, then either to the final framebuffer, returning -1, or to 1,
// returning 1. Blending and culling stay off afterwards; only the depth test is turned back on.
int ApplyEffects(RendererState& s, int source, const std::vector<const Material*>& effects,
                 GLint finalFramebuffer, glm::ivec2 finalSize, RenderStats& stats) {
    PassState();
    int current = source;
    for (size_t i = 0; i < effects.size(); ++i) {
        // Framebuffer 0 is the window, a valid destination, so only negative values mean staying
        // in the scene targets.
        const bool toFinal = i + 1 == effects.size() && finalFramebuffer >= 0;
        const int next = 1 - current;
        glm::ivec2 outputSize;
        if (toFinal) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(finalFramebuffer));
            outputSize = finalSize;
        } else {
            // Must come before the bind and the size read below, as it may create the framebuffer
            // or change its size.
            PrepareTarget(s, static_cast<size_t>(next));
            glBindFramebuffer(GL_FRAMEBUFFER, s.targets[static_cast<size_t>(next)].framebuffer);
            outputSize = s.targets[static_cast<size_t>(next)].size;
        }
        glViewport(0, 0, outputSize.x, outputSize.y);
        const glm::vec4 region = EffectInputRegion(*effects[i], outputSize);
        if (region != kWholePicture) {
            // Clearing is far cheaper than the effect's own work on every pixel it blackens.
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            // Runs before the scissor is enabled so that it blackens the whole output, including
            // what the pass will not touch.
            glClear(GL_COLOR_BUFFER_BIT);
            const glm::ivec4 pixels = RegionPixels(region, outputSize);
            glEnable(GL_SCISSOR_TEST);
            glScissor(pixels.x, pixels.y, pixels.z - pixels.x, pixels.w - pixels.y);
        }
        Program& program = *s.EffectProgram(*effects[i]);
        // glUniform calls act on the program in use, so this has to precede SetMaterialUniforms.
        program.Use();
        SetMaterialUniforms(program, *effects[i]);
        FullScreenPass(s, program, s.targets[static_cast<size_t>(current)].color, outputSize);
        // Otherwise the next pass's clear and draw would be clipped to this effect's region.
        glDisable(GL_SCISSOR_TEST);
        ++stats.imageEffectPasses;
        ++stats.drawCalls;
        if (!toFinal) current = next;
    }
    glEnable(GL_DEPTH_TEST);
    return finalFramebuffer >= 0 ? -1 : current;
}

void PresentTarget(RendererState& s, int source, glm::ivec2 drawableSize, RenderStats& stats) {
    PassState();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    FullScreenPass(s, s.copyProgram, s.targets[static_cast<size_t>(source)].color, drawableSize);
    ++stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
}

}  // namespace gl

gl::Program* RendererState::EffectProgram(const Material& effect) {
    const std::string& shader = effect.shader().name();
    // Any shader name other than the two effects falls back to the plain copy.
    gl::Program& program = shader == "NightVision"   ? nightVisionProgram
                           : gl::IsDroneLook(effect) ? droneCameraProgram
                                                     : copyProgram;
    return Ready(program) ? &program : nullptr;
}

// Reads the window's framebuffer, so call it before the buffers are swapped, after which its
// contents are undefined. The result is tightly packed RGBA, empty when the drawable size is zero;
// `size` is filled in either way.
std::vector<uint8_t> Renderer::ReadPixels(glm::ivec2* size) const {
    const glm::ivec2 frame = state_->drawableSize;
    if (size) *size = frame;
    std::vector<uint8_t> pixels(static_cast<size_t>(frame.x) * static_cast<size_t>(frame.y) * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.x, frame.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom to top; images run top to bottom. Screenshots are opaque pictures.
    const size_t row = static_cast<size_t>(frame.x) * 4;
    std::vector<uint8_t> line(row);
    // Swaps rows in pairs from the outside in. With an odd height the middle row is already in
    // place: for 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < frame.y / 2; ++y) {
        uint8_t* top = &pixels[static_cast<size_t>(y) * row];
        uint8_t* bottom = &pixels[static_cast<size_t>(frame.y - 1 - y) * row];
        std::copy(top, top + row, line.begin());
        std::copy(bottom, bottom + row, top);
        std::copy(line.begin(), line.end(), bottom);
    }
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
    glm::ivec2 size{0};
    const std::vector<uint8_t> pixels = ReadPixels(&size);
    if (pixels.empty()) {
        if (error) *error = "cannot write " + file.string() + ": nothing has been drawn yet";
        return false;
    }
    return WritePng(file, size, pixels, error);
}

// Blocks until the GL has completed every command issued so far.
void Renderer::Finish() const {
    glFinish();
}

}  // namespace engine
