// Attack helicopters, jets and their missiles through real frames: when they fire, what a burst costs, how
// a group of helicopters comes in, what hurts them, and where the missiles go.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "actors/actor_fixture.h"
#include "actors/aircraft_ai.h"
#include "actors/helicoptor_ai.h"
#include "actors/messile_from_plane.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"

namespace {

// The tag in this template has to match tags::kBulletEnemy, because the tests count shots by tag
// and not by name.
constexpr const char* kShot =
    R"({"name": "HeliShot", "tag": "BulletEnemy", "components": [{"class": "MoverBullet", "fields": {"Lifetime": 9}}]})";
// With a speed of 0 the missiles stay where they spawn instead of reaching the target, so the
// first pair is still there to be counted when the second appears.
constexpr const char* kMissile =
    R"({"name": "JetMissile", "tag": "messile", "components": [{"class": "messile_from_plane", "fields": {"speed": 0}}]})";

// Aircraft<T>() serves helicopters and jets alike, since both have the same muzzle and route
// fields. The tests set the remaining fields on the returned reference before they run a frame.
class AircraftTest : public ActorFixture {
  protected:
    /// An aircraft at the origin facing +z, its two muzzles a little ahead.
    template <class T>
    T& Aircraft(const std::string& tag = std::string(tags::kHeli)) {
        engine::GameObject& body = Solid("Aircraft", glm::vec3(0.0f), tag);
        T& aircraft = body.AddComponent<T>();
        for (const char* name : {"MuzzleL", "MuzzleR"}) {
            engine::GameObject& muzzle = runtime->CreateObject(name, &body.transform());
            // name[6] is the last letter of the seven-letter name, so L goes to x -1 and R to x
            // +1. At z 1.5 both sit half a unit clear of the body's box, whose front face is at z
            // 1.
            muzzle.transform().SetLocalPosition({name[6] == 'L' ? -1.0f : 1.0f, 0.0f, 1.5f});
        }
        // The children are fetched by index, so this depends on the creation order above: 0 is the
        // left muzzle, 1 the right. A child added to the body before them would shift both.
        aircraft.Instantiate_obj1 = &body.transform().GetChild(0).gameObject();
        aircraft.Instantiate_obj2 = &body.transform().GetChild(1).gameObject();
        aircraft.target_ary = &Route({{0, 0, 500}, {0, 0, 1000}});
        return aircraft;
    }
};

TEST_F(AircraftTest, AHelicopterFiresOnlyAtATargetAheadWithinHorizontalRange) {
    struct Case {
        const char* what;
        glm::vec3 target;
        bool fires;
    };
    const float side = 50.0f * std::tan(glm::radians(70.05f));
    // Range is measured over the ground. The first target is 80 away by that measure but about 215
    // in a straight line, and it is still fired at, while 120 on the level is refused. The last
    // target is 69.3 to the side and 40 ahead, again 80 over the ground.
    const Case cases[] = {
        {"80 ahead and 200 below", {0, -200, 80}, true},
        {"120 ahead", {0, 0, 120}, false},
        {"just past 70 degrees off the nose", {side, 0, 50}, false},
        {"60 degrees off the nose", {40 * std::tan(glm::radians(60.0f)), 0, 40}, true},
    };
    const engine::Template* shot = Template("heli_shot", kShot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameManager::StartMission = true;
        HelicoptorAI& heli = Aircraft<HelicoptorAI>();
        heli.HeliBullet = shot;
        // Twenty rounds at one per 0.1 s outlast the half second below, so the magazine cannot run
        // empty and end the hover before WaitForFiring is checked.
        heli.Ammo = 20;
        heli.FireRate = 0.1f;
        heli.Reload_Time = 2;
        heli.speed = 1.0f;
        engine::GameObject& target = Solid("Prey", c.target, std::string(tags::kFriend));
        heli.Target_Object = &target;
        Seconds(0.5f);
        EXPECT_EQ(Count(std::string(tags::kBulletEnemy)) > 0, c.fires);
        EXPECT_EQ(heli.WaitForFiring, c.fires) << "it hovers while it fires";
        runtime->Destroy(heli.gameObject());
        runtime->Destroy(target);
        for (engine::GameObject* bullet : runtime->world().FindAllWithTag(tags::kBulletEnemy))
            runtime->Destroy(*bullet);
        // Destroy() is a request that a frame carries out. Without this frame the old helicopter,
        // prey and bullets would still be around when the next row builds its own.
        Frames(1);
    }
}

TEST_F(AircraftTest, ABlockedLineOfSightSpendsTheShotAndAOneRoundMagazineNeverHovers) {
    GameManager::StartMission = true;
    HelicoptorAI& heli = Aircraft<HelicoptorAI>();
    heli.HeliBullet = Template("heli_shot", kShot);
    heli.Ammo = 3;
    heli.FireRate = 0.1f;
    // The reload is far longer than the run, so the rounds counted below are the three loaded here
    // and no refill can hide what was spent.
    heli.Reload_Time = 30;
    engine::GameObject& target = Solid("Prey", {0, 0, 40}, std::string(tags::kFriend));
    // The 2-unit box scaled by 20, 20 and 1 becomes a slab 40 wide, 40 high and 2 thick, from z 19
    // to 21. It stands between the muzzles at z 1.5 and the prey's near face at z 39.
    Solid("Wall", {0, 0, 20}).transform().SetLocalScale({20, 20, 1});
    heli.Target_Object = &target;
    Seconds(1.0f);
    EXPECT_EQ(Count(std::string(tags::kBulletEnemy)), 0) << "the wall takes the line of sight";
    EXPECT_EQ(heli.Ammo, 3 - 3) << "every blocked shot still costs a round";
    EXPECT_FALSE(heli.WaitForFiring) << "an empty magazine flies on until the reload";

    HelicoptorAI& single = Aircraft<HelicoptorAI>();
    // With a single round, the shot that would start the hover is also the one that empties the
    // magazine, and the empty magazine wins.
    single.Ammo = 1;
    single.Reload_Time = 30;
    single.Target_Object = &target;
    Frames(3);
    EXPECT_EQ(single.Ammo, 0);
    EXPECT_FALSE(single.WaitForFiring) << "the one shot empties the magazine in the same call";
}

TEST_F(AircraftTest, WhatHurtsAHelicopterAndHowItsGroupComesIn) {
    engine::GameObject& groupObject = Object("Group");
    auto& group = groupObject.AddComponent<ActiveSelectedHeliCopters>();
    std::vector<HelicoptorAI*> helis;
    for (int i = 0; i < 3; ++i) {
        helis.push_back(&Aircraft<HelicoptorAI>());
        // The helicopters stand 30 apart so that a shot dropped on one cannot touch its neighbour.
        // Just the first is left active, because the group is expected to switch on the others one
        // death at a time.
        helis.back()->gameObject().transform().SetPosition({30.0f * static_cast<float>(i), 0, 0});
        helis.back()->maxHealth = 1.0f;
        helis.back()->Health_bullet = 0.5f;
        group.Heli.emplace_back(&helis.back()->gameObject());
        helis.back()->gameObject().SetActive(i == 0);
    }
    Frames(1);
    // A rocket on a shielded helicopter does nothing.
    engine::GameObject& shield = Object("Shield");
    helis[0]->MyShield = &shield;
    Hit(helis[0]->gameObject(), std::string(tags::kRocket));
    EXPECT_FLOAT_EQ(helis[0]->health(), 1.0f);
    runtime->Destroy(shield);
    Frames(1);
    // Bullets wear it down; the first bullet that finds it at 0 kills it and brings in the next.
    for (int i = 0; i < 3; ++i)
        Hit(helis[0]->gameObject(), std::string(tags::kBullet));
    // With Health_bullet at 0.5 against a health of 1, two bullets use the health up and the third
    // is the kill. The earlier rocket took nothing off, or the count would be reached sooner.
    EXPECT_EQ(GameManager::Bullet_kills, 1);
    EXPECT_EQ(group.counter, 1);
    EXPECT_TRUE(helis[1]->gameObject().activeSelf());
    Hit(helis[1]->gameObject(), std::string(tags::kMessile));
    EXPECT_EQ(GameManager::Rocket_Kills, 1) << "a missile counts as a rocket kill";
    EXPECT_TRUE(helis[2]->gameObject().activeSelf());
    // BombHit() kills this full-health helicopter without a projectile, which makes the third of
    // the three kills: one by bullet, one by missile, one by this call.
    helis[2]->BombHit(0);
    Frames(1);
    // The counter now equals the size of the list, so there is no further entry to activate.
    EXPECT_EQ(group.counter, 3) << "the last one brings in nobody";
    EXPECT_EQ(GameManager::Total_Kills, 3);
    EXPECT_EQ(GameManager::Human_killed, 0) << "only an \"AirCraft\" pays";
}

// With "Money" at the int maximum an aircraft's kill wrapped it negative, and the profile saved the debt.
TEST_F(AircraftTest, AnAircraftKillLeavesFullWalletsAndCountersFull) {
    constexpr int kMax = std::numeric_limits<int>::max();
    ProfileStore profile(runtime->store());
    // Starting a little below the maximum catches two mistakes: a sum that wraps turns negative,
    // and a payment that is dropped leaves the value at kMax - 3.
    profile.SetInt(profile_keys::kMoney, kMax - 3);
    profile.SetInt(profile_keys::kTotalScore, kMax - 50);
    GameManager::Total_Kills = kMax;
    GameManager::Human_killed = kMax;
    GameManager::LevelCash = kMax - 1;
    // The default helicopter tag would not do here, since the payout to the wallet depends on the
    // "AirCraft" tag.
    HelicoptorAI& heli = Aircraft<HelicoptorAI>(std::string(tags::kAirCraft));
    Frames(1);
    heli.BombHit(0);
    Frames(1);
    EXPECT_EQ(profile.GetInt(profile_keys::kMoney), kMax);
    EXPECT_EQ(profile.GetInt(profile_keys::kTotalScore), kMax);
    EXPECT_EQ(GameManager::Total_Kills, kMax);
    EXPECT_EQ(GameManager::Human_killed, kMax);
    EXPECT_EQ(GameManager::LevelCash, kMax);
}

TEST_F(AircraftTest, AJetFiresOnePairPerReloadAndNotAtExactlyAHundred) {
    GameManager::StartMission = true;
    const engine::Template* missile = Template("jet_missile", kMissile);
    struct Case {
        float distance;
        int missiles;
    };
    for (const Case c : {Case{100.0f, 0}, Case{99.0f, 2}}) {
        SCOPED_TRACE(c.distance);
        aircraft_AI& jet = Aircraft<aircraft_AI>(std::string(tags::kJet));
        jet.Messile_Bullet = missile;
        jet.Reload_Time = 1;
        // The prey is 30 higher than the jet, so at 99 ahead it is about 103.4 away in a straight
        // line. That it still draws fire shows that height is left out of the limit of 100.
        engine::GameObject& target = Solid("Prey", {0, 30, c.distance}, std::string(tags::kFriend));
        jet.Target_Object = &target;
        // Half a second is shorter than the 1 s reload, so exactly one pair can be out. The
        // further 0.7 s below brings the total to 1.2 s, past one reload but short of a second.
        Seconds(0.5f);
        EXPECT_EQ(Count(std::string(tags::kEnemyMessile)), c.missiles);
        if (c.missiles > 0) {
            EXPECT_FALSE(jet.Instantiate_obj1->activeSelf()) << "the hard points hide while reloading";
            Seconds(0.7f);
            EXPECT_EQ(Count(std::string(tags::kEnemyMessile)), 4) << "the next pair after the reload";
        }
        for (engine::GameObject* m : runtime->world().FindAllWithTag(tags::kEnemyMessile))
            runtime->Destroy(*m);
        runtime->Destroy(jet.gameObject());
        runtime->Destroy(target);
        Frames(1);
    }
}

TEST_F(AircraftTest, AMissileAimsAtAScatteredPointAndHurtsOnlyThroughTheTargetsArmour) {
    engine::GameObject& tank = Solid("FriendTank", {0, 0, 0}, std::string(tags::kFriend));
    auto& unit = tank.AddComponent<FreindTankAI>();
    struct Case {
        int radius;
        std::set<float> offsets;
    };
    for (const Case& c : {Case{1, {0.0f}}, Case{3, {0.0f, 10.0f, -20.0f}}}) {
        std::set<float> seen;
        // One missile gives one aim point, so the set is filled by repetition. If three offsets
        // are equally likely, 40 draws miss one of them about three times in ten million.
        for (int i = 0; i < 40; ++i) {
            engine::GameObject& object = Object("Missile", {0, 100, -100});
            auto& missile = object.AddComponent<messile_from_plane>();
            missile.TargetRadius = c.radius;
            missile.target_of_M_plane = &tank;
            Frames(1);
            // The tank stands at x 0, so the x of the aim point is the scatter offset itself.
            seen.insert(missile.aimPoint().x);
            runtime->Destroy(object);
        }
        EXPECT_EQ(seen, c.offsets) << "radius " << c.radius;
    }
    Frames(1);
    // Another missile or an aircraft in the way: it flies on. The ground: it explodes harmlessly. The roof
    // plate tagged "mydrone": the unit it was aimed at is hurt.
    struct Hit {
        // Within this test the local type hides the fixture's Hit() method.
        std::string_view tag;
        bool explodes;
        bool hurts;
    };
    const Hit hits[] = {{tags::kEnemyMessile, false, false},
                        {tags::kAirCraft, false, false},
                        {tags::kTerrain, true, false},
                        {tags::kMydrone, true, true}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(std::string(h.tag));
        const float before = unit.totalHealth();
        // The obstacle's top is at y 51 and the missile starts at 53, falling about half a unit a
        // frame. Twelve frames reach the obstacle but end far above the tank, so damage to the
        // tank must have come through the obstacle.
        engine::GameObject& obstacle = Solid("Obstacle", {0, 50, 0}, std::string(h.tag));
        engine::GameObject& object = Object("Missile", {0, 53, 0});
        object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        auto& missile = object.AddComponent<messile_from_plane>();
        missile.speed = 30.0f;
        missile.target_of_M_plane = &tank;
        // The reference turns null once the missile is destroyed, which is how an explosion is
        // recognised. It also guards the clean-up below, where a missile that exploded must not be
        // destroyed again.
        engine::Ref<messile_from_plane> ref(&missile);
        Frames(12);
        EXPECT_EQ(!ref, h.explodes);
        EXPECT_EQ(unit.totalHealth() < before, h.hurts);
        if (ref) runtime->Destroy(object);
        runtime->Destroy(obstacle);
        Frames(1);
    }
}

}  // namespace
