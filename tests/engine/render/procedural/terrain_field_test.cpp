#include "engine/render/procedural/terrain_field.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mesh_test_support.h"

namespace engine {
namespace {

// Rolling hills on a slope: curved enough that levelling shows, gentle enough for 2 m cells.
float Hills(float x, float z) {
    return 0.04f * x + 0.02f * z + 3.0f * std::sin(x / 23.0f) * std::cos(z / 31.0f);
}

TerrainSettings SmallField() {
    TerrainSettings settings;
    settings.size = {200.0f, 200.0f};
    settings.resolution = 100;
    settings.height = Hills;
    return settings;
}

float Luminance(const glm::vec4& c) {
    return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
}

// Colour of the grid vertex nearest to (x, z).
glm::vec4 ColorNear(const TerrainField& field, const MeshData& mesh, float x, float z) {
    const glm::vec2 cell = field.settings().size / static_cast<float>(field.resolution());
    const int ix = static_cast<int>(std::lround((x + field.settings().size.x * 0.5f) / cell.x));
    const int iz = static_cast<int>(std::lround((z + field.settings().size.y * 0.5f) / cell.y));
    return mesh.colors[static_cast<std::size_t>(iz) * static_cast<std::size_t>(field.resolution() + 1) +
                       static_cast<std::size_t>(ix)];
}

TEST(TerrainField, AwayFromRoadsTheGroundFollowsTheHeightFunctionOnTheMeshTriangles) {
    const TerrainField field(SmallField());
    for (int iz = 0; iz <= field.resolution(); iz += 7) {
        for (int ix = 0; ix <= field.resolution(); ix += 7) {
            const glm::vec3 p = field.VertexPosition(ix, iz);
            EXPECT_FLOAT_EQ(p.y, Hills(p.x, p.z)) << ix << "," << iz;
        }
    }
    // Between vertices the height is the mesh's own plane through the cell's triangle, not the function.
    const glm::vec3 a = field.VertexPosition(40, 40);
    const glm::vec3 c = field.VertexPosition(41, 41);
    const glm::vec3 b = field.VertexPosition(41, 40);
    const glm::vec3 inLowerTriangle = a * 0.5f + b * 0.3f + c * 0.2f;
    EXPECT_NEAR(field.HeightAt(inLowerTriangle.x, inLowerTriangle.z), inLowerTriangle.y, 1e-4f);
    // Outside the field the nearest edge holds.
    EXPECT_FLOAT_EQ(field.HeightAt(500.0f, -500.0f), field.VertexHeight(field.resolution(), 0));
}

TEST(TerrainField, ARoadIsLevelFromSideToSideAndPavedDark) {
    TerrainSettings settings = SmallField();
    TerrainRoad road;
    road.points = {{-90.0f, -60.0f}, {0.0f, -10.0f}, {40.0f, 70.0f}};
    road.width = 8.0f;
    settings.roads.push_back(road);
    const TerrainField field(settings);
    const MeshData mesh = field.BuildMesh();

    // Stations along both legs of the bend; at each, points across the paved width stand at one level.
    float naturalSpread = 0.0f;
    for (std::size_t leg = 0; leg + 1 < road.points.size(); ++leg) {
        const glm::vec2 from = road.points[leg];
        const glm::vec2 to = road.points[leg + 1];
        const glm::vec2 along = glm::normalize(to - from);
        const glm::vec2 across(-along.y, along.x);
        for (float t : {0.2f, 0.5f, 0.8f}) {
            const glm::vec2 centre = glm::mix(from, to, t);
            const float level = field.HeightAt(centre.x, centre.y);
            EXPECT_NEAR(level, Hills(centre.x, centre.y), 0.05f)
                << "the road keeps the ground's height at its centre";
            for (float offset : {-3.0f, -1.5f, 1.5f, 3.0f}) {
                const glm::vec2 p = centre + across * offset;
                EXPECT_NEAR(field.HeightAt(p.x, p.y), level, 0.03f)
                    << "leg " << leg << " t " << t << " offset " << offset;
                EXPECT_EQ(field.SurfaceAt(p.x, p.y), TerrainSurface::Road);
            }
            EXPECT_EQ(ColorNear(field, mesh, centre.x, centre.y), settings.palette.road);
            const glm::vec2 left = centre - across * 3.0f;
            const glm::vec2 right = centre + across * 3.0f;
            naturalSpread =
                std::max(naturalSpread, std::abs(Hills(left.x, left.y) - Hills(right.x, right.y)));
            // Past the shoulder the hills come back.
            const glm::vec2 off = centre + across * 20.0f;
            EXPECT_NEAR(field.HeightAt(off.x, off.y), Hills(off.x, off.y), 0.02f);
            EXPECT_EQ(field.SurfaceAt(off.x, off.y), TerrainSurface::Ground);
            EXPECT_GT(Luminance(ColorNear(field, mesh, off.x, off.y)),
                      Luminance(settings.palette.road) + 0.05f);
        }
    }
    // The hills themselves are far from level across the road, so the flatness above is the road's doing.
    EXPECT_GT(naturalSpread, 0.2f);
}

TEST(TerrainField, ARiverSinksALevelWaterSurfaceBelowTheBanks) {
    TerrainSettings settings = SmallField();
    TerrainRiver river;
    river.points = {{-100.0f, 20.0f}, {100.0f, 30.0f}};
    river.width = 16.0f;
    river.depth = 2.0f;
    river.bank = 6.0f;
    settings.rivers.push_back(river);
    TerrainRoad ford;
    ford.points = {{10.0f, -100.0f}, {10.0f, 100.0f}};
    settings.roads.push_back(ford);
    const TerrainField field(settings);
    const MeshData mesh = field.BuildMesh();

    for (float x : {-60.0f, -20.0f, 10.0f, 50.0f}) {
        const float z = 20.0f + (x + 100.0f) * 0.05f;
        const float water = field.HeightAt(x, z);
        EXPECT_NEAR(water, Hills(x, z) - river.depth, 0.05f) << x;
        for (float offset : {-6.0f, 6.0f}) {
            EXPECT_NEAR(field.HeightAt(x, z + offset), water, 0.05f) << x << " offset " << offset;
        }
        EXPECT_EQ(field.SurfaceAt(x, z), TerrainSurface::Water) << "water wins where the road fords it";
        EXPECT_EQ(ColorNear(field, mesh, x, z), settings.palette.water);
        // Beyond the bank the ground stands at its natural height again.
        EXPECT_NEAR(field.HeightAt(x, z + 20.0f), Hills(x, z + 20.0f), 0.02f);
        EXPECT_GT(field.HeightAt(x, z + 16.0f), water + 0.5f);
    }
}

TEST(TerrainField, TheMeshIsOneSoundGridWithNormalsFromTheSlope) {
    TerrainSettings settings;
    settings.size = {100.0f, 50.0f};
    settings.resolution = 20;
    // A tilted plane: rising 0.5 m per metre in x, so its normal leans back along -x.
    settings.height = [](float x, float) { return 0.5f * x; };
    const TerrainField field(settings);
    const MeshData mesh = field.BuildMesh();
    EXPECT_EQ(testing::FindMeshFault(mesh), "");
    EXPECT_EQ(mesh.VertexCount(), 21u * 21u);
    EXPECT_EQ(mesh.TriangleCount(), 20u * 20u * 2u);
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
    for (const glm::vec3& n : mesh.normals)
        EXPECT_GT(glm::dot(n, expected), 0.9999f);
    const MeshBounds bounds = mesh.Bounds();
    EXPECT_NEAR(bounds.Size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(bounds.Size().z, 50.0f, 1e-3f);
    EXPECT_NEAR(bounds.Center().x, 0.0f, 1e-3f);
    // The texture repeats every uvMetres.
    EXPECT_NEAR(mesh.uvs.back().x - mesh.uvs.front().x, 100.0f / settings.uvMetres, 1e-4f);
}

}  // namespace
}  // namespace engine
