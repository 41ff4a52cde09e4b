/*
 * Checks the library's named models through their geometry, without drawing anything. Each test
 * builds its own library, fetches meshes by name and measures their bounds, vertex counts, anchors
 * or view from above. The checks go from general soundness to real-world size, then to the match
 * between whole models and their separately mounted parts, and last to whether unit kinds can be
 * told apart. Models share one convention that the numbers rely on: x is width, y is height above
 * the ground at 0, and z is length, with forward along +z.
 */
#include "engine/render/procedural/mesh_library.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mesh_test_support.h"

namespace engine {
namespace {

using testing::FindMeshFault;
using testing::LookFromAbove;

// A missing name is reported with EXPECT because a gtest ASSERT cannot be used in a function that
// returns a value. The static empty mesh keeps the returned reference valid, so the calling test
// runs on and reports its other failures. A found mesh is returned by reference and belongs to the
// library, which must outlive it.
const MeshData& Get(const MeshLibrary& library, const std::string& name) {
    const MeshData* mesh = library.Find(name);
    EXPECT_NE(mesh, nullptr) << name;
    static const MeshData kEmpty;
    return mesh != nullptr ? *mesh : kEmpty;
}

TEST(MeshLibrary, EveryNameBuildsASoundMeshOnceAndUnknownNamesAreAbsent) {
    const MeshLibrary library;
    const std::vector<std::string>& names = library.Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // is_sorted accepts equal neighbours, so duplicates need this second check. It finds all of
    // them only because sorting puts equal names side by side.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "names are unique";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const MeshData* mesh = library.Find(name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(FindMeshFault(*mesh), "");
        // Cards and decals are flat; everything else has depth on all three axes.
        const glm::vec3 size = mesh->Bounds().Size();
        // Each comparison adds 0 or 1, so a flat card with one zero extent scores 2 and passes,
        // while a mesh collapsed to a line scores 1 and fails.
        EXPECT_GE((size.x > 0.0f) + (size.y > 0.0f) + (size.z > 0.0f), 2);
        EXPECT_LT(std::max({size.x, size.y, size.z}), 40.0f);
        EXPECT_EQ(library.Find(name), mesh) << "a second request returns the cached mesh";
    }
    // Lookup is exact: case matters, and a part name without its side suffix, such as
    // "soldier_leg" for "soldier_leg_l", finds nothing.
    EXPECT_EQ(library.Find("Tank"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
    EXPECT_EQ(library.Find("soldier_leg"), nullptr);
}

TEST(MeshLibrary, ModelsHaveTheSizeOfWhatTheyShowAndStandOnTheGround) {
    struct SizeCase {
        std::string name;
        int axis;  // 0 width (x), 1 height (y), 2 length (z)
        float min;
        float max;
    };
    const std::vector<SizeCase> cases = {
        {"soldier", 1, 1.6f, 2.0f},      {"rocket_soldier", 1, 1.6f, 2.0f}, {"friend_soldier", 1, 1.6f, 2.0f},
        {"civilian", 1, 1.6f, 2.0f},     {"civilian_2", 1, 1.6f, 2.0f},     {"civilian_3", 1, 1.6f, 2.0f},
        {"bomber", 1, 1.6f, 2.0f},       {"tank", 2, 5.0f, 9.0f},           {"friend_tank", 2, 5.0f, 9.0f},
        {"tank", 0, 3.0f, 4.2f},         {"jeep", 2, 3.6f, 4.8f},           {"car", 2, 3.8f, 4.8f},
        {"car", 1, 1.2f, 1.7f},          {"ambulance", 2, 4.8f, 6.2f},      {"ambulance", 1, 2.2f, 3.0f},
        {"heli", 2, 10.0f, 16.0f},       {"heli", 0, 9.0f, 13.0f},          {"jet", 2, 12.0f, 18.0f},
        {"jet", 0, 8.0f, 14.0f},         {"boat", 2, 6.0f, 10.0f},          {"drone", 0, 15.0f, 24.0f},
        {"building_1", 1, 10.0f, 16.0f}, {"warehouse", 2, 20.0f, 32.0f},    {"tower", 1, 18.0f, 30.0f},
        {"tree_pine", 1, 6.0f, 10.0f},   {"tree_broadleaf", 1, 5.0f, 9.0f}, {"mine", 0, 0.4f, 1.0f},
        {"missile", 2, 1.5f, 3.0f},      {"rocket", 2, 0.8f, 1.6f},         {"shell_case", 2, 0.05f, 0.15f},
    };
    const MeshLibrary library;
    for (const SizeCase& c : cases) {
        const MeshBounds bounds = Get(library, c.name).Bounds();
        // Height is taken from the ground at y = 0, not from the lowest vertex. A soldier spanning
        // y 0.5 to 2.1 is 1.6 tall but reads 2.1, above the limit of 2.0, so a floating model
        // fails.
        const float extent = c.axis == 1 ? bounds.max.y : bounds.Size()[c.axis];
        EXPECT_GE(extent, c.min) << c.name << " axis " << c.axis;
        EXPECT_LE(extent, c.max) << c.name << " axis " << c.axis;
    }
    for (const std::string name :
         {"soldier", "civilian", "tank", "friend_tank", "jeep", "car", "ambulance", "heli", "jet", "drone",
          "building_0", "building_2", "warehouse", "tower", "depot", "hut", "tree_pine", "mine"}) {
        const MeshBounds bounds = Get(library, name).Bounds();
        EXPECT_NEAR(bounds.min.y, 0.0f, 0.05f) << name << " stands on the ground";
        // The tower's origin is its mast; the equipment hut stands beside it.
        if (name != "tower") {
            // Only the width is checked for centring. Length may be lopsided, as on a tank whose
            // barrel reaches forward.
            EXPECT_NEAR(bounds.Center().x, 0.0f, 0.3f) << name << " is centred across";
        }
    }
    EXPECT_LT(Get(library, "boat").Bounds().min.y, -0.3f) << "the hull reaches below the waterline";
}

TEST(MeshLibrary, TheWholeModelIsItsPartsMountedAtTheirAnchors) {
    struct Mount {
        std::string part;
        std::string anchor;
    };
    // Names a complete model, the body it is built on and the parts that hang from that body's
    // anchors.
    struct Assembly {
        std::string whole;
        std::string body;
        std::vector<Mount> mounts;
    };
    std::vector<Assembly> assemblies = {
        {"tank", "tank_hull", {{"tank_turret", "turret"}}},
        {"friend_tank", "friend_tank_hull", {{"friend_tank_turret", "turret"}}},
        {"heli", "heli_body", {{"heli_rotor", "rotor"}, {"heli_tail_rotor", "tail_rotor"}}},
    };
    for (const std::string kind :
         {"soldier", "rocket_soldier", "friend_soldier", "civilian", "civilian_2", "civilian_3", "bomber"}) {
        // Every figure follows one naming scheme, so its part names are made from the kind:
        // "civilian" gives "civilian_body", "civilian_leg_l" mounted at "hip_l", and so on.
        assemblies.push_back({kind,
                              kind + "_body",
                              {{kind + "_leg_l", "hip_l"},
                               {kind + "_leg_r", "hip_r"},
                               {kind + "_arm_l", "shoulder_l"},
                               {kind + "_arm_r", "shoulder_r"}}});
    }
    const MeshLibrary library;
    for (const Assembly& a : assemblies) {
        SCOPED_TRACE(a.whole);
        const MeshData& body = Get(library, a.body);
        // Starts as the body's box and grows by each part's box moved to its anchor. Two opposite
        // corners are enough because mounting only shifts a part; with a rotation they would no
        // longer bound it.
        MeshBounds assembled = body.Bounds();
        std::size_t vertices = body.VertexCount();
        for (const Mount& m : a.mounts) {
            const auto anchor = body.FindAnchor(m.anchor);
            ASSERT_TRUE(anchor.has_value()) << m.anchor;
            const MeshData& part = Get(library, m.part);
            assembled.Include(part.Bounds().min + *anchor);
            assembled.Include(part.Bounds().max + *anchor);
            vertices += part.VertexCount();
        }
        const MeshData& whole = Get(library, a.whole);
        // Equal counts mean that the whole model neither drops a part nor merges vertices where
        // parts meet. The bounds below then show that the parts sit in the right places.
        EXPECT_EQ(whole.VertexCount(), vertices);
        EXPECT_NEAR(glm::length(whole.Bounds().min - assembled.min), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(whole.Bounds().max - assembled.max), 0.0f, 1e-4f);
    }
    // Pivots: limbs hang from the hip or shoulder, the turret turns about the middle of its base, rotors
    // spin about their hub.
    const MeshBounds leg = Get(library, "soldier_leg_l").Bounds();
    // A leg's top lies at its own origin, so rotating the part swings it from the hip. If the
    // origin were at mid-leg, the top would leave the body as the leg turned.
    EXPECT_NEAR(leg.max.y, 0.0f, 0.02f);
    EXPECT_LT(leg.min.y, -0.8f);
    EXPECT_NEAR(Get(library, "soldier_arm_r").Bounds().max.y, 0.0f, 0.02f);
    const MeshBounds turret = Get(library, "tank_turret").Bounds();
    EXPECT_NEAR(turret.min.y, 0.0f, 0.02f);
    EXPECT_NEAR(turret.Center().x, 0.0f, 0.02f);
    EXPECT_GT(turret.max.z, 4.0f) << "the barrel points forward";
    for (const std::string rotor : {"heli_rotor", "heli_tail_rotor"}) {
        // The hub must lie on the part's origin in x and z, or a spinning rotor would wobble
        // around it. Its height is left unchecked.
        const glm::vec3 hub = Get(library, rotor).Bounds().Center();
        EXPECT_NEAR(hub.x, 0.0f, 0.05f) << rotor;
        EXPECT_NEAR(hub.z, 0.0f, 0.05f) << rotor;
    }
}

TEST(MeshLibrary, UnitKindsLookDifferentFromAbove) {
    const MeshLibrary library;
    const std::vector<std::string> kinds = {"tank",      "friend_tank", "jeep",           "car",
                                            "ambulance", "soldier",     "rocket_soldier", "friend_soldier",
                                            "civilian"};
    std::vector<testing::TopView> views;
    for (const std::string& kind : kinds)
        views.push_back(LookFromAbove(Get(library, kind)));
    // Two kinds are told apart when their footprints differ by a third or their colours clearly differ.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a kind with itself, which gives 36
        // pairs for the nine kinds.
        for (std::size_t j = i + 1; j < kinds.size(); ++j) {
            // Larger over smaller keeps the ratio at 1 or more in either order. Areas of 6 and 4
            // give 1.5 and pass on size alone; 5 and 4 give 1.25, so that pair needs the colour
            // gap.
            const float ratio = std::max(views[i].areaSquareMetres, views[j].areaSquareMetres) /
                                std::min(views[i].areaSquareMetres, views[j].areaSquareMetres);
            const float colorGap = glm::length(views[i].meanColor - views[j].meanColor);
            EXPECT_TRUE(ratio > 1.33f || colorGap > 0.15f)
                << kinds[i] << " vs " << kinds[j] << ": area ratio " << ratio << ", colour gap " << colorGap;
        }
    }
    auto view = [&](const std::string& kind) {
        // `views` runs parallel to `kinds`, so the position of the name is the index of its view.
        // The name must be in `kinds`: for any other, the index would be one past the end.
        return views[static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin())];
    };
    // Friend and foe share shapes, so colour alone must carry the difference.
    EXPECT_GT(glm::length(view("tank").meanColor - view("friend_tank").meanColor), 0.25f);
    EXPECT_GT(glm::length(view("soldier").meanColor - view("civilian").meanColor), 0.25f);
    EXPECT_GT(glm::length(view("soldier").meanColor - view("friend_soldier").meanColor), 0.25f);
    // The rocket soldier's tube sticks out front and back of the figure.
    EXPECT_GT(Get(library, "rocket_soldier").Bounds().Size().z,
              Get(library, "soldier").Bounds().Size().z + 0.4f);
    // Tank, jeep and car differ in size as well as paint.
    EXPECT_GT(view("tank").areaSquareMetres, 2.0f * view("jeep").areaSquareMetres);
    EXPECT_GT(view("tank").areaSquareMetres, 2.0f * view("car").areaSquareMetres);
}

}  // namespace
}  // namespace engine
