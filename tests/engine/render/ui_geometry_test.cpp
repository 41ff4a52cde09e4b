// The shapes of UI quads: fill amounts, fill origins, rotation and sprite coordinates.
#include "engine/render/ui_geometry_internal.h"

#include <gtest/gtest.h>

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

// An RGBA image, opaque except for a clear box (x0, y0, x1, y1, ends excluded).
std::vector<uint8_t> ImageWithClearBox(glm::ivec2 size, glm::ivec4 box) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x * size.y * 4), 255);
    for (int y = box.y; y < box.w; ++y) {
        for (int x = box.x; x < box.z; ++x)
            pixels[static_cast<size_t>((y * size.x + x) * 4 + 3)] = 0;
    }
    return pixels;
}

TEST(UiGeometry, TheClearAreaIsTheLargestClearRectangleLessAPixelOfRim) {
    const glm::ivec2 size(40, 20);
    const struct {
        const char* name;
        glm::ivec4 box;
        glm::vec4 expected;
    } cases[] = {
        {"a clear middle", {10, 4, 30, 16}, glm::vec4(11, 5, 29, 15) / glm::vec4(40, 20, 40, 20)},
        {"clear to the edges", {0, 0, 40, 20}, glm::vec4(1, 1, 39, 19) / glm::vec4(40, 20, 40, 20)},
        {"a clear corner", {0, 0, 8, 6}, glm::vec4(1, 1, 7, 5) / glm::vec4(40, 20, 40, 20)},
        {"nothing clear", {0, 0, 0, 0}, glm::vec4(0.0f)},
        {"too thin to keep", {5, 0, 7, 20}, glm::vec4(0.0f)},
    };
    for (const auto& test : cases) {
        const std::vector<uint8_t> pixels = ImageWithClearBox(size, test.box);
        const glm::vec4 area = FindClearArea(size, pixels.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(area[i], test.expected[i], 1e-6f) << test.name << " [" << i << "]";
    }
    // Of two clear boxes the larger one wins.
    std::vector<uint8_t> two = ImageWithClearBox(size, {0, 0, 6, 6});
    const std::vector<uint8_t> big = ImageWithClearBox(size, {12, 2, 38, 18});
    for (size_t i = 3; i < two.size(); i += 4)
        two[i] = std::min(two[i], big[i]);
    const glm::vec4 larger = FindClearArea(size, two.data()) * glm::vec4(40, 20, 40, 20);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(larger[i], glm::vec4(13, 3, 37, 17)[i], 1e-4f) << "[" << i << "]";
}

TEST(UiGeometry, AQuadAroundAClearAreaLeavesOnlyThatAreaOutAndKeepsItsSpriteCoordinates) {
    // The whole quad's sprite coordinate at a point, to compare each piece's corners with.
    auto uvAt = [](const UiQuad& quad, glm::vec2 point) {
        const glm::vec2 share = (point - quad.min) / (quad.max - quad.min);
        return glm::vec2(quad.uvRect) +
               share * (glm::vec2(quad.uvRect.z, quad.uvRect.w) - glm::vec2(quad.uvRect));
    };
    const struct {
        const char* name;
        glm::vec4 uvRect;
        glm::vec4 clear;
        float area;  // drawn pixels of the 200x200 quad
    } cases[] = {
        {"a clear middle", {0, 0, 1, 1}, {0.25f, 0.25f, 0.75f, 0.75f}, 40000.0f - 10000.0f},
        {"flipped sprite", {1, 1, 0, 0}, {0.25f, 0.5f, 0.75f, 1.0f}, 40000.0f - 10000.0f},
        {"half of a sheet", {0, 0, 0.5f, 1}, {0.25f, 0.0f, 0.75f, 1.0f}, 40000.0f - 20000.0f},
        {"clear off the shown part", {0, 0, 0.5f, 1}, {0.6f, 0.0f, 0.9f, 1.0f}, 40000.0f},
        {"no clear area", {0, 0, 1, 1}, {0, 0, 0, 0}, 40000.0f},
    };
    for (const auto& test : cases) {
        UiQuad quad = Square(0, 0, 1.0f);
        quad.uvRect = test.uvRect;
        std::vector<UiVertex> triangles;
        AppendQuadTrianglesAround(quad, test.clear, triangles);
        EXPECT_NEAR(Area(triangles), test.area, 0.5f) << test.name;
        for (const UiVertex& v : triangles) {
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, quad.min)) &&
                        glm::all(glm::lessThanEqual(v.position, quad.max)))
                << test.name;
            const glm::vec2 expected = uvAt(quad, v.position);
            EXPECT_NEAR(v.uv.x, expected.x, 1e-5f) << test.name;
            EXPECT_NEAR(v.uv.y, expected.y, 1e-5f) << test.name;
        }
    }
    // Fills and turns draw the whole shape, clear area or not.
    UiQuad filled = Square(1, 0, 0.5f);
    UiQuad turned = Square(0, 0, 1.0f);
    turned.rotationDegrees = 30.0f;
    for (const UiQuad& quad : {filled, turned}) {
        std::vector<UiVertex> around;
        std::vector<UiVertex> whole;
        AppendQuadTrianglesAround(quad, {0.25f, 0.25f, 0.75f, 0.75f}, around);
        AppendQuadTriangles(quad, whole);
        EXPECT_NEAR(Area(around), Area(whole), 0.5f);
    }
}

}  // namespace
}  // namespace engine
