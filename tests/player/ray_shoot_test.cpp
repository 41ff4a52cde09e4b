// The instant shot: where it ends, whom it tells, what it leaves there and how its trail shrinks.
#include "player/ray_shoot.h"
#include "engine/render/line_renderer.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

// Fires one instant shot at a slab and one at the sky, and checks what a single frame leaves
// behind: the end point, the message to what was hit, the explosion and the trail. The blast
// template carries a 45 degree turn, which neither facing has, so its rotation can be told from
// the shot's own. It also carries a Damage, which must receive the shot's target tags.
class RayShootTest : public PlayerFixture {
  protected:
    RayShootTest() {
        WriteTemplate("blast", R"({"name": "Blast", "tag": "Particle", "rotation": [0, 45, 0],
                                   "components": [{"class": "Damage"}]})");
    }
};

// Starting at y = 10, the downward shot meets the slab's top at 0.5 (1 unit thick, centred on 0),
// while the upward one meets nothing and ends at 10 + 100 = 110.
TEST_F(RayShootTest, EndsAtTheHitOrRangeUnitsAheadAndOnlyAHitIsTold) {
    struct Case {
        const char* name;
        glm::vec3 facing;  // Euler degrees: 90 down onto the slab, -90 up into the sky
        glm::vec3 aimPoint;
        int messages;
    };
    const Case cases[] = {
        {"hit", {90.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, 1},
        {"miss", {-90.0f, 0.0f, 0.0f}, {0.0f, 110.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        // The fixture registered the probe with the runtime just replaced; the new registry has to
        // learn ApplyDamage again for the message to arrive.
        runtime->registry()
            .Class<DamageProbe>("DamageProbe")
            .Method("ApplyDamage", &DamageProbe::ApplyDamage);
        engine::GameObject& slab = MakeBox("Slab", "Terrain", {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
        auto& probe = slab.AddComponent<DamageProbe>();
        engine::GameObject& owner = Create("Gunner");
        Frames(1);

        engine::GameObject& shotObject = Create("Shot", {0.0f, 10.0f, 0.0f});
        shotObject.transform().SetEulerAngles(c.facing);
        auto& trail = shotObject.AddComponent<engine::LineRenderer>();
        auto& shot = shotObject.AddComponent<RayShoot>();
        // The shot is resolved in the frame run below, so all its fields must be filled in before
        // that.
        shot.Range = 100;
        shot.Damage = 12;
        shot.Owner = &owner;
        shot.TargetTag = {"Tank", "Human"};
        shot.Explosion = Template("blast");
        shot.Trail = &trail;
        Frames(1);
        EXPECT_NEAR(glm::distance(shot.AimPoint, c.aimPoint), 0.0f, 1e-3f);
        EXPECT_EQ(probe.hits, c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(probe.lastDamage, 12);
            EXPECT_EQ(probe.lastOwner.get(), &owner);
        }
        engine::GameObject* blast = runtime->FindObject("Blast");
        ASSERT_NE(blast, nullptr) << "the explosion is left at the end point, hit or miss";
        EXPECT_NEAR(glm::distance(blast->transform().position(), c.aimPoint), 0.0f, 1e-3f);
        EXPECT_NEAR(blast->transform().eulerAngles().y, 45.0f, 1e-3f) << "with the explosion's own rotation";
        EXPECT_EQ(blast->FindComponent<DamageBase>()->TargetTag, shot.TargetTag);

        // The trail's far end stays; its start closes half the way every frame.
        const glm::vec3 farEnd =
            shotObject.transform().position() + shotObject.transform().forward() * 10000.0f;
        // The far end lies 10000 units ahead whatever the Range or the hit. Floats of that size
        // are about 0.001 apart, hence the wider tolerance.
        EXPECT_NEAR(glm::distance(trail.GetPosition(1), farEnd), 0.0f, 1e-2f);
        // Measured after the first frame, so the check is on the ratio between two frames and does
        // not depend on where the trail began.
        const float before = glm::distance(trail.GetPosition(0), farEnd);
        Frames(1);
        EXPECT_NEAR(glm::distance(trail.GetPosition(0), farEnd), before / 2.0f, before * 1e-3f);
        Seconds(1.1f);
        EXPECT_EQ(runtime->FindObject("Shot"), nullptr) << "the shot object goes after its LifeTime";
    }
}

}  // namespace
}  // namespace player_test
