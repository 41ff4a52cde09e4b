// The renderer's draw decisions without GL: what a camera culls, which level of detail or impostor each mesh
// renderer gets, which point lights reach it and the order the draws go out in.
#include "engine/render/draw_list_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_primitives.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Stands in for the GPU copies: every mesh has the same levels, and impostors can be switched off.
class FakeMeshes final : public MeshSource {
  public:
    // Handed out by pointer for every mesh, so a test that changes it changes the levels of all
    // meshes in its next Build.
    MeshDetail detail;
    bool impostors = true;
    // The ids of meshes whose detail was requested, which stands for the meshes that would have
    // been uploaded.
    std::set<uint64_t> asked;

    const MeshDetail* DetailOf(const Mesh& mesh) override {
        asked.insert(mesh.id());
        return &detail;
    }
    bool HasImpostor(const Mesh&) override { return impostors; }
};

class DrawListTest : public ::testing::Test {
  protected:
    // The screen is 16:9 and 720 pixels high, and the pixel figures worked out in the tests depend
    // on that.
    DrawListTest() {
        runtime.input().SetScreenSize({1280, 720});
        meshes.detail.levelCount = 3;
        // Each pair is a cell size in mesh units and the most pixels such a cell may span. Level 1
        // is therefore allowed up to 10 / 0.1 = 100 pixels per unit and level 2 up to 4 / 0.5 = 8.
        meshes.detail.levels = {{{0.0f, 0.0f}, {0.1f, 10.0f}, {0.5f, 4.0f}}};
    }

    Camera& MakeCamera(glm::vec3 position, glm::vec3 forward) {
        GameObject& object = runtime.CreateObject("Camera");
        object.transform().SetPosition(position);
        // Looking straight up or down makes the usual up vector parallel to the view, which leaves
        // the roll undefined, so world forward takes its place.
        object.transform().SetRotation(
            LookRotation(forward, glm::abs(forward.y) > 0.99f ? kWorldForward : kWorldUp));
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfView = 60.0f;
        // Far enough to keep the level of detail cases at depth 400 in view, and short enough for
        // the culling case at 2100 to fall outside.
        camera.farClipPlane = 2000.0f;
        return camera;
    }

    // A null material is allowed and gives the plain look. The mesh is copied into the renderer,
    // but its id stays that of the original, which the tests compare.
    MeshRenderer& AddRenderer(const std::string& name, glm::vec3 position, const Mesh& mesh,
                              std::shared_ptr<Material> material = nullptr,
                              glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject& object = runtime.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material = std::move(material);
        return renderer;
    }

    // The 720 is the view's height in pixels and has to agree with the screen size set in the
    // constructor. The default impostorPixels of 0 turns impostors off, so tests about levels,
    // lights and order see ordinary meshes.
    MeshDrawList Build(const Camera& camera, float impostorPixels = 0.0f, const FrameLights& lights = {}) {
        const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        MeshDrawList list;
        list.Build(runtime.renderScene(), MeshView{camera, viewProjection, 720.0f, impostorPixels}, lights,
                   meshes);
        return list;
    }

    // The pointers lead into the list's own vectors, so the list must stay alive and unchanged
    // while they are used.
    static std::vector<const MeshItem*> Items(const MeshDrawList& list) {
        std::vector<const MeshItem*> items;
        for (const auto* part : {&list.opaque, &list.blended}) {
            for (const MeshItem& item : *part)
                items.push_back(&item);
        }
        return items;
    }

    // Returns the first item with that name, or null if the renderer was not drawn, which is how
    // the tests detect culling. Names have to be unique within a test.
    static const MeshItem* Find(const MeshDrawList& list, const std::string& name) {
        for (const MeshItem* item : Items(list)) {
            if (item->renderer->gameObject().name() == name) return item;
        }
        return nullptr;
    }

    Runtime runtime;
    FakeMeshes meshes;
    Mesh box = Mesh::Create("box", BuildBoxMesh({1.0f, 1.0f, 1.0f}));
};

TEST_F(DrawListTest, OnlyRenderersThatTouchTheViewAreDrawnAndUploaded) {
    const Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // At depth 20 the view's half width is 20 * tan(30°) * 16/9 ≈ 20.5 units; the box's sphere is 0.87.
    struct Case {
        // The left edge case sits at 21, about half a unit outside the 20.5 half width, yet its
        // sphere of 0.87 still reaches in. At 40 nothing does.
        const char* name;
        glm::vec3 position;
        bool seen;
    } cases[] = {
        {"ahead", {0.0f, 0.0f, 20.0f}, true},
        {"behind", {0.0f, 0.0f, -20.0f}, false},
        {"far left", {-40.0f, 0.0f, 20.0f}, false},
        {"straddling the left edge", {-21.0f, 0.0f, 20.0f}, true},
        {"beyond the far plane", {0.0f, 0.0f, 2100.0f}, false},
        {"under the near plane", {0.0f, 0.0f, 0.1f}, true},
    };
    for (const Case& c : cases)
        AddRenderer(c.name, c.position, box);
    // A renderer without a mesh is neither drawn nor counted as culled, so the count below must be
    // exactly the three unseen cases.
    GameObject& empty = runtime.CreateObject("no mesh");
    empty.AddComponent<MeshRenderer>();

    const MeshDrawList list = Build(camera);
    int expectedCulled = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Find(list, c.name) != nullptr, c.seen) << c.name;
        expectedCulled += c.seen ? 0 : 1;
    }
    EXPECT_EQ(list.culled, expectedCulled);
    EXPECT_EQ(Find(list, "no mesh"), nullptr);
    // Renderers out of view never cost a GPU copy.
    EXPECT_EQ(meshes.asked, std::set<uint64_t>{box.id()});
}

TEST(DrawListLevels, TheCoarsestLevelWhoseCellsStayUnderTheirLimitIsChosen) {
    MeshDetail detail;
    detail.levelCount = 3;
    detail.levels = {{{0.0f, 0.0f}, {0.1f, 10.0f}, {0.5f, 4.0f}}};
    struct Case {
        // Pixels that one mesh unit covers on screen. At 50, a level 1 cell spans 0.1 * 50 = 5
        // pixels, within its 10, but a level 2 cell spans 25, over its 4, so level 1 wins.
        float unitPixels;
        int level;
    } cases[] = {
        {500.0f, 0},  // a cell of level 1 would span 50 pixels
        {101.0f, 0},  // just over level 1's limit
        {100.0f, 1},  // exactly at it
        {50.0f, 1},   // level 2's cell would span 25 pixels
        {8.0f, 2},    // exactly at level 2's limit
        {0.5f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLevel(detail, c.unitPixels), c.level) << c.unitPixels;
    // With one level there is nothing coarser to pick, however small the mesh gets.
    MeshDetail single;
    single.levelCount = 1;
    EXPECT_EQ(ChooseLevel(single, 0.01f), 0);
}

TEST_F(DrawListTest, DistantRenderersDrawCoarserLevelsAndScaleCountsAsNearness) {
    const Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // 720 / 2 / tan(30°) ≈ 623.5 pixels per unit at depth 1.
    AddRenderer("near", {0.0f, 0.0f, 5.0f}, box);     // ~125 px/unit: full detail
    // 623.5 / 20 is about 31, so a level 1 cell spans 3.1 pixels and fits, while a level 2 cell
    // would span 15.6 against a limit of 4.
    AddRenderer("middle", {0.0f, 0.0f, 20.0f}, box);  // ~31 px/unit: level 1
    AddRenderer("far", {0.0f, 0.0f, 400.0f}, box);    // ~1.6 px/unit: level 2
    // The scale multiplies the pixels per mesh unit: 623.5 / 400 * 40 is about 62. That brings the
    // box back from level 2 to level 1 at the same distance as "far".
    AddRenderer("far but huge", {0.0f, 0.0f, 400.0f}, box, nullptr, glm::vec3(40.0f));  // ~62 px/unit
    const MeshDrawList list = Build(camera);
    EXPECT_EQ(Find(list, "near")->level, 0);
    EXPECT_EQ(Find(list, "middle")->level, 1);
    EXPECT_EQ(Find(list, "far")->level, 2);
    EXPECT_EQ(Find(list, "far but huge")->level, 1);
    EXPECT_NE(Find(list, "near")->key, Find(list, "far")->key) << "levels must not share one instanced draw";
}

TEST_F(DrawListTest, SmallMeshesSeenFromAboveInAPlainLookDrawAsImpostors) {
    const Camera& above = MakeCamera({0.0f, 100.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    // The box spans about 11 pixels from 100 units away.
    auto textured = std::make_shared<Material>();
    // Four pixels of four bytes each make up the 16 bytes.
    textured->SetMainTexture(Texture::Create("dots", {2, 2}, std::vector<uint8_t>(16, 200)));
    auto blended = std::make_shared<Material>(Shader::Find("Transparent"));
    auto unlit = std::make_shared<Material>(Shader::Find("Unlit"));
    // The first row meets every condition for an impostor and each later row breaks just one, so a
    // failure points at the condition that was lost. The limits of 48 and 8 lie on either side of
    // the box's 11 pixels.
    struct Case {
        const char* name;
        float impostorPixels;
        std::shared_ptr<Material> material;
        glm::vec3 scale;
        bool hasImpostor;
        bool impostor;
    } cases[] = {
        {"plain", 48.0f, nullptr, glm::vec3(1.0f), true, true},
        {"quality without impostors", 0.0f, nullptr, glm::vec3(1.0f), true, false},
        {"larger than the limit", 8.0f, nullptr, glm::vec3(1.0f), true, false},
        {"textured", 48.0f, textured, glm::vec3(1.0f), true, false},
        {"blended", 48.0f, blended, glm::vec3(1.0f), true, false},
        {"unlit", 48.0f, unlit, glm::vec3(1.0f), true, false},
        {"mirrored", 48.0f, nullptr, glm::vec3(-1.0f, 1.0f, 1.0f), true, false},
        {"stretched", 48.0f, nullptr, glm::vec3(1.0f, 1.5f, 1.0f), true, false},
        {"no picture could be made", 48.0f, nullptr, glm::vec3(1.0f), false, false},
    };
    // Renderers from earlier cases stay in the scene at the same spot, so each result is looked up
    // by name. The list is built anew for each case because the pixel limit and the impostor
    // switch differ between them.
    for (const Case& c : cases) {
        AddRenderer(c.name, {0.0f, 0.0f, 0.0f}, box, c.material, c.scale);
        meshes.impostors = c.hasImpostor;
        const MeshDrawList list = Build(above, c.impostorPixels);
        const MeshItem* item = Find(list, c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->program == MeshProgram::Impostor, c.impostor) << c.name;
        // The unscaled box covers about 6.2 pixels per unit, under level 2's limit of 8. Scaled
        // cases are left out, since a stretch of 1.5 could lift that to 9.4 and change the level.
        if (!c.impostor && c.scale == glm::vec3(1.0f)) {
            EXPECT_EQ(item->level, 2) << c.name << ": small, so coarse";
        }
    }

    // From the side the pictures show too little of the unit.
    const Camera& side = MakeCamera({0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f});
    AddRenderer("from the side", {0.0f, 0.0f, 0.0f}, box);
    // The last case above switched impostors off. Without this line the box would draw as Plain
    // for that reason, and the viewing angle would go untested.
    meshes.impostors = true;
    const MeshDrawList sideways = Build(side, 48.0f);
    EXPECT_EQ(Find(sideways, "from the side")->program, MeshProgram::Plain);
}

TEST_F(DrawListTest, PointLightsReachRenderersWithinTheirRangeAndPickTheProgram) {
    // Placed above x = 0, so a light's distance grows with its x and the flashes are expected in
    // the order they are added.
    const Camera& camera = MakeCamera({0.0f, 150.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    auto addLight = [&](glm::vec3 position, float range, float intensity, LightType type = LightType::Point) {
        GameObject& object = runtime.CreateObject("Light");
        object.transform().SetPosition(position);
        Light& light = object.AddComponent<Light>();
        light.type = type;
        light.range = range;
        light.intensity = intensity;
        return &light;
    };
    // Ten flashes along x, each reaching 2 units; the two farthest from the camera are left out, as are a
    // dark one and one without range.
    for (int i = 0; i < 10; ++i)
        addLight({static_cast<float>(i * 10), 0.0f, 0.0f}, 2.0f, 1.0f);
    // This light and the next lie among the nearest flashes, so taking either by mistake would
    // shift the positions checked below.
    addLight({5.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
    addLight({15.0f, 0.0f, 0.0f}, 0.0f, 1.0f);
    // Added before the brighter one, so simply keeping the first directional light found would
    // fail the colour check.
    const Light* dim = addLight({0.0f, 0.0f, 0.0f}, 0.0f, 0.5f, LightType::Directional);
    const Light* sun = addLight({0.0f, 0.0f, 0.0f}, 0.0f, 1.5f, LightType::Directional);
    (void)dim;

    const FrameLights lights = GatherLights(runtime.renderScene(), camera.transform().position());
    // Stops the test here on a mismatch, because the loop below indexes the array with this count.
    ASSERT_EQ(lights.pointCount, gl::kMaxPointLights);
    for (int i = 0; i < lights.pointCount; ++i) {
        EXPECT_FLOAT_EQ(lights.pointPositionRange[static_cast<size_t>(i)].x, static_cast<float>(i * 10))
            << "nearest first";
    }
    EXPECT_EQ(lights.color, glm::vec3(sun->color) * 1.5f) << "the brightest sun lights the scene";

    struct Case {
        const char* name;
        glm::vec3 position;
        // A bit mask in which bit i stands for light i of the gathered lights, so 0b100 is the
        // third flash, at x = 20. That flash reaches to 22, and the box at 22.5 starts there. The
        // box at 15 is 5 units from both neighbours, beyond the range of 2 plus its own radius of
        // 0.87.
        int reaching;
    } cases[] = {
        {"at the first flash", {0.0f, 0.0f, 0.0f}, 0b1},
        {"between the second and third", {15.0f, 0.0f, 0.0f}, 0b0},
        {"touching the third", {22.5f, 0.0f, 0.0f}, 0b100},
        {"at the ninth (not taken)", {80.0f, 0.0f, 0.0f}, 0b0},
        {"at the eighth", {70.0f, 0.0f, 0.0f}, 0b10000000},
    };
    for (const Case& c : cases)
        AddRenderer(c.name, c.position, box);
    const MeshDrawList list = Build(camera, 0.0f, lights);
    for (const Case& c : cases) {
        const MeshItem* item = Find(list, c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->reachingLights, c.reaching) << c.name;
        EXPECT_EQ(item->program, c.reaching ? MeshProgram::PointLit : MeshProgram::Plain) << c.name;
    }

    // An empty scene made for this call alone, so none of the lights above can take part.
    const FrameLights none = GatherLights(RenderScene(runtime.platform().quality()), glm::vec3(0.0f));
    EXPECT_EQ(none.pointCount, 0);
    EXPECT_GT(glm::length(none.color), 0.0f) << "a scene without a sun still gets light from above";
    EXPECT_LT(none.direction.y, 0.0f);
}

TEST_F(DrawListTest, DrawsComeGroupedForInstancingWithTheGroundLastAndBlendedFarToNear) {
    // Tilted 45 degrees, so depth depends on height and z together and not on z alone.
    const Camera& camera = MakeCamera({0.0f, 60.0f, -60.0f}, glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f)));
    const Mesh crate = Mesh::Create("crate", BuildBoxMesh({1.0f, 2.0f, 1.0f}));
    const Mesh ground = Mesh::Create("ground", BuildBoxMesh({200.0f, 1.0f, 200.0f}));
    auto red = std::make_shared<Material>();
    red->SetColor({1.0f, 0.0f, 0.0f, 1.0f});  // colour travels per instance: red and plain batch together
    auto glowing = std::make_shared<Material>();
    glowing->SetColor("_EmissionColor", {1.0f, 1.0f, 0.0f, 1.0f});
    auto glass = std::make_shared<Material>(Shader::Find("Transparent"));
    // With a single level, distance can't split the groups, and the keys differ only by mesh, look
    // and program.
    meshes.detail.levelCount = 1;
    FrameLights lights;
    lights.pointCount = 1;
    // Filled in by hand without a Light object. It sits on "lit crate" with a range of 1, too
    // short for "crate b" about 3.6 units away, but long enough to reach the ground's top at y =
    // -0.5.
    lights.pointPositionRange[0] = glm::vec4(-8.0f, 0.0f, 6.0f, 1.0f);

    // Added first although it must be drawn last, so creation order can't pass for sorting.
    AddRenderer("ground", {0.0f, -1.0f, 0.0f}, ground);
    // Boxes and crates alternate, and the glass goes near, far, mid, so neither the grouping nor
    // the blended order is there from the start.
    const struct {
        const char* name;
        const Mesh* mesh;
        std::shared_ptr<Material> material;
        glm::vec3 position;
    } units[] = {
        {"box a", &box, nullptr, {-3.0f, 0.0f, 0.0f}},
        {"crate a", &crate, red, {2.0f, 0.0f, 1.0f}},
        {"box b", &box, red, {4.0f, 0.0f, -2.0f}},
        {"glow box", &box, glowing, {0.0f, 0.0f, 3.0f}},
        {"crate b", &crate, nullptr, {-5.0f, 0.0f, 4.0f}},
        {"box c", &box, nullptr, {1.0f, 0.0f, -4.0f}},
        {"glass near", &box, glass, {0.0f, 0.0f, -20.0f}},
        {"glass far", &box, glass, {0.0f, 0.0f, 30.0f}},
        {"glass mid", &crate, glass, {0.0f, 0.0f, 5.0f}},
        {"lit crate", &crate, nullptr, {-8.0f, 0.0f, 6.0f}},
    };
    for (const auto& unit : units)
        AddRenderer(unit.name, unit.position, *unit.mesh, unit.material);
    const MeshDrawList list = Build(camera, 0.0f, lights);

    // The units no point light reaches, then the lit one, then the ground.
    std::vector<std::pair<bool, MeshProgram>> order;
    for (const MeshItem& item : list.opaque)
        order.emplace_back(item.large, item.program);
    // The six are three ordinary boxes, two unlit crates and the glowing box. They share a
    // program, and their order among themselves is left to the key checks below.
    std::vector<std::pair<bool, MeshProgram>> expected(6, {false, MeshProgram::Plain});
    expected.emplace_back(false, MeshProgram::PointLit);
    expected.emplace_back(true, MeshProgram::PointLit);  // the flash lights the ground under it too
    EXPECT_EQ(order, expected);
    EXPECT_EQ(list.opaque.back().renderer->gameObject().name(), "ground");
    // Equal keys sit together, and a key stands for one mesh in one look.
    std::map<uint64_t, std::pair<uint64_t, uint64_t>> lookOfKey;
    // Keys whose run has ended. In a sequence A, A, B, A, key A is closed at the second item, so
    // the fourth is reported as split from its group.
    std::set<uint64_t> closedKeys;
    for (size_t i = 0; i < list.opaque.size(); ++i) {
        const MeshItem& item = list.opaque[i];
        const auto look = std::make_pair(item.renderer->mesh.id(), item.material->BatchKey());
        // emplace leaves an existing entry as it is, so each item is compared with the look first
        // seen under its key.
        const auto known = lookOfKey.emplace(item.key, look).first;
        EXPECT_EQ(known->second, look) << item.renderer->gameObject().name();
        EXPECT_FALSE(closedKeys.count(item.key))
            << item.renderer->gameObject().name() << " is split from its group";
        if (i + 1 < list.opaque.size() && list.opaque[i + 1].key != item.key) closedKeys.insert(item.key);
    }
    // Finds the item without a null check, so every unit named here has to be in the camera's
    // view.
    auto keyOf = [&](const char* name) { return Find(list, name)->key; };
    // "box b" is red and "box a" is plain, so this also shows that colour is not part of the key.
    EXPECT_EQ(keyOf("box a"), keyOf("box b"));
    EXPECT_EQ(keyOf("box a"), keyOf("box c"));
    EXPECT_EQ(keyOf("crate a"), keyOf("crate b"));
    EXPECT_NE(keyOf("box a"), keyOf("glow box"));
    EXPECT_NE(keyOf("box a"), keyOf("crate a"));
    EXPECT_NE(keyOf("crate a"), keyOf("lit crate")) << "another program is another draw";

    std::vector<std::string> blendedOrder;
    for (const MeshItem& item : list.blended)
        blendedOrder.push_back(item.renderer->gameObject().name());
    // The depths along the view are about 106, 88 and 71. The middle one is a crate between two
    // boxes, so blended items follow depth even where that breaks up a mesh's group.
    EXPECT_EQ(blendedOrder, (std::vector<std::string>{"glass far", "glass mid", "glass near"}));
}

}  // namespace
}  // namespace engine
