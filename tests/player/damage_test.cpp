// Projectiles that hit by contact, through real physics contacts: what each tag does to what, the blast
// event, the rocket's half second, surface effects, the glass crack and the blast damage of the timer.
#include <string>
#include <vector>

#include "core/vocabulary.h"
#include "engine/physics/collision.h"
#include "player/damage.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

/// Notes the frame of the first contact its object makes.
class ContactProbe : public engine::Behaviour {
  public:
    void OnCollisionEnter(const engine::Collision&) override {
        if (frame < 0) frame = runtime().clock().frameCount();
    }
    long long frame = -1;
};

class DamageTest : public PlayerFixture {
  protected:
    DamageTest() {
        WriteTemplate("mark", R"({"name": "Mark", "tag": "Particle"})");
        WriteTemplate("ground_hole", R"({"name": "GroundHole", "tag": "Particle"})");
        WriteTemplate("explosion", R"({"name": "Explosion", "tag": "Particle"})");
        Damage::DamageHandler.Add(this, [this](engine::GameObject* projectile, std::string tag) {
            blasts.push_back(tag);
            EXPECT_NE(projectile, nullptr);
        });
    }
    ~DamageTest() override { Damage::DamageHandler.Remove(this); }

    /// A projectile 3 units above the origin, falling onto whatever is there at 20 units/s.
    Damage& Launch(const std::string& tag, bool explosive) {
        engine::GameObject& shot = Create("Projectile", {0.0f, 3.0f, 0.0f});
        shot.SetTag(tag);
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0.0f, -20.0f, 0.0f});
        shot.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& damage = shot.AddComponent<Damage>();
        damage.Explosive = explosive;
        damage.DamageBase::Damage = 35;
        damage.woodHole = Template("mark");
        damage.GroundHole = Template("ground_hole");
        damage.Explosion_effect = Template("explosion");
        return damage;
    }
    /// A slab whose top face is at y = 0.5, that answers "ApplyDamage" and notes its first contact.
    engine::GameObject& Slab(const std::string& tag) {
        engine::GameObject& slab = MakeBox("Slab", tag, {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
        probe = &slab.AddComponent<DamageProbe>();
        contact = &slab.AddComponent<ContactProbe>();
        return slab;
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (engine::GameObject* root : runtime->world().roots()) {
            if (root->name() == name && !root->isDestroyRequested()) ++count;
        }
        return count;
    }
    engine::GameObject* Find(const std::string& name) const { return runtime->FindObject(name); }

    std::vector<std::string> blasts;
    DamageProbe* probe = nullptr;
    ContactProbe* contact = nullptr;
};

TEST_F(DamageTest, EachProjectileTagMeetsEachSurfaceAsTheRulesSay) {
    struct Case {
        const char* own;
        bool explosive;
        const char* other;
        bool goneWithTheContact;  // destroyed at the end of the frame of its first contact
        int damageMessages;
        int blastEvents;
        std::vector<std::string> spawned;
    };
    const Case cases[] = {
        {"Bullet", false, "Terrain", true, 1, 0, {"Mark"}},
        {"Bullet", false, "Road", true, 1, 0, {"GroundHole"}},
        {"Bullet", false, "Metal", true, 1, 0, {}},
        {"Bullet", false, "Human", true, 1, 0, {"Blood"}},
        // Units judge the projectile by its tag themselves: no message from the bullet.
        {"Bullet", false, "Tank", true, 0, 0, {}},
        // Projectiles ignore each other entirely.
        {"Bullet", false, "Bullet", false, 0, 0, {}},
        {"Bullet", false, "RPG", false, 0, 0, {}},
        // A projectile never reacts to its own tag.
        {"Target_Messile", false, "Target_Messile", false, 0, 0, {}},
        // An explosive one spawns its explosion and blood on a soldier but sends no contact damage.
        {"Messile", true, "Human", true, 0, 1, {"Blood", "Explosion"}},
        {"Messile", true, "Terrain", true, 0, 1, {"Mark", "Explosion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " onto " << c.other);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
        RegisterGameClasses(runtime->registry());
        runtime->registry()
            .Class<DamageProbe>("DamageProbe")
            .Method("ApplyDamage", &DamageProbe::ApplyDamage);
        blasts.clear();
        Slab(c.other);
        engine::Ref<Damage> shot = &Launch(c.own, c.explosive);
        for (int frame = 0; frame < 60 && contact->frame < 0; ++frame)
            Frames(1);
        ASSERT_GE(contact->frame, 0) << "the projectile reached the slab";
        EXPECT_EQ(!shot, c.goneWithTheContact);
        EXPECT_EQ(probe->hits, c.damageMessages);
        if (c.damageMessages > 0) {
            EXPECT_EQ(probe->lastDamage, 35);
        }
        EXPECT_EQ(static_cast<int>(blasts.size()), c.blastEvents);
        for (const char* effect : {"Mark", "GroundHole", "Blood", "Explosion"}) {
            const bool expected = std::find(c.spawned.begin(), c.spawned.end(), effect) != c.spawned.end();
            EXPECT_EQ(Count(effect), expected ? 1 : 0) << effect;
        }
    }
}

TEST_F(DamageTest, MarksSitAboveTheContactAndHolesOnIt) {
    Slab("Terrain");
    Launch("Bullet", false);
    Seconds(0.5f);
    ASSERT_NE(Find("Mark"), nullptr);
    EXPECT_NEAR(Find("Mark")->transform().position().y, 2.5f, 0.3f);

    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{7, assets_});
    RegisterGameClasses(runtime->registry());
    Slab("Road");
    Launch("Bullet", false);
    Seconds(0.5f);
    ASSERT_NE(Find("GroundHole"), nullptr);
    EXPECT_NEAR(Find("GroundHole")->transform().position().y, 0.5f, 0.3f);
}

TEST_F(DamageTest, ARocketRaisesTheBlastAtContactAndLivesHalfASecondMore) {
    Slab("Terrain");
    engine::Ref<Damage> rocket = &Launch("Rocket", true);
    for (int frame = 0; frame < 60 && contact->frame < 0; ++frame)
        Frames(1);
    ASSERT_GE(contact->frame, 0);
    ASSERT_FALSE(blasts.empty());
    EXPECT_EQ(blasts.front(), "Rocket");
    EXPECT_TRUE(rocket) << "a rocket outlives its first contact";
    Seconds(0.4f);
    EXPECT_TRUE(rocket);
    Seconds(0.2f);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(probe->hits, 0) << "an explosive rocket sends no contact damage";
}

TEST_F(DamageTest, TheGlassCracksOncePerProjectile) {
    engine::GameObject& camera = Create("Main Camera");
    auto& glass = camera.AddComponent<DamageProbe>();
    engine::GameObject& drone =
        MakeBox("Fighter", std::string(tags::kPlayer), {0.0f, 50.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto* hull = drone.FindComponent<engine::BoxCollider>();
    Damage& first = Launch("RPG", false);
    Damage& second = Launch("RPG", false);
    Frames(1);
    // Two touches of one shell within its last frame, then one of another shell.
    first.OnCollisionEnter(engine::Collision{drone, *hull});
    first.OnCollisionEnter(engine::Collision{drone, *hull});
    second.OnCollisionEnter(engine::Collision{drone, *hull});
    EXPECT_EQ(glass.scratches, 2);
    EXPECT_EQ(first.hittedCount(), 1);
    Frames(1);
    EXPECT_EQ(runtime->FindObject("Projectile"), nullptr) << "both shells are gone at the end of the frame";
}

TEST_F(DamageTest, TheTimerActivatesTheBlastOnEveryColliderInReach) {
    engine::GameObject& nearBox = MakeBox("Near", "Tank", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& nearProbe = nearBox.AddComponent<DamageProbe>();
    engine::GameObject& farBox = MakeBox("Far", "Tank", {50.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& farProbe = farBox.AddComponent<DamageProbe>();
    engine::GameObject& crate = Create("Crate", {-5.0f, 0.0f, 0.0f});
    crate.AddComponent<engine::BoxCollider>();
    auto& crateBody = crate.AddComponent<engine::Rigidbody>();
    crateBody.SetUseGravity(false);

    engine::GameObject& bomb = Create("Bomb", {0.0f, 0.0f, 0.0f});
    auto& damage = bomb.AddComponent<Damage>();
    damage.Explosive = true;
    damage.ExplosionRadius = 10.0f;
    damage.TimeActive = 0.5f;
    damage.Effect = Template("explosion");
    Seconds(0.4f);
    EXPECT_EQ(nearProbe.hits, 0);
    Seconds(0.2f);
    EXPECT_GE(nearProbe.hits, 1);
    EXPECT_EQ(farProbe.hits, 0);
    EXPECT_GE(Count("Explosion"), 1);
    // Once due, the activation repeats every frame until someone removes the projectile.
    const int hits = nearProbe.hits;
    Frames(3);
    EXPECT_EQ(nearProbe.hits, hits + 3);
    EXPECT_LT(crateBody.velocity().x, -0.1f) << "the blast pushes bodies away from its centre";
}

}  // namespace
}  // namespace player_test
