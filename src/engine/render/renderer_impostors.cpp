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
// Triangles of a bake's views drawn before waiting for the GL to finish them.
constexpr int kMostBinnedTriangles = 2048;
// The instance attributes the mesh vertex arrays carry, which the baking program does not read.
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributeCount = 5;

GLuint MakeAtlasTexture(glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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

int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

// The texels of a view's square that a rect covers, widened to the part alignment.
void MeasurePart(const glm::vec4& rect, float radius, glm::ivec2& low, glm::ivec2& size) {
    const float cell = static_cast<float>(kImpostorCellPixels);
    const float step = static_cast<float>(kImpostorPartAlignment);
    const glm::vec2 from = (glm::vec2(rect.x, rect.y) / radius * 0.5f + 0.5f) * cell;
    const glm::vec2 to = (glm::vec2(rect.z, rect.w) / radius * 0.5f + 0.5f) * cell;
    low = glm::clamp(glm::ivec2(glm::floor(from / step) * step), glm::ivec2(0),
                     glm::ivec2(kImpostorCellPixels - kImpostorPartAlignment));
    const glm::ivec2 high = glm::clamp(glm::ivec2(glm::ceil(to / step) * step), low + kImpostorPartAlignment,
                                       glm::ivec2(kImpostorCellPixels));
    size = high - low;
}

// Rows of parts, tallest first, in an atlas `width` texels wide; returns the atlas's height.
int PackRows(const std::array<size_t, GpuImpostor::kViews>& order, int width, ImpostorLayout& layout) {
    glm::ivec2 pen(0);
    int rowHeight = 0;
    for (const size_t view : order) {
        const glm::ivec2 size = layout.partSize[view];
        if (pen.x + size.x > width) {
            pen = glm::ivec2(0, pen.y + rowHeight);
            rowHeight = 0;
        }
        layout.partOrigin[view] = pen;
        rowHeight = std::max(rowHeight, size.y);
        pen.x += size.x;
    }
    return RoundUp(pen.y + rowHeight, kImpostorAtlasAlignment);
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

void MeasureImpostor(const MeshData& data, GpuImpostor& impostor) {
    const MeshBounds bounds = data.Bounds();
    const glm::vec3 center = bounds.Center();
    const float radius = std::max(glm::length(bounds.Size()) * 0.5f, 1e-3f) * kViewMargin;
    impostor.sphere = glm::vec4(center, radius);
    for (size_t index = 0; index < GpuImpostor::kViews; ++index) {
        const glm::ivec2 cell(static_cast<int>(index) % kImpostorGrid,
                              static_cast<int>(index) / kImpostorGrid);
        MeasureView(data, ImpostorViewOf(cell), center, radius, impostor.rects[index],
                    impostor.fronts[index]);
    }
}

ImpostorLayout LayOutImpostor(const std::array<glm::vec4, GpuImpostor::kViews>& rects, float radius) {
    ImpostorLayout layout;
    std::array<size_t, GpuImpostor::kViews> order{};
    for (size_t view = 0; view < GpuImpostor::kViews; ++view) {
        MeasurePart(rects[view], radius, layout.partLow[view], layout.partSize[view]);
        order[view] = view;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return layout.partSize[a].y > layout.partSize[b].y; });
    // Every width up to a grid of whole squares, which always fits; the one with the least area wins, the
    // narrower on a tie.
    const int widest = RoundUp(kImpostorGrid * kImpostorCellPixels, kImpostorAtlasAlignment);
    int bestArea = std::numeric_limits<int>::max();
    int bestWidth = widest;
    for (int width = kImpostorAtlasAlignment; width <= widest; width += kImpostorAtlasAlignment) {
        const int height = PackRows(order, width, layout);
        const int area = width * height;
        if (height <= kImpostorAtlasMostSide && area < bestArea) {
            bestArea = area;
            bestWidth = width;
        }
    }
    layout.size = glm::ivec2(bestWidth, PackRows(order, bestWidth, layout));
    return layout;
}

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
    MeasureImpostor(data, *impostor);
    const glm::vec3 center(impostor->sphere);
    const float radius = impostor->sphere.w;
    const ImpostorLayout layout = LayOutImpostor(impostor->rects, radius);
    const glm::vec2 atlas(layout.size);
    impostor->squareSize = glm::vec2(static_cast<float>(kImpostorCellPixels)) / atlas;
    for (size_t index = 0; index < GpuImpostor::kViews; ++index)
        impostor->squareOrigins[index] = glm::vec2(layout.partOrigin[index] - layout.partLow[index]) / atlas;

    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    GLint previousScissor[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glGetIntegerv(GL_SCISSOR_BOX, previousScissor);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;

    impostor->color = MakeAtlasTexture(layout.size);
    impostor->normal = MakeAtlasTexture(layout.size);
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, layout.size.x, layout.size.y);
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
        glViewport(0, 0, layout.size.x, layout.size.y);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        s.impostorBakeProgram.Use();
        const GLint viewMatrix = s.impostorBakeProgram.Uniform("uBakeView");
        glBindVertexArray(full.vertexArray);
        SetInstanceAttributes(false);
        int binnedTriangles = 0;
        for (size_t index = 0; index < GpuImpostor::kViews; ++index) {
            const glm::ivec2 cell(static_cast<int>(index) % kImpostorGrid,
                                  static_cast<int>(index) / kImpostorGrid);
            const glm::mat4 matrix = BakeViewMatrix(ImpostorViewOf(cell), center, radius);
            glUniformMatrix4fv(viewMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
            // The whole square is drawn where it would lie around its part, whole texels away, so the part's
            // texels come out as they would in a square of their own; the scissor keeps the rest out.
            const glm::ivec2 origin = layout.partOrigin[index];
            const glm::ivec2 square = origin - layout.partLow[index];
            glViewport(square.x, square.y, kImpostorCellPixels, kImpostorCellPixels);
            glScissor(origin.x, origin.y, layout.partSize[index].x, layout.partSize[index].y);
            glDrawElements(GL_TRIANGLES, full.indexCount, GL_UNSIGNED_INT, nullptr);
            // A software rasterizer holds every triangle it has binned until it draws them: tens of megabytes
            // for all the views of a detailed mesh. Waiting for it every couple of thousand triangles keeps
            // that to a few megabytes, for a tenth of a millisecond a wait.
            binnedTriangles += full.indexCount / 3;
            if (binnedTriangles >= kMostBinnedTriangles) {
                glFinish();
                binnedTriangles = 0;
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
    glScissor(previousScissor[0], previousScissor[1], previousScissor[2], previousScissor[3]);
    if (scissored) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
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
