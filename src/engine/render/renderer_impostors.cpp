// Impostors: a small mesh drawn as one textured quad, picked from pictures of it taken from every side above
// its horizon. A software vertex stage runs on one core, so a crowd of distant units costs far less as quads.
#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/procedural/mesh_data.h"
#include "engine/render/renderer_internal.h"

namespace engine::gl {

namespace {

// The pictures span a little more than the bounding sphere, so that filtering and coarser mipmap levels never
// reach a neighbouring view.
constexpr float kViewMargin = 1.06f;
// Texels of clear border kept around the mesh's part of a view.
constexpr float kRectPaddingTexels = 1.5f;
// The instance attributes the mesh vertex arrays carry, which the baking program does not read.
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributeCount = 5;

GLuint MakeAtlasTexture(int side) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A shrunk impostor samples coarser levels. One texel of one level per sample: the pictures stand in for
// flat-shaded meshes whose own edges are as hard, filtering would cost a software renderer most of an
// impostor's pixel work, and colour and normal then come from the same texel, coverage included.
void FinishAtlasTexture(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// Mesh space onto the view's square: x along right, y along up, depth growing away from the viewer.
glm::mat4 BakeViewMatrix(const ImpostorView& view, const glm::vec3& center, float radius) {
    glm::mat4 matrix(0.0f);
    const glm::vec3 rows[3] = {view.right / radius, view.up / radius, -view.direction / radius};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix[column][row] = rows[row][column];
        matrix[3][row] = -glm::dot(rows[row], center);
    }
    matrix[3][3] = 1.0f;
    return matrix;
}

// The rectangle of the view the mesh covers, padded and kept inside the view, and how far it reaches
// towards the viewer.
void MeasureView(const MeshData& data, const ImpostorView& view, const glm::vec3& center, float radius,
                 glm::vec4& rect, float& front) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    front = std::numeric_limits<float>::lowest();
    for (const glm::vec3& position : data.positions) {
        const glm::vec3 offset = position - center;
        const glm::vec2 onView(glm::dot(offset, view.right), glm::dot(offset, view.up));
        low = glm::min(low, onView);
        high = glm::max(high, onView);
        front = std::max(front, glm::dot(offset, view.direction));
    }
    const float padding = kRectPaddingTexels * 2.0f * radius / static_cast<float>(kImpostorCellPixels);
    low = glm::max(low - padding, glm::vec2(-radius));
    high = glm::min(high + padding, glm::vec2(radius));
    rect = glm::vec4(low, high);
}

void SetInstanceAttributes(bool enabled) {
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        if (enabled) {
            glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        } else {
            glDisableVertexAttribArray(kFirstInstanceAttribute + i);
        }
    }
}

}  // namespace

ImpostorView ImpostorViewOf(glm::ivec2 cell) {
    const float grid = static_cast<float>(kImpostorGrid);
    const glm::vec2 square = (glm::vec2(cell) + 0.5f) / grid * 2.0f - 1.0f;
    const glm::vec2 folded = glm::vec2(square.x + square.y, square.x - square.y) * 0.5f;
    ImpostorView view;
    view.direction =
        glm::normalize(glm::vec3(folded.x, 1.0f - std::abs(folded.x) - std::abs(folded.y), folded.y));
    view.right = glm::normalize(glm::cross(view.direction, glm::vec3(0.0f, 0.0f, 1.0f)));
    view.up = glm::cross(view.right, view.direction);
    return view;
}

std::unique_ptr<GpuImpostor> BakeImpostor(RendererState& s, const MeshData& data, const GpuMeshLevel& full) {
    auto impostor = std::make_unique<GpuImpostor>();
    const MeshBounds bounds = data.Bounds();
    const glm::vec3 center = bounds.Center();
    const float radius = std::max(glm::length(bounds.Size()) * 0.5f, 1e-3f) * kViewMargin;
    impostor->sphere = glm::vec4(center, radius);

    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;

    const int side = kImpostorGrid * kImpostorCellPixels;
    impostor->color = MakeAtlasTexture(side);
    impostor->normal = MakeAtlasTexture(side);
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, impostor->color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, impostor->normal, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, attachments);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (complete) {
        glViewport(0, 0, side, side);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s.impostorBakeProgram.Use();
        const GLint viewMatrix = s.impostorBakeProgram.Uniform("uBakeView");
        glBindVertexArray(full.vertexArray);
        SetInstanceAttributes(false);
        for (int y = 0; y < kImpostorGrid; ++y) {
            for (int x = 0; x < kImpostorGrid; ++x) {
                const ImpostorView view = ImpostorViewOf({x, y});
                const size_t index = static_cast<size_t>(y * kImpostorGrid + x);
                MeasureView(data, view, center, radius, impostor->rects[index], impostor->fronts[index]);
                const glm::mat4 matrix = BakeViewMatrix(view, center, radius);
                glUniformMatrix4fv(viewMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
                glViewport(x * kImpostorCellPixels, y * kImpostorCellPixels, kImpostorCellPixels,
                           kImpostorCellPixels);
                glDrawElements(GL_TRIANGLES, full.indexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
        SetInstanceAttributes(true);
        glBindVertexArray(0);
        glEnable(GL_CULL_FACE);
    } else {
        spdlog::error("renderer: the impostor target is incomplete; small meshes draw as triangles");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    if (!complete) {
        DeleteImpostor(*impostor);
        return impostor;
    }
    FinishAtlasTexture(impostor->color);
    FinishAtlasTexture(impostor->normal);
    return impostor;
}

void DeleteImpostor(GpuImpostor& impostor) {
    for (GLuint* texture : {&impostor.color, &impostor.normal}) {
        if (*texture) glDeleteTextures(1, texture);
        *texture = 0;
    }
}

}  // namespace engine::gl
