// Coarser meshes for units seen small: fewer triangles, the same parts, colours and facings.
#include "engine/render/mesh_simplify_internal.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/procedural/mesh_library.h"
#include "engine/render/procedural/mesh_primitives.h"

namespace engine {
namespace {

std::set<std::tuple<int, int, int>> ColoursOf(const MeshData& mesh) {
    std::set<std::tuple<int, int, int>> colours;
    for (const glm::vec4& c : mesh.colors)
        colours.emplace(int(c.x * 100.0f), int(c.y * 100.0f), int(c.z * 100.0f));
    return colours;
}

TEST(SimplifyMesh, ModelsLoseTrianglesButKeepTheirPartsAndBounds) {
    MeshLibrary library;
    for (const char* name : {"soldier", "rocket_soldier", "tank", "jeep", "ambulance", "heli"}) {
        const MeshData& full = *library.Find(name);
        const float diagonal = glm::length(full.Bounds().Size());
        const MeshData coarse = SimplifyMesh(full, diagonal / 10.0f);
        EXPECT_LT(coarse.TriangleCount(), full.TriangleCount() * 7 / 10) << name;
        EXPECT_GT(coarse.TriangleCount(), 0u) << name;
        // Every part colour survives; the outline stays within a cell of the original.
        EXPECT_EQ(ColoursOf(coarse), ColoursOf(full)) << name;
        const glm::vec3 grow = glm::abs(coarse.Bounds().Size() - full.Bounds().Size());
        EXPECT_LT(std::max({grow.x, grow.y, grow.z}), diagonal / 10.0f * 2.0f) << name;
        for (uint32_t index : coarse.indices)
            ASSERT_LT(index, coarse.VertexCount()) << name;
        for (size_t t = 0; t < coarse.indices.size(); t += 3) {
            EXPECT_NE(coarse.indices[t], coarse.indices[t + 1]) << name;
            EXPECT_NE(coarse.indices[t + 1], coarse.indices[t + 2]) << name;
        }
        EXPECT_EQ(coarse.anchors.size(), full.anchors.size()) << name;
    }
}

TEST(SimplifyMesh, FacesKeepFacingTheirWayAndWinding) {
    // A flat slab: its top stays a face pointing up, wound as before (cross product along the normal).
    const MeshData slab = BuildBoxMesh({4.0f, 0.5f, 4.0f});
    const MeshData coarse = SimplifyMesh(slab, 1.0f);
    int upward = 0;
    for (size_t t = 0; t < coarse.indices.size(); t += 3) {
        const glm::vec3 a = coarse.positions[coarse.indices[t]];
        const glm::vec3 b = coarse.positions[coarse.indices[t + 1]];
        const glm::vec3 c = coarse.positions[coarse.indices[t + 2]];
        const glm::vec3 normal = coarse.normals[coarse.indices[t]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f);
        if (normal.y > 0.99f) ++upward;
    }
    EXPECT_GE(upward, 2);
    // No cell size: the same mesh.
    EXPECT_EQ(SimplifyMesh(slab, 0.0f).indices, slab.indices);
}

}  // namespace
}  // namespace engine
