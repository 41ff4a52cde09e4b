/*
 * Checks the basic shape builders and the way MeshData joins shapes into a model. Solids and cards
 * are built with known dimensions, then tested for soundness, facing, size and texture direction.
 * Facing is worked out from the triangle winding, not read from stored normals, so a wrong index
 * order shows up. The later tests append such shapes under moves, mirrors, uneven scales and
 * turns, and follow what happens to positions, colours, normals and anchors.
 */
#include "engine/render/procedural/mesh_primitives.h"

#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "mesh_test_support.h"

namespace engine {
namespace {

using testing::FindMeshFault;

// Each closed primitive is convex, so every face must point away from the middle of the solid.
int CountInwardFaces(const MeshData& mesh) {
    const glm::vec3 middle = mesh.Bounds().Center();
    int inward = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // A triangle without area has no direction. Its dot product below would be about 0 and
        // could be counted as inward, so it is skipped.
        if (glm::length(face) < 1e-9f) continue;
        // The cross product points to the side the winding faces, and the vector from the middle
        // to the triangle's centroid points outward. A face passes only if the two agree.
        if (glm::dot(face, (a + b + c) / 3.0f - middle) <= 0.0f) ++inward;
    }
    return inward;
}

// The outline lies in the ground plane: its second coordinate becomes z, and the prism rises from
// y = 0. Here z runs from -1 to 2, hence the expected length of 3 and centre of 0.5.
const std::array<glm::vec2, 5> kHouseOutline{
    {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {0.0f, 2.0f}, {-1.0f, 1.0f}}};
// The same corners in the opposite order, which must still give a solid that faces outward.
const std::array<glm::vec2, 5> kHouseOutlineReversed{
    {{-1.0f, 1.0f}, {0.0f, 2.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}};

struct SolidCase {
    std::string name;
    std::function<MeshData()> build;
    glm::vec3 size;
    glm::vec3 center;
};

TEST(MeshPrimitives, ClosedSolidsAreSoundFaceOutwardAndHaveTheirDocumentedSize) {
    // Two cases have less obvious sizes. Three segments at radius 2 make a triangular equator with
    // x from -1 to 2 and z within ±1.732, hence 3 by 3.4641 and a centre at x = 0.5. A capsule of
    // length 0.2 and radius 0.5 cannot be shorter than its two caps, so it is 1 tall.
    const std::vector<SolidCase> cases = {
        {"box",
         [] {
             return BuildBoxMesh({2.0f, 3.0f, 4.0f});
         },
         {2.0f, 3.0f, 4.0f},
         glm::vec3(0.0f)},
        {"sphere", [] { return BuildSphereMesh(0.5f, 24, 16); }, glm::vec3(1.0f), glm::vec3(0.0f)},
        {"coarsest sphere",
         [] { return BuildSphereMesh(2.0f, 3, 2); },
         {3.0f, 4.0f, 3.4641f},
         {0.5f, 0.0f, 0.0f}},
        {"cylinder", [] { return BuildCylinderMesh(0.5f, 2.0f, 24); }, {1.0f, 2.0f, 1.0f}, glm::vec3(0.0f)},
        {"cone", [] { return BuildConeMesh(0.5f, 1.0f, 24); }, {1.0f, 1.0f, 1.0f}, glm::vec3(0.0f)},
        {"capsule", [] { return BuildCapsuleMesh(0.5f, 3.0f, 24, 8); }, {1.0f, 3.0f, 1.0f}, glm::vec3(0.0f)},
        {"capsule shorter than its caps", [] { return BuildCapsuleMesh(0.5f, 0.2f, 16, 4); }, glm::vec3(1.0f),
         glm::vec3(0.0f)},
        {"prism",
         [] { return BuildPrismMesh(kHouseOutline, 0.5f); },
         {2.0f, 0.5f, 3.0f},
         {0.0f, 0.25f, 0.5f}},
        {"prism wound the other way",
         [] { return BuildPrismMesh(kHouseOutlineReversed, 0.5f); },
         {2.0f, 0.5f, 3.0f},
         {0.0f, 0.25f, 0.5f}},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = c.build();
        EXPECT_EQ(FindMeshFault(mesh), "");
        EXPECT_EQ(CountInwardFaces(mesh), 0);
        const MeshBounds bounds = mesh.Bounds();
        for (int axis = 0; axis < 3; ++axis) {
            // The margin is 2% of the size, because a round shape made of flat facets can fall
            // slightly short of its true width.
            EXPECT_NEAR(bounds.Size()[axis], c.size[axis], 0.02f * c.size[axis] + 1e-4f) << "axis " << axis;
        }
        EXPECT_NEAR(glm::length(bounds.Center() - c.center), 0.0f, 1e-3f);
    }
}

TEST(MeshPrimitives, FlatCardsFaceTheirDocumentedSideWithImageTopAtUvZero) {
    struct CardCase {
        std::string name;
        MeshData mesh;
        glm::vec3 facing;
        glm::vec3 imageTop;  // direction in which uv.v decreases
        float extent;        // size along imageTop
    };
    const std::vector<CardCase> cases = {
        {"plane", BuildPlaneMesh({10.0f, 6.0f}, 4), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 6.0f},
        {"quad", BuildQuadMesh({2.0f, 1.0f}), {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, 1.0f},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindMeshFault(c.mesh), "");
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const glm::vec3 a = c.mesh.positions[c.mesh.indices[t]];
            const glm::vec3 face = glm::cross(c.mesh.positions[c.mesh.indices[t + 1]] - a,
                                              c.mesh.positions[c.mesh.indices[t + 2]] - a);
            EXPECT_GT(glm::dot(glm::normalize(face), c.facing), 0.999f);
        }
        for (std::size_t i = 0; i < c.mesh.VertexCount(); ++i) {
            const float along = glm::dot(c.mesh.positions[i], c.imageTop);
            // The card is centred on the origin, so `along` runs from minus to plus half the
            // extent. For the plane of extent 6, the edge at z = 3 gives v = 0 and the edge at z =
            // -3 gives v = 1.
            EXPECT_NEAR(c.mesh.uvs[i].y, 0.5f - along / c.extent, 1e-5f) << "vertex " << i;
        }
    }
    // Four divisions per side make 16 cells of two triangles each.
    EXPECT_EQ(BuildPlaneMesh({10.0f, 6.0f}, 4).TriangleCount(), 32u);
    EXPECT_TRUE(BuildPrismMesh(std::span(kHouseOutline).first(2), 1.0f).IsEmpty())
        << "two points make no prism";
}

TEST(MeshData, AppendMovesPaintsAndKeepsFacesOutwardUnderMirrors) {
    const MeshData box = BuildBoxMesh();
    MeshData model;
    model.Append(box, glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f, 1.0f});
    // A mirror along x turns every triangle inside out unless Append reverses the winding.
    model.Append(box, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}) *
                          glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 0.0f}));
    ASSERT_EQ(FindMeshFault(model), "");
    ASSERT_EQ(model.VertexCount(), 2 * box.VertexCount());

    const MeshBounds bounds = model.Bounds();
    // The rightmost matrix applies first, so the second box moves to x = 3 and is then mirrored to
    // x = -3. With edges of length 1, the pair reaches from -3.5 to 3.5.
    EXPECT_NEAR(bounds.min.x, -3.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 3.5f, 1e-5f);
    for (std::size_t i = 0; i < model.VertexCount(); ++i) {
        // Neither box crosses x = 0, so the sign of x tells which copy a vertex came from. The
        // second was appended without a colour and stays white.
        const bool right = model.positions[i].x > 0.0f;
        EXPECT_EQ(model.colors[i], right ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f)) << i;
    }
    // Starts after the first box's indices, so only the mirrored copy is examined, against its own
    // centre at x = -3.
    for (std::size_t t = box.indices.size(); t < model.indices.size(); t += 3) {
        const glm::vec3 a = model.positions[model.indices[t]];
        const glm::vec3 face =
            glm::cross(model.positions[model.indices[t + 1]] - a, model.positions[model.indices[t + 2]] - a);
        EXPECT_GT(glm::dot(face, a - glm::vec3(-3.0f, 0.0f, 0.0f)), 0.0f) << "mirrored triangle " << t / 3;
    }
}

TEST(MeshData, AppendTurnsNormalsWithTheSurfaceUnderUnevenScale) {
    // Squashing a sphere into an ellipsoid tilts its normals; the true normal at p is p / radii².
    const glm::vec3 radii(3.0f, 1.0f, 0.5f);
    MeshData ellipsoid;
    ellipsoid.Append(BuildSphereMesh(1.0f, 16, 12), glm::scale(glm::mat4(1.0f), radii));
    ASSERT_EQ(FindMeshFault(ellipsoid), "");
    for (std::size_t i = 0; i < ellipsoid.VertexCount(); ++i) {
        // The sphere point (0.6, 0.8, 0) moves to (1.8, 0.8, 0), where the true normal runs along
        // (0.2, 0.8, 0). Scaling the normal like a position would tilt it towards x instead.
        const glm::vec3 expected = glm::normalize(ellipsoid.positions[i] / (radii * radii));
        EXPECT_GT(glm::dot(ellipsoid.normals[i], expected), 0.9999f) << "vertex " << i;
    }
}

TEST(MeshData, AnchorsFollowTheirPartAndCanBeReplaced) {
    MeshData part = BuildBoxMesh();
    part.SetAnchor("muzzle", {0.0f, 0.0f, 0.5f});
    MeshData model;
    // The turn applies before the move: the anchor (0, 0, 0.5) becomes (0.5, 0, 0), and adding (1,
    // 2, 3) gives (1.5, 2, 3).
    model.Append(part, glm::translate(glm::mat4(1.0f), {1.0f, 2.0f, 3.0f}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const auto muzzle = model.FindAnchor("muzzle");
    ASSERT_TRUE(muzzle.has_value());
    // A quarter turn about +Y takes forward (+Z) to the right (+X).
    EXPECT_NEAR(glm::length(*muzzle - glm::vec3(1.5f, 2.0f, 3.0f)), 0.0f, 1e-5f);

    model.SetAnchor("muzzle", glm::vec3(7.0f));
    // Setting an existing name overwrites its entry, so the count stays at 1.
    EXPECT_EQ(model.anchors.size(), 1u);
    EXPECT_EQ(model.FindAnchor("muzzle"), glm::vec3(7.0f));
    EXPECT_FALSE(model.FindAnchor("exhaust").has_value());
    EXPECT_TRUE(MeshData{}.Bounds().IsEmpty());
    EXPECT_EQ(MeshData{}.Bounds().Size(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine
