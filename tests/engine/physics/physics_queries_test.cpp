// Ray casts, sphere overlaps, ignored pairs, layers and the physics components' data fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/reflect/decode_context.h"
#include "engine/reflect/registry.h"
#include "physics_test_support.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::TriggerQuery;
using physics_test::PhysicsTest;
using Journal = std::vector<std::string>;

// Drives the physics world's ray casts, sphere overlaps, pair and layer filters, layer masks and
// component field codecs with small hand-placed scenes. The fixture places colliders directly in
// the runtime, so ray and overlap tests query them without running a frame, while the filter tests
// step frames and read the journal to see which contacts began or ended. Expected distances come
// from plain geometry: the gap to the shape's centre minus its half extent or radius. The field
// tests go through the class registry by name and check decoding, encoding and the values the live
// component ends up with.
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Keeps the order and any duplicates of the query result, so comparing the returned list checks
// the order of the colliders as well as which were found.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders)
        names.push_back(collider->gameObject().name());
    return names;
}

// Along +Z from the origin: a trigger at 3, a sphere on layer 9 at 5, a box at 10, a sphere at 15.
class PhysicsRayTest : public PhysicsTest {
  protected:
    // Runs before every test of this fixture. The near surfaces lie at z = 2 for the zone (3 - 1),
    // 4.5 for the soldier (5 - 0.5), 9 for the crate (10 - 1) and 14.5 for the far sphere (15 -
    // 0.5). The distances in the tests below rest on these, so moving or resizing an object here
    // means updating them.
    void SetUp() override {
        GameObject& zone = Place("zone", {0.0f, 0.0f, 3.0f});
        AddSphere(zone, 1.0f, true);
        GameObject& soldier = Place("soldier", {0.0f, 0.0f, 5.0f});
        // A layer of its own lets a mask pick out or leave out the soldier without touching the
        // other three objects.
        soldier.SetLayer(9);
        soldier.SetTag("Enemy");
        AddSphere(soldier, 0.5f);
        GameObject& crate = Place("crate", {0.0f, 0.0f, 10.0f});
        AddBox(crate, {2.0f, 2.0f, 2.0f});
        GameObject& far = Place("far", {0.0f, 0.0f, 15.0f});
        AddSphere(far, 0.5f);
    }
};

TEST_F(PhysicsRayTest, TheFirstSolidColliderAlongTheRayIsHit) {
    // The direction is seven units long on purpose: the hit distance must still come back as 4.5
    // in world units, not scaled by the length of the direction.
    const auto hit = physics().Raycast({0.0f, 0.0f, 0.0f}, kForward * 7.0f);
    // Stops the test here on a miss, because the checks that follow dereference the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "soldier");
    EXPECT_TRUE(hit->CompareTag("Enemy"));
    EXPECT_EQ(hit->collider, hit->gameObject->FindComponent<engine::SphereCollider>());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    // The surface normal faces back towards the ray's origin, so a ray going along +Z sees -1 in
    // z.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(PhysicsRayTest, DistanceMaskAndTriggersDecideWhatTheRaySees) {
    struct Case {
        const char* name;
        float maxDistance;
        LayerMask mask;
        TriggerQuery triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // Each row changes the reach, the mask or the trigger choice. The soldier's surface at 4.5
    // lies beyond a reach of 4.4 but inside 4.501. Masking out layer 9 uncovers the crate at 9,
    // and asking for triggers brings the zone at 2 in front of everything. An empty mask finds
    // nothing, even with triggers included.
    const std::vector<Case> cases = {
        {"short of the soldier", 4.4f, engine::kDefaultRaycastLayers, TriggerQuery::Ignore, nullptr, 0.0f},
        {"just reaching the soldier", 4.501f, engine::kDefaultRaycastLayers, TriggerQuery::Ignore, "soldier",
         4.5f},
        {"soldier masked out", 100.0f, ~LayerMask::Of(9), TriggerQuery::Ignore, "crate", 9.0f},
        {"only the soldier's layer", 100.0f, LayerMask::Of(9), TriggerQuery::Ignore, "soldier", 4.5f},
        {"triggers asked for", 100.0f, engine::kDefaultRaycastLayers, TriggerQuery::Collide, "zone", 2.0f},
        {"nothing in the mask", 100.0f, LayerMask::Nothing(), TriggerQuery::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        const auto hit = physics().Raycast({0.0f, 0.0f, 0.0f}, kForward, c.maxDistance, c.mask, c.triggers);
        // Rows that expect a miss have no hit to read, so they must leave the loop body before the
        // dereferences below.
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->gameObject->name(), c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    }
}

TEST_F(PhysicsRayTest, ARayStartingInsideAColliderPassesOutOfItAndRaycastAllSortsByDistance) {
    // The origin is the crate's centre, so the crate itself must not be reported, neither at
    // distance zero nor at its far face. The next collider along the ray is the far sphere.
    const auto fromInside = physics().Raycast({0.0f, 0.0f, 10.0f}, kForward);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->gameObject->name(), "far");

    // The zone appears only because triggers are asked for. The surfaces at 2, 4.5, 9 and 14.5 fix
    // the expected order from near to far.
    const auto all = physics().RaycastAll({0.0f, 0.0f, 0.0f}, kForward, 100.0f, LayerMask::Everything(),
                                          TriggerQuery::Collide);
    std::vector<std::string> names;
    for (const auto& hit : all)
        names.push_back(hit.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"zone", "soldier", "crate", "far"}));
}

TEST_F(PhysicsTest, TheDefaultMaskSkipsTheIgnoreRaycastLayer) {
    GameObject& glass = Place("glass", {0.0f, 0.0f, 2.0f});
    // The glass stands at z = 2, in front of the wall at z = 4. A ray with the default mask must
    // therefore pass through it, and only a mask of every layer stops there.
    glass.SetLayer(engine::kIgnoreRaycastLayer);
    AddBox(glass, {4.0f, 4.0f, 0.1f});
    GameObject& wall = Place("wall", {0.0f, 0.0f, 4.0f});
    AddBox(wall, {4.0f, 4.0f, 0.1f});
    EXPECT_EQ(physics().Raycast({0.0f, 0.0f, 0.0f}, kForward)->gameObject->name(), "wall");
    // The mask follows the maximum distance in the parameter list, so a reach has to be given too;
    // 10 is ample for glass at about 1.95.
    EXPECT_EQ(
        physics().Raycast({0.0f, 0.0f, 0.0f}, kForward, 10.0f, LayerMask::Everything())->gameObject->name(),
        "glass");
}

TEST_F(PhysicsTest, RaysMeetEachShapeAtItsSurface) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
        glm::vec3 normal;
    };
    // A 2 by 2 square turned by 45 degrees reaches sqrt(2), about 1.414, from its centre to each
    // corner. The turned box row uses this as the outline |x| + |z| = 1.414: at z = 0.3 the left
    // face is at x = -1.114, so a ray from x = -5 travels 5.3 - 1.414 = 3.886.
    const float diagonal = std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"box face",
         [](GameObject& o) {
             // The size is the full edge length: 2 along x puts the face at x = -1, and a ray from
             // -5 travels 4.
             o.AddComponent<engine::BoxCollider>().SetSize({2.0f, 4.0f, 6.0f});
         },
         {-5.0f, 0.0f, 0.0f},
         {1.0f, 0.0f, 0.0f},
         4.0f,
         {-1.0f, 0.0f, 0.0f}},
        {"box from above",
         [](GameObject& o) {
             // The ray is off centre at x = 0.5 and z = 2.5, inside the half extents 1 and 3, so
             // it still meets the top at y = 2 after travelling 8. A box that mixed up its axes
             // would be missed or hit at another height.
             o.AddComponent<engine::BoxCollider>().SetSize({2.0f, 4.0f, 6.0f});
         },
         {0.5f, 10.0f, 2.5f},
         {0.0f, -1.0f, 0.0f},
         8.0f,
         {0.0f, 1.0f, 0.0f}},
        {"turned box",
         [](GameObject& o) {
             o.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
             o.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});
         },
         // Off the front edge, onto the face that looks back along -X and +Z.
         {-5.0f, 0.0f, 0.3f},
         {1.0f, 0.0f, 0.0f},
         5.3f - diagonal,
         glm::normalize(glm::vec3(-1.0f, 0.0f, 1.0f))},
        {"scaled sphere",
         [](GameObject& o) {
             // The radius is left at its default, and the transform's scale must apply to it: 5 -
             // 3.5 gives a world radius of 1.5, which is 3 times 0.5.
             o.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
             o.AddComponent<engine::SphereCollider>();
         },
         {0.0f, 0.0f, -5.0f},
         {0.0f, 0.0f, 1.0f},
         3.5f,
         {0.0f, 0.0f, -1.0f}},
        {"capsule side",
         [](GameObject& o) {
             // The height counts both caps, so the straight part runs to 1.5 - 0.5 = 1 on either
             // side of the centre. The ray at y = 0.9 is just inside it and meets the side at x =
             // -0.5, with a normal that has no upward tilt.
             auto& capsule = o.AddComponent<engine::CapsuleCollider>();
             capsule.SetRadius(0.5f);
             capsule.SetHeight(3.0f);
         },
         {-5.0f, 0.9f, 0.0f},
         {1.0f, 0.0f, 0.0f},
         4.5f,
         {-1.0f, 0.0f, 0.0f}},
        {"capsule cap",
         [](GameObject& o) { o.AddComponent<engine::CapsuleCollider>().SetHeight(3.0f); },
         {0.0f, 10.0f, 0.0f},
         {0.0f, -1.0f, 0.0f},
         8.5f,
         {0.0f, 1.0f, 0.0f}},
        {"capsule along z",
         [](GameObject& o) {
             // Direction 2 lays the capsule along z. Half the height of 4 puts the tip at z = -2,
             // which a ray from -10 reaches after 8.
             auto& capsule = o.AddComponent<engine::CapsuleCollider>();
             capsule.SetHeight(4.0f);
             capsule.SetDirection(2);
         },
         {0.0f, 0.0f, -10.0f},
         {0.0f, 0.0f, 1.0f},
         8.0f,
         {0.0f, 0.0f, -1.0f}},
        {"hull of a wedge",
         [](GameObject& o) {
             // The hull closes these six points with a slope from the upper edge (y = 2, z = -1)
             // down to the lower edge (y = 0, z = 1), that is y = 1 - z. The ray comes down at z =
             // 0, so it lands at y = 1 after 9, and the normal leans equally towards +Y and +Z.
             o.AddComponent<engine::MeshCollider>().SetPoints(
                 {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 2, -1}, {1, 2, -1}});
         },
         {0.0f, 10.0f, 0.0f},
         {0.0f, -1.0f, 0.0f},
         9.0f,
         glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f))},
    };
    for (const Case& c : cases) {
        GameObject& target = Place("target", {0.0f, 0.0f, 0.0f});
        c.build(target);
        const auto hit = physics().Raycast(c.origin, c.direction, 100.0f, LayerMask::Everything());
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        // Both vectors have unit length, so their dot product is 1 only when they point the same
        // way. The tolerance allows about 2.5 degrees between them.
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-3f) << c.name;
        // The targets all stand at the origin in one runtime. Switching each off after its cast
        // keeps it from being hit in place of the next shape.
        target.SetActive(false);
    }
}

// ---- sphere overlaps
// -------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ASphereOverlapFindsCollidersThatReachIntoItsRadius) {
    // Each shape's nearest surface point is 3 m from the origin along its own axis.
    GameObject& ball = Place("ball", {4.0f, 0.0f, 0.0f});
    AddSphere(ball, 1.0f);
    GameObject& crate = Place("crate", {0.0f, 0.0f, 4.0f});
    AddBox(crate, {2.0f, 2.0f, 2.0f});
    GameObject& pole = Place("pole", {-3.5f, 0.0f, 0.0f});
    auto& capsule = pole.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4.0f);
    GameObject& rock = Place("rock", {0.0f, 0.0f, -4.0f});
    rock.AddComponent<engine::MeshCollider>().SetPoints(
        {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}});
    GameObject& zone = Place("zone", {0.0f, 4.0f, 0.0f});
    zone.SetLayer(9);
    AddSphere(zone, 1.0f, true);

    const glm::vec3 origin(0.0f);
    // The radii 2.98 and 3.02 bracket the shared surface distance of 3 by 2 cm, so a shape whose
    // surface is wrongly sized or placed shows up in one of the two lists.
    EXPECT_EQ(Names(physics().OverlapSphere(origin, 2.98f)), std::vector<std::string>{});
    // The expected names follow the order in which the objects were placed, and the trigger is
    // left out by default.
    EXPECT_EQ(Names(physics().OverlapSphere(origin, 3.02f)),
              (std::vector<std::string>{"ball", "crate", "pole", "rock"}));
    EXPECT_EQ(Names(physics().OverlapSphere(origin, 3.02f, LayerMask::Everything(), TriggerQuery::Collide)),
              (std::vector<std::string>{"ball", "crate", "pole", "rock", "zone"}));
    // With triggers included, the mask alone decides here: only the zone is on layer 9.
    EXPECT_EQ(Names(physics().OverlapSphere(origin, 3.02f, LayerMask::Of(9), TriggerQuery::Collide)),
              (std::vector<std::string>{"zone"}));
}

// ---- ignored pairs and layers
// ------------------------------------------------------------------------------------

TEST_F(PhysicsTest, AShotIgnoringItsOwnerPassesThroughItEvenAfterTheOwnerIsSwitchedOffAndOn) {
    GameObject& owner = Place("owner", {0.0f, 0.0f, 0.0f});
    auto& hull = AddBox(owner, {2.0f, 2.0f, 2.0f});
    Listen(owner);
    // The shot starts inside the hull, which spans z from -1 to 1. Without the ignored pair there
    // would be a contact from the first step.
    GameObject& shot = Place("shot", {0.0f, 0.0f, -0.5f});
    auto& ball = AddSphere(shot, 0.2f);
    engine::Rigidbody& body = AddBody(shot, 1.0f, false);
    Listen(shot);
    // Set before any frame runs, so the overlapping pair never gets to begin a contact.
    physics().IgnoreCollision(ball, hull);
    // Asked with the colliders in the opposite order, because ignoring belongs to the pair and not
    // to one side.
    EXPECT_TRUE(physics().IsCollisionIgnored(hull, ball));
    // The beam switches the owner's collider off and on again: the choice stays.
    hull.SetEnabled(false);
    hull.SetEnabled(true);
    body.SetVelocity({0.0f, 0.0f, 20.0f});
    // Twenty frames of 0.02 s at 20 m/s carry the shot 8 m, from z = -0.5 to about 7.5. Passing 7
    // shows that the hull did not slow it down.
    Frames(20);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_GT(shot.transform().position().z, 7.0f);
}

TEST_F(PhysicsTest, IgnoringATouchingPairEndsItAndAllowingItAgainBeginsIt) {
    GameObject& a = Place("a", {0.0f, 0.0f, 0.0f});
    auto& first = AddBox(a, {1.0f, 1.0f, 1.0f});
    Listen(a);
    // Two unit boxes 0.9 apart overlap by 0.1, so the pair touches from the first frame. Neither
    // has a body, and only the first one listens, which is why each change adds a single journal
    // entry.
    GameObject& b = Place("b", {0.9f, 0.0f, 0.0f});
    auto& second = AddBox(b, {1.0f, 1.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(Take(), Journal{"a.CollisionEnter(b)"});
    // Nothing moves in this test: the end and the later new begin come from the filter alone, each
    // within one frame of the change.
    physics().IgnoreCollision(first, second);
    Frames(1);
    EXPECT_EQ(Take(), Journal{"a.CollisionExit(b)"});
    physics().IgnoreCollision(first, second, false);
    Frames(1);
    EXPECT_EQ(Take(), Journal{"a.CollisionEnter(b)"});
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherNeverTouchButRaysStillSeeBoth) {
    GameObject& ground = Ground();
    ground.SetLayer(engine::kGroundLayer);
    GameObject& ghost = Place("ghost", {0.0f, 1.0f, 0.0f});
    ghost.SetLayer(engine::kDebrisLayer);
    AddSphere(ghost, 0.5f);
    AddBody(ghost);
    Listen(ghost);
    // The rule is set with the layers in one order and read back in the other, since it applies to
    // both directions.
    physics().IgnoreLayerCollision(engine::kGroundLayer, engine::kDebrisLayer);
    EXPECT_TRUE(physics().IsLayerCollisionIgnored(engine::kDebrisLayer, engine::kGroundLayer));
    Frames(50);
    EXPECT_EQ(Take(), Journal{});
    // Fifty frames are one second of free fall, about 4.9 m from y = 1. A ghost held up by the
    // ground would rest near y = 0.5.
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    // The ray goes down at z = 5, clear of the ghost's path at z = 0, and shows that a layer pair
    // ignored for contacts stays visible to queries.
    EXPECT_EQ(physics().Raycast({0.0f, 5.0f, 5.0f}, {0.0f, -1.0f, 0.0f})->gameObject, &ground);
}

TEST_F(PhysicsTest, ALayerChangedByABehaviourTakesEffectAtTheNextStep) {
    // The rule is in place from the start but does not apply yet: the second box keeps its initial
    // layer, so the overlapping pair begins a contact first.
    physics().IgnoreLayerCollision(engine::kActorsLayer, engine::kDebrisLayer);
    GameObject& a = Place("a", {0.0f, 0.0f, 0.0f});
    a.SetLayer(engine::kActorsLayer);
    AddBox(a, {1.0f, 1.0f, 1.0f});
    Listen(a);
    GameObject& b = Place("b", {0.9f, 0.0f, 0.0f});
    AddBox(b, {1.0f, 1.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(Take(), Journal{"a.CollisionEnter(b)"});
    b.SetLayer(engine::kDebrisLayer);
    // The boxes stay where they are, so the end can only come from the layer change, and the
    // second frame must not report it again.
    Frames(2);
    EXPECT_EQ(Take(), Journal{"a.CollisionExit(b)"});
}

// Lookup is by exact name: "ground" in lower case gives -1, and a layer without a name gives an
// empty string. Names that match no layer add nothing to a mask, so "Default" and "Water" leave
// bits 0 and 4 set, 0b10001. Layer 31 is the last one a mask can hold; 32 yields an empty mask.
TEST(LayerMask, NamesAndMasksRoundTrip) {
    EXPECT_EQ(engine::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(engine::NameToLayer("Water"), 4);
    EXPECT_EQ(engine::NameToLayer("Ground"), engine::kGroundLayer);
    EXPECT_EQ(engine::NameToLayer("ground"), -1);
    EXPECT_EQ(engine::LayerToName(5), "UI");
    EXPECT_EQ(engine::LayerToName(3), "");
    EXPECT_EQ(LayerMask::FromNames({"Default", "Water", "nonsense"}).bits(), 0b10001u);
    EXPECT_FALSE(engine::kDefaultRaycastLayers.Contains(2));
    EXPECT_TRUE(engine::kDefaultRaycastLayers.Contains(31));
    EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
}

// ---- data fields
// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ScenesSetTheComponentsFieldsByTheirNames) {
    struct Case {
        const char* className;
        const char* field;
        engine::Json value;
        bool accepted;
    };
    // The refused rows are an unknown constraint name and a number given for a boolean, which must
    // not be converted. Constraints can be a list of names or a single name, and whole numbers are
    // accepted for float fields.
    const std::vector<Case> cases = {
        {"Rigidbody", "constraints", {"FreezePositionY", "FreezeRotation"}, true},
        {"Rigidbody", "constraints", "FreezeAll", true},
        {"Rigidbody", "constraints", {"FreezeEverything"}, false},
        {"Rigidbody", "mass", 20000, true},
        {"Rigidbody", "isKinematic", true, true},
        {"SphereCollider", "radius", 1.5, true},
        {"CapsuleCollider", "direction", 2, true},
        {"BoxCollider", "size", {1, 2, 3}, true},
        {"BoxCollider", "isTrigger", true, true},
        {"BoxCollider", "isTrigger", 1, false},
        {"MeshCollider", "center", {0, 1, 0}, true},
    };
    for (const Case& c : cases) {
        // Scenes set fields before the object wakes.
        GameObject& holder = runtime.CreateObject("holder");
        holder.SetActive(false);
        const engine::ClassInfo* info = runtime.registry().FindClass(c.className);
        ASSERT_NE(info, nullptr) << c.className;
        const engine::FieldInfo* field = info->FindField(c.field);
        ASSERT_NE(field, nullptr) << c.className << "." << c.field;
        // The component is made by the class's own factory and attached with its hooks, so no
        // concrete type is named here and one loop serves every class in the table.
        engine::Component& component = holder.AddComponent(info->create(), info->hooks);
        engine::DecodeContext context(runtime);
        EXPECT_EQ(field->decode(&component, c.value, context), c.accepted) << c.className << "." << c.field;
        // A refused value leaves nothing to write back, so the round trip below is only for
        // accepted rows.
        if (!c.accepted) continue;
        // What the field writes back reads in to the same value.
        const engine::Json written = field->encode(&component, runtime);
        engine::Component& copy = holder.AddComponent(info->create(), info->hooks);
        ASSERT_TRUE(field->decode(&copy, written, context)) << written.dump();
        // Compares two encoded forms instead of the written form with the row's own JSON, because
        // a field may write a value in another shape than the one it was given.
        EXPECT_EQ(field->encode(&copy, runtime), written) << c.className << "." << c.field;
    }
    GameObject& sample = runtime.CreateObject("sample");
    sample.SetActive(false);
    engine::DecodeContext context(runtime);
    const engine::ClassInfo* rigidbody = runtime.registry().FindClass("Rigidbody");
    // The cast holds because the factory was looked up under the name "Rigidbody"; a different
    // name above would make it invalid.
    auto& body = static_cast<engine::Rigidbody&>(sample.AddComponent(rigidbody->create(), rigidbody->hooks));
    ASSERT_TRUE(
        rigidbody->FindField("constraints")->decode(&body, {"FreezePositionY", "FreezeRotation"}, context));
    ASSERT_TRUE(rigidbody->FindField("mass")->decode(&body, 20000, context));
    EXPECT_EQ(body.constraints(),
              engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body.mass(), 20000.0f);
    // The values hold once the object wakes and the body enters the world.
    sample.SetActive(true);
    body.SetVelocity({1.0f, 1.0f, 0.0f});
    // The y part is dropped by the frozen axis without any frame having run, so the constraint
    // read while the object was inactive already acts on the velocity being set.
    EXPECT_EQ(body.velocity(), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
