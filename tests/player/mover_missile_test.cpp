// Guided flight: a seeker follows the drone's aim marker, a missile activates in its last half second and is
// gone after its LifeTime; a homing bullet passes through the units it is meant for.
#include "player/mover_missile.h"
#include "core/vocabulary.h"
#include "player/damage.h"
#include "player/mover_bullet.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

// Flies a guided missile and a homing bullet through real frames and checks heading, speed and the
// moment they go. The burst template is written to the scratch folder so that an object named
// Burst shows when the missile's Damage has gone off. Both tests keep an engine::Ref to the
// projectile, because a plain reference cannot tell that its object was destroyed.
class GuidedFlightTest : public PlayerFixture {
  protected:
    GuidedFlightTest() { WriteTemplate("burst", R"({"name": "Burst", "tag": "Particle"})"); }
};

// The checks at 1.0, 1.6 and 2.1 seconds stand on either side of two events: with a LifeTime of 2
// the Damage should go off at 1.5 and the missile should be gone by 2.0.
TEST_F(GuidedFlightTest, ASeekerSteersTowardTheAimMarkerAndBurstsAtTheEndOfItsLife) {
    engine::GameObject& drone = Create("Fighter");
    drone.AddComponent<PlayerController>();
    Frames(1);
    engine::GameObject* marker = PlayerController::instance->TargetMessile.get();
    ASSERT_NE(marker, nullptr);
    marker->transform().SetPosition({40.0f, 0.0f, 0.0f});

    engine::GameObject& missile = Create("Missile");
    auto& body = missile.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    auto& damage = missile.AddComponent<Damage>();
    damage.Effect = Template("burst");
    auto& mover = missile.AddComponent<MoverMissile>();
    mover.Seeker = true;
    mover.Speed = 1000.0f;
    mover.SpeedMax = 1500.0f;
    mover.SpeedMult = 500.0f;
    mover.Noise = glm::vec3(0.0f);
    mover.LifeTime = 2.0f;
    engine::Ref<engine::GameObject> alive = &missile;

    Seconds(1.0f);
    const glm::vec3 heading = missile.transform().forward();
    // A dot product above 0.9 puts the nose within about 26 degrees of +X, the side where the
    // marker was placed.
    EXPECT_GT(glm::dot(heading, glm::vec3(1.0f, 0.0f, 0.0f)), 0.9f) << "the nose has turned to the marker";
    EXPECT_GT(mover.Speed, 1000.0f);
    EXPECT_LE(mover.Speed, 1500.0f + 1e-3f);
    EXPECT_GT(body.velocity().x, 0.0f);
    EXPECT_EQ(runtime->FindObject("Burst"), nullptr);
    Seconds(0.6f);
    EXPECT_NE(runtime->FindObject("Burst"), nullptr) << "the last half second activates the Damage";
    Seconds(0.5f);
    EXPECT_FALSE(alive) << "gone after LifeTime";
}

TEST_F(GuidedFlightTest, AHomingBulletFliesThroughItsTargetsKindsAndStopsOnAnythingElse) {
    struct Case {
        const char* tag;
        bool survives;
    };
    for (const Case c :
         {Case{"Human", true}, Case{"Friend", true}, Case{"Tank", true}, Case{"Terrain", false}}) {
        SCOPED_TRACE(c.tag);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        engine::GameObject& wall = MakeBox("Wall", c.tag, {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 1.0f});
        engine::GameObject& goal = Create("Goal", {0.0f, 0.0f, 20.0f});
        engine::GameObject& shot = Create("HomingBullet");
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        shot.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        auto& mover = shot.AddComponent<MoverBullet>();
        mover.Target1 = &goal;
        mover.SpeedMax = 10.0f;
        mover.Lifetime = 5;
        engine::Ref<engine::GameObject> alive = &shot;
        (void)wall;
        // The wall's near face is at z = 4.5, at most 0.45 seconds away at 10 units a second, so
        // one second is enough to hit it or pass it while the goal at 20 is still ahead.
        Seconds(1.0f);
        EXPECT_EQ(static_cast<bool>(alive), c.survives);
        // After destruction shot is a dangling reference, so its position may be read only while
        // the Ref holds.
        if (alive) {
            EXPECT_NEAR(shot.transform().position().z, 10.0f, 0.3f)
                << "10 units a second, straight at the goal";
        }
    }
}

}  // namespace
}  // namespace player_test
