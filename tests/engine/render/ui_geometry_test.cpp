// The shapes of UI quads: fill amounts, fill origins, rotation, sprite coordinates and the parts left out
// around a sprite's clear area.
#include "engine/render/ui_geometry_internal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

float Area(const std::vector<UiVertex>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position;
        const glm::vec2 b = triangles[i + 1].position;
        const glm::vec2 c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The box around every vertex.
glm::vec4 Extent(const std::vector<UiVertex>& triangles) {
    glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    for (const UiVertex& v : triangles) {
        box = glm::vec4(glm::min(glm::vec2(box), v.position), glm::max(glm::vec2(box.z, box.w), v.position));
    }
    return box;
}

UiQuad Square(int method, int origin, float amount, bool clockwise = true) {
    UiQuad quad;
    quad.min = {100.0f, 100.0f};
    quad.max = {300.0f, 300.0f};
    quad.fillMethod = method;
    quad.fillOrigin = origin;
    quad.fillAmount = amount;
    quad.fillClockwise = clockwise;
    return quad;
}

TEST(UiGeometry, FillAmountsCoverTheirShareOfTheImage) {
    const struct {
        int method;
        float amount;
        float share;
    } cases[] = {
        {0, 0.3f, 1.0f},     {1, 0.3f, 0.3f},  {2, 0.75f, 0.75f},   {3, 0.25f, 0.25f},
        {3, 0.125f, 0.125f}, {3, 0.5f, 0.5f},  {3, 0.875f, 0.875f}, {3, 1.0f, 1.0f},
        {1, 0.0f, 0.0f},     {3, -0.5f, 0.0f}, {2, 1.5f, 1.0f},
    };
    for (const auto& test : cases) {
        for (int origin = 0; origin < (test.method == 3 ? 4 : 2); ++origin) {
            for (bool clockwise : {true, false}) {
                std::vector<UiVertex> triangles;
                AppendQuadTriangles(Square(test.method, origin, test.amount, clockwise), triangles);
                EXPECT_NEAR(Area(triangles), 40000.0f * test.share, 1.0f)
                    << "method " << test.method << " origin " << origin << " amount " << test.amount
                    << (clockwise ? " clockwise" : "");
            }
        }
    }
}

TEST(UiGeometry, FillsStartAtTheirOrigin) {
    const struct {
        int method;
        int origin;
        bool clockwise;
        glm::vec4 box;  // min x, min y, max x, max y
    } cases[] = {
        {1, 0, true, {100, 100, 150, 300}},   // horizontal from the left
        {1, 1, true, {250, 100, 300, 300}},   // from the right
        {2, 0, true, {100, 250, 300, 300}},   // vertical from the bottom (screen y grows down)
        {2, 1, true, {100, 100, 300, 150}},   // from the top
        {3, 0, true, {100, 200, 200, 300}},   // radial from the bottom, clockwise: the bottom-left quarter
        {3, 0, false, {200, 200, 300, 300}},  // counter-clockwise: the bottom-right quarter
        {3, 2, true, {200, 100, 300, 200}},   // from the top, clockwise: the top-right quarter
        {3, 1, true, {200, 200, 300, 300}},   // from the right, clockwise: the bottom-right quarter
    };
    for (const auto& test : cases) {
        std::vector<UiVertex> triangles;
        AppendQuadTriangles(Square(test.method, test.origin, 0.25f, test.clockwise), triangles);
        const glm::vec4 box = Extent(triangles);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(box[i], test.box[i], 1e-3f)
                << "method " << test.method << " origin " << test.origin << " [" << i << "]";
        }
    }
}

TEST(UiGeometry, SpriteCoordinatesFollowTheCutAndRotationTurnsAboutThePivot) {
    UiQuad quad = Square(1, 0, 0.5f);
    quad.uvRect = {0.5f, 0.0f, 1.0f, 0.5f};  // the top-right quarter of a sheet
    std::vector<UiVertex> triangles;
    AppendQuadTriangles(quad, triangles);
    float largestU = 0.0f;
    for (const UiVertex& v : triangles) {
        largestU = std::max(largestU, v.uv.x);
        EXPECT_GE(v.uv.x, 0.5f - 1e-6f);
        EXPECT_LE(v.uv.y, 0.5f + 1e-6f);
    }
    EXPECT_NEAR(largestU, 0.75f, 1e-5f);

    // A 200x100 bar turned 90 degrees counter-clockwise about its top-left corner stands up from it.
    UiQuad bar;
    bar.min = {100.0f, 100.0f};
    bar.max = {300.0f, 200.0f};
    bar.pivot = {0.0f, 0.0f};
    bar.rotationDegrees = 90.0f;
    triangles.clear();
    AppendQuadTriangles(bar, triangles);
    const glm::vec4 box = Extent(triangles);
    EXPECT_NEAR(box.x, 100.0f, 1e-3f);
    EXPECT_NEAR(box.y, -100.0f, 1e-3f);
    EXPECT_NEAR(box.z, 200.0f, 1e-3f);
    EXPECT_NEAR(box.w, 100.0f, 1e-3f);
}

TEST(UiGeometry, ARectangleWithoutAreaDrawsNothing) {
    UiQuad quad;
    quad.min = {10.0f, 10.0f};
    quad.max = {10.0f, 50.0f};
    std::vector<UiVertex> triangles;
    AppendQuadTriangles(quad, triangles);
    EXPECT_TRUE(triangles.empty());
}

// A small RGBA image for the clear-area cases: alpha from `ink` per pixel, colour white.
struct Sprite {
    glm::ivec2 size{32, 32};
    std::vector<uint8_t> pixels;
    template <class Ink>
    Sprite(glm::ivec2 imageSize, Ink ink)
        : size(imageSize), pixels(static_cast<size_t>(size.x * size.y) * 4, 255) {
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x)
                pixels[static_cast<size_t>(y * size.x + x) * 4 + 3] = ink(x, y) ? 255 : 0;
        }
    }
    bool Inked(int x, int y) const {
        x = (x % size.x + size.x) % size.x;
        y = (y % size.y + size.y) % size.y;
        return pixels[static_cast<size_t>(y * size.x + x) * 4 + 3] != 0;
    }
    ClearArea Area() const { return FindClearArea(size, pixels.data()); }
};

// Opaque between radii 36 and 52 around the middle of a 128x128 image: clear in the hole and the corners.
Sprite Ring() {
    return Sprite({128, 128}, [](int x, int y) {
        const float r = glm::length(glm::vec2(x, y) + 0.5f - 64.0f);
        return r >= 36.0f && r <= 52.0f;
    });
}

// How many triangles hold the point (strictly inside).
int Coverage(const std::vector<UiVertex>& triangles, glm::vec2 p) {
    int count = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position;
        const glm::vec2 b = triangles[i + 1].position;
        const glm::vec2 c = triangles[i + 2].position;
        const auto side = [&](glm::vec2 from, glm::vec2 to) {
            return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
        };
        const float ab = side(a, b);
        const float bc = side(b, c);
        const float ca = side(c, a);
        if ((ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0)) ++count;
    }
    return count;
}

// Whether linear filtering at the pixel's centre reads a pixel of the sprite that is not clear: the two
// pixels around s - 0.5 on each axis, the sprite repeating past its edges.
bool ShowsInk(const Sprite& sprite, const UiQuad& quad, glm::ivec2 pixel) {
    const glm::vec2 share = (glm::vec2(pixel) + 0.5f - quad.min) / (quad.max - quad.min);
    const glm::vec2 uv = glm::mix(glm::vec2(quad.uvRect), glm::vec2(quad.uvRect.z, quad.uvRect.w), share);
    const glm::ivec2 first(glm::floor(uv * glm::vec2(sprite.size) - 0.5f));
    return sprite.Inked(first.x, first.y) || sprite.Inked(first.x + 1, first.y) ||
           sprite.Inked(first.x, first.y + 1) || sprite.Inked(first.x + 1, first.y + 1);
}

TEST(UiGeometry, AroundAClearAreaEveryPixelShowingInkIsDrawnOnceAndMostOfTheRestNot) {
    const Sprite ring = Ring();
    // Ink only in the last column: filtering at the left edge reads it too, the sampler repeating the image.
    const Sprite edge({32, 32}, [](int x, int) { return x == 31; });
    const struct {
        const char* name;
        const Sprite& sprite;
        glm::vec2 min;
        glm::vec2 size;
        glm::vec4 uvRect;
        float mostDrawn;  // share of the quad
    } cases[] = {
        {"a ring at twice its size", ring, {8, 24}, {256, 256}, {0, 0, 1, 1}, 0.5f},
        {"the ring flipped both ways", ring, {8, 24}, {256, 256}, {1, 1, 0, 0}, 0.5f},
        {"the right half of the ring", ring, {40, 0}, {128, 256}, {0.5f, 0, 1, 1}, 0.5f},
        {"the ring stretched", ring, {3, 5}, {300, 140}, {0, 0, 1, 1}, 0.5f},
        {"the ring at its own size", ring, {16, 16}, {128, 128}, {0, 0, 1, 1}, 0.6f},
        {"ink at the opposite edge", edge, {0, 0}, {96, 96}, {0, 0, 1, 1}, 0.2f},
    };
    for (const auto& test : cases) {
        UiQuad quad;
        quad.min = test.min;
        quad.max = test.min + test.size;
        quad.uvRect = test.uvRect;
        std::vector<UiVertex> triangles;
        AppendQuadTrianglesAround(quad, test.sprite.Area(), triangles);
        EXPECT_LT(Area(triangles), test.mostDrawn * test.size.x * test.size.y) << test.name;

        for (int y = static_cast<int>(quad.min.y); y < static_cast<int>(quad.max.y); ++y) {
            for (int x = static_cast<int>(quad.min.x); x < static_cast<int>(quad.max.x); ++x) {
                // Off the diagonals of square pieces.
                const int covered = Coverage(triangles, glm::vec2(x, y) + glm::vec2(0.501f, 0.503f));
                ASSERT_LE(covered, 1) << test.name << " blends " << x << "," << y << " twice";
                if (ShowsInk(test.sprite, quad, {x, y})) {
                    ASSERT_EQ(covered, 1) << test.name << " leaves out " << x << "," << y;
                }
            }
        }
        // Each piece keeps the sprite coordinates the whole quad has there.
        for (const UiVertex& v : triangles) {
            ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, quad.min)) &&
                        glm::all(glm::lessThanEqual(v.position, quad.max)))
                << test.name;
            const glm::vec2 share = (v.position - quad.min) / test.size;
            const glm::vec2 expected =
                glm::mix(glm::vec2(quad.uvRect), glm::vec2(quad.uvRect.z, quad.uvRect.w), share);
            EXPECT_NEAR(v.uv.x, expected.x, 1e-5f) << test.name;
            EXPECT_NEAR(v.uv.y, expected.y, 1e-5f) << test.name;
        }
    }
    // The ring's hole and corners are left out.
    UiQuad big;
    big.min = {8.0f, 24.0f};
    big.max = {264.0f, 280.0f};
    std::vector<UiVertex> triangles;
    AppendQuadTrianglesAround(big, ring.Area(), triangles);
    EXPECT_EQ(Coverage(triangles, {136.5f, 152.5f}), 0);
    EXPECT_EQ(Coverage(triangles, {10.5f, 26.5f}), 0);
}

TEST(UiGeometry, QuadsThatFillTurnShrinkOrRepeatTheirSpriteDrawWholeAroundAClearArea) {
    const Sprite ring = Ring();
    const Sprite solid({32, 32}, [](int, int) { return true; });
    const auto quadOf = [](glm::vec2 size) {
        UiQuad quad;
        quad.min = {10.0f, 20.0f};
        quad.max = quad.min + size;
        return quad;
    };
    UiQuad shrunk = quadOf({200, 100});
    UiQuad repeated = quadOf({512, 256});
    repeated.uvRect = {0.0f, 0.0f, 2.0f, 1.0f};
    UiQuad filled = quadOf({256, 256});
    filled.fillMethod = static_cast<int>(UiFillMethod::Horizontal);
    filled.fillAmount = 0.5f;
    UiQuad radial = filled;
    radial.fillMethod = static_cast<int>(UiFillMethod::Radial360);
    UiQuad turned = quadOf({256, 256});
    turned.rotationDegrees = 30.0f;
    const struct {
        const char* name;
        UiQuad quad;
        ClearArea area;
    } cases[] = {
        {"shown smaller than its size", shrunk, ring.Area()},
        {"repeated past its edge", repeated, ring.Area()},
        {"filled half", filled, ring.Area()},
        {"filled radially", radial, ring.Area()},
        {"turned", turned, ring.Area()},
        {"with no clear pixel", quadOf({64, 64}), solid.Area()},
        {"of an unknown image", quadOf({256, 256}), ClearArea{}},
    };
    for (const auto& test : cases) {
        std::vector<UiVertex> around;
        std::vector<UiVertex> whole;
        AppendQuadTrianglesAround(test.quad, test.area, around);
        AppendQuadTriangles(test.quad, whole);
        ASSERT_EQ(around.size(), whole.size()) << test.name;
        ASSERT_FALSE(whole.empty()) << test.name;
        for (size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(around[i].position, whole[i].position) << test.name;
            EXPECT_EQ(around[i].uv, whole[i].uv) << test.name;
        }
    }
    // A wholly clear sprite shown at its size or larger draws nothing.
    const Sprite clear({32, 32}, [](int, int) { return false; });
    std::vector<UiVertex> nothing;
    AppendQuadTrianglesAround(quadOf({32, 32}), clear.Area(), nothing);
    AppendQuadTrianglesAround(quadOf({100, 64}), clear.Area(), nothing);
    EXPECT_TRUE(nothing.empty());
}

}  // namespace
}  // namespace engine
