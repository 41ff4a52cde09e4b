// Fast shots that meet a face at a slant: whatever the speed, the angle and the shape they strike, they hear
// the contact and never come out behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using physics_test::PhysicsTest;
using Journal = std::vector<std::string>;

constexpr float kStep = 0.02f;

// ---- targets
// -----------------------------------------------------------------------------------------------

/// A shape at the origin whose face toward -Z is struck; `depth` is the signed distance of a point from its
/// surface (negative inside).
struct Target {
    const char* name;
    std::function<void(GameObject&)> build;
    /// Where the face toward -Z crosses the Z axis; the outward normal there is -Z.
    float faceZ;
    std::function<float(const glm::vec3&)> depth;
    /// A flat face: a shot that struck it and coasts on keeps to its side of the face's plane.
    bool flat = false;
};

float BoxDepth(const glm::vec3& p, const glm::vec3& half) {
    const glm::vec3 q = glm::abs(p) - half;
    return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f);
}

Target BoxTarget(const char* name, const glm::vec3& size) {
    return {name, [size](GameObject& target) { target.AddComponent<engine::BoxCollider>().SetSize(size); },
            -0.5f * size.z, [size](const glm::vec3& p) { return BoxDepth(p, 0.5f * size); }, true};
}

Target SphereTarget(float radius) {
    return {"Sphere",
            [radius](GameObject& target) { target.AddComponent<engine::SphereCollider>().SetRadius(radius); },
            -radius, [radius](const glm::vec3& p) { return glm::length(p) - radius; }};
}

// Upright, as a soldier stands.
Target CapsuleTarget(float radius, float height) {
    return {"Capsule",
            [radius, height](GameObject& target) {
                auto& capsule = target.AddComponent<engine::CapsuleCollider>();
                capsule.SetRadius(radius);
                capsule.SetHeight(height);
            },
            -radius,
            [radius, height](const glm::vec3& p) {
                const float core = 0.5f * height - radius;
                return glm::length(p - glm::vec3(0.0f, std::clamp(p.y, -core, core), 0.0f)) - radius;
            }};
}

// ---- shots
// -------------------------------------------------------------------------------------------------

/// A small sphere with a body, as the game's projectiles are.
struct Shot {
    const char* name;
    float radius;
    float mass;
    /// Its flight is set again before every step (a motor), rather than only at launch.
    bool driven;
};

// Holds a velocity, as a motor that sets the speed before every step does.
class Motor : public engine::Behaviour {
  public:
    void FixedUpdate() override {
        if (auto* body = gameObject().FindComponent<Rigidbody>()) body->SetVelocity(velocity);
    }
    glm::vec3 velocity{0.0f};
};

struct GlancingCase {
    Shot shot;
    float speed;         // metres per second
    float angleDegrees;  // between the flight and the face's inward normal
    Target target;
};

void PrintTo(const GlancingCase& c, std::ostream* out) {
    *out << c.shot.name << " at " << c.speed << " m/s into " << c.target.name << " at " << c.angleDegrees
         << " degrees";
}

std::string CaseName(const ::testing::TestParamInfo<GlancingCase>& info) {
    const GlancingCase& c = info.param;
    return std::string(c.shot.name) + "At" + std::to_string(static_cast<int>(c.speed)) + "Into" +
           c.target.name + "At" + std::to_string(static_cast<int>(c.angleDegrees)) + "Degrees";
}

/// The deepest point of the straight move from `from` to `to` in the target (negative inside), sampled finely
/// enough that no wall of these targets slips between two samples.
float DeepestAlong(const Target& target, const glm::vec3& from, const glm::vec3& to) {
    const float length = glm::length(to - from);
    const int samples = std::max(1, static_cast<int>(std::ceil(length / 0.005f)));
    float deepest = target.depth(from);
    for (int i = 1; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        deepest = std::min(deepest, target.depth(glm::mix(from, to, t)));
    }
    return deepest;
}

class PhysicsGlancingShotTest : public PhysicsTest, public ::testing::WithParamInterface<GlancingCase> {};

TEST_P(PhysicsGlancingShotTest, TheShotHearsTheHitAndNeverPassesThroughTheFace) {
    const GlancingCase& c = GetParam();
    const float angle = glm::radians(c.angleDegrees);
    // Flying toward +Z, tilted toward +X.
    const glm::vec3 flight(std::sin(angle), 0.0f, std::cos(angle));
    const glm::vec3 contactCentre(0.0f, 0.0f, c.target.faceZ - c.shot.radius);
    const float travel = c.speed * kStep;
    // Where in its last step before the face the shot starts matters to a sweep: try early, midway and late.
    for (const float phase : {0.1f, 0.5f, 0.9f}) {
        GameObject& target = Place("target", {0.0f, 0.0f, 0.0f});
        c.target.build(target);
        const float approach = travel * (2.0f + phase);
        GameObject& shot = Place("shot", contactCentre - flight * approach);
        auto& sphere = shot.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(c.shot.radius);
        Rigidbody& body = AddBody(shot, c.shot.mass, false);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        physics_test::Listener& listener = Listen(shot);
        body.SetVelocity(flight * c.speed);
        if (c.shot.driven) shot.AddComponent<Motor>().velocity = flight * c.speed;

        // The straight flight meets the face in the third step; then it keeps on for a while against it.
        const int meetFrame = 3;
        int heardAt = -1;
        glm::vec3 hitPoint(0.0f);
        glm::vec3 hitNormal(0.0f);
        glm::vec3 previous = shot.transform().position();
        for (int frame = 1; frame <= 12; ++frame) {
            runtime.Frame(kStep);
            const glm::vec3 now = shot.transform().position();
            const float deepest = DeepestAlong(c.target, previous, now);
            ASSERT_GT(deepest, 0.0f) << "phase " << phase << ": the shot's centre went " << -deepest
                                     << " m into the target in frame " << frame << ", from (" << previous.x
                                     << ", " << previous.y << ", " << previous.z << ") to (" << now.x << ", "
                                     << now.y << ", " << now.z << ")";
            if (c.target.flat && !c.shot.driven) {
                ASSERT_LT(now.z, c.target.faceZ)
                    << "phase " << phase << ": the shot came out behind the face in frame " << frame
                    << " at (" << now.x << ", " << now.y << ", " << now.z << ")";
            }
            previous = now;
            if (heardAt < 0 && !journal.empty()) {
                heardAt = frame;
                hitPoint = listener.lastEnter;
                hitNormal = listener.lastNormal;
            }
        }
        const Journal seen = Take();
        ASSERT_FALSE(seen.empty()) << "phase " << phase << ": no contact heard";
        EXPECT_EQ(seen.front(), "shot.CollisionEnter(target)") << "phase " << phase;
        // Heard in the step it happened, where it happened: an explosion goes off on the face, not beyond it.
        EXPECT_EQ(heardAt, meetFrame) << "phase " << phase;
        EXPECT_LT(glm::length(hitPoint - glm::vec3(0.0f, 0.0f, c.target.faceZ)), 0.02f)
            << "phase " << phase << ": hit at (" << hitPoint.x << ", " << hitPoint.y << ", " << hitPoint.z
            << ")";
        EXPECT_GT(glm::dot(hitNormal, glm::vec3(0.0f, 0.0f, -1.0f)), 0.99f)
            << "phase " << phase << ": normal (" << hitNormal.x << ", " << hitNormal.y << ", " << hitNormal.z
            << ")";
        shot.SetActive(false);
        target.SetActive(false);
    }
}

std::vector<GlancingCase> AllCases() {
    const std::vector<Shot> shots = {{"Bullet", 0.05f, 0.02f, false}, {"Rocket", 0.25f, 1.5f, true}};
    const std::vector<Target> targets = {BoxTarget("ThinWall", {4.0f, 4.0f, 0.1f}),
                                         BoxTarget("LargeBox", {10.0f, 10.0f, 10.0f}), SphereTarget(0.5f),
                                         CapsuleTarget(0.3f, 1.8f)};
    std::vector<GlancingCase> cases;
    for (const Shot& shot : shots) {
        for (const float speed : {40.0f, 160.0f, 400.0f}) {
            for (const float angle : {0.0f, 45.0f, 60.0f, 75.0f}) {
                for (const Target& target : targets)
                    cases.push_back({shot, speed, angle, target});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shots, PhysicsGlancingShotTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
