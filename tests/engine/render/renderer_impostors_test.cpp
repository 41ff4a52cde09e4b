// How an impostor's views are laid out in its atlas, without GL: each keeps the part of its square the mesh
// covers, on the texel grid the mipmap levels need, and no part overlaps another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/procedural/mesh_data.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer_internal.h"
#include "engine/runtime/runtime.h"

namespace engine::gl {
namespace {

using Rects = std::array<glm::vec4, GpuImpostor::kViews>;

constexpr float kRadius = 2.0f;
constexpr int kGridSide = kImpostorGrid * kImpostorCellPixels;

Rects Every(glm::vec4 rect) {
    Rects rects;
    rects.fill(rect);
    return rects;
}

// A unit of the mesh library measured as the bake measures it.
GpuImpostor Measured(const char* mesh) {
    Runtime runtime;
    GpuImpostor impostor;
    MeasureImpostor(*runtime.renderScene().FindMesh(mesh).data(), impostor);
    return impostor;
}

bool Aligned(glm::ivec2 value, int step) {
    return value.x % step == 0 && value.y % step == 0;
}

TEST(ImpostorLayout, EveryPartHoldsItsViewInAnAtlasNoLargerThanAGridOfWholeSquares) {
    const GpuImpostor tank = Measured("tank");
    const GpuImpostor soldier = Measured("soldier");
    const struct {
        std::string name;
        Rects rects;
        float radius;
        float mostShareOfGrid;
    } cases[] = {
        {"whole squares", Every({-kRadius, -kRadius, kRadius, kRadius}), kRadius, 1.0f},
        // Through the middle of every square, where the alignment makes each part two steps tall.
        {"a flat strip across every view", Every({-kRadius, -0.1f, kRadius, 0.1f}), kRadius, 0.3f},
        // One column of these would be the smallest atlas, and too tall for some GL contexts.
        {"wide parts", Every({-kRadius, -1.2f, kRadius, 1.2f}), kRadius, 0.85f},
        {"a speck off centre", Every({0.9f, -1.3f, 0.95f, -1.25f}), kRadius, 0.05f},
        {"the tank", tank.rects, tank.sphere.w, 0.7f},
        {"the soldier", soldier.rects, soldier.sphere.w, 0.7f},
    };
    for (const auto& test : cases) {
        const ImpostorLayout layout = LayOutImpostor(test.rects, test.radius);
        EXPECT_TRUE(Aligned(layout.size, kImpostorAtlasAlignment)) << test.name;
        EXPECT_LE(glm::max(layout.size.x, layout.size.y), kImpostorAtlasMostSide) << test.name;
        EXPECT_LE(layout.size.x * layout.size.y, test.mostShareOfGrid * kGridSide * kGridSide)
            << test.name << ": " << layout.size.x << " x " << layout.size.y;
        for (size_t i = 0; i < GpuImpostor::kViews; ++i) {
            const std::string view = test.name + ", view " + std::to_string(i);
            const glm::ivec2 low = layout.partLow[i];
            const glm::ivec2 high = low + layout.partSize[i];
            const glm::ivec2 origin = layout.partOrigin[i];
            EXPECT_TRUE(Aligned(low, kImpostorPartAlignment) && Aligned(high, kImpostorPartAlignment) &&
                        Aligned(origin, kImpostorPartAlignment))
                << view;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(low, glm::ivec2(0))) &&
                        glm::all(glm::lessThanEqual(high, glm::ivec2(kImpostorCellPixels))))
                << view;
            // Every texel the rect touches is in the part.
            const glm::vec4& rect = test.rects[i];
            const float cell = static_cast<float>(kImpostorCellPixels);
            const glm::vec2 from = (glm::vec2(rect.x, rect.y) / test.radius * 0.5f + 0.5f) * cell;
            const glm::vec2 to = (glm::vec2(rect.z, rect.w) / test.radius * 0.5f + 0.5f) * cell;
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::vec2(low), glm::floor(from))) &&
                        glm::all(glm::greaterThanEqual(glm::vec2(high), glm::ceil(to))))
                << view;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(origin, glm::ivec2(0))) &&
                        glm::all(glm::lessThanEqual(origin + layout.partSize[i], layout.size)))
                << view << " lies outside the atlas";
            for (size_t j = 0; j < i; ++j) {
                const glm::ivec2 otherLow = layout.partOrigin[j];
                const glm::ivec2 otherHigh = otherLow + layout.partSize[j];
                const bool apart = glm::any(glm::lessThanEqual(origin + layout.partSize[i], otherLow)) ||
                                   glm::any(glm::lessThanEqual(otherHigh, origin));
                EXPECT_TRUE(apart) << view << " overlaps view " << j;
            }
        }
    }
}

}  // namespace
}  // namespace engine::gl
