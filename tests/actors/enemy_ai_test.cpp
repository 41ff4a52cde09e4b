// Ground units through real frames: bullets by contact, blasts by distance, shields, routes, the death
// payout, the global halt and the slowed intro.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/enemy_ai.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "game_statics.h"
#include "player/damage.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"

namespace {

// One second is 60 frames, so the 0.1 s between a unit's death and its removal is about 6 frames.
// Several frame counts below are chosen to fall on one side of that.
constexpr float kFrame = 1.0f / 60.0f;

// Tests build units with Unit(), then strike them with Hit(), which needs a real contact and runs
// frames, or with Blast(), which raises the damage event at once and runs none. Settings in the
// profile are written before the unit's first frame, because the unit takes them up when it
// starts.
class EnemyAITest : public ::testing::Test {
  protected:
    // The process id and the counter give each fixture a folder of its own, so tests running side
    // by side do not delete each other's templates. The statics are reset before the runtime is
    // built, so that it starts from known values.
    EnemyAITest()
        : assets_(std::filesystem::temp_directory_path() /
                  ("valkoreth-actors-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(assets_ / "templates");
        ResetStatics();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{3, assets_});
        RegisterGameClasses(runtime->registry());
    }
    ~EnemyAITest() override {
        // The runtime goes first, while its folder still exists. The statics outlive it, so they
        // are cleared last, after the objects that may refer to them are gone.
        runtime.reset();
        std::filesystem::remove_all(assets_);
        ResetStatics();
    }
    static void ResetStatics() { ResetGameStatics(); }

    // Makes a new wrapper on each call, but all of them work on the runtime's one store. A value
    // written through one call is therefore seen by the units and by later calls.
    ProfileStore profile() { return ProfileStore(runtime->store()); }

    /// A unit with a 2-unit box at `position`; not started until the next frame.
    EnemyAI& Unit(const std::string& tag, glm::vec3 position = glm::vec3(0.0f), bool animated = false) {
        engine::GameObject& object = runtime->CreateObject("Unit");
        object.SetTag(tag);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2.0f));
        if (animated) object.AddComponent<engine::Animator>();
        return object.AddComponent<EnemyAI>();
    }
    /// Drops one projectile of `tag` onto the unit and runs frames until the contact has happened.
    void Hit(EnemyAI& unit, const std::string& tag) {
        engine::GameObject& shot = runtime->CreateObject("Shot");
        shot.SetTag(tag);
        // The shot starts 2 above the unit's centre with a radius of 0.1, so the gap to the top of
        // the box is 0.9. At 30 units a second it falls half a unit a frame and touches in about
        // the second of the four frames.
        shot.transform().SetPosition(unit.transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0.0f, -30.0f, 0.0f});
        shot.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        Frames(4);
        // The shot is removed, and the frame after it completes the removal, so that one call
        // stands for one hit and no old shot lies in the way of the next.
        runtime->Destroy(shot);
        Frames(1);
    }
    /// Shots of `tag` until the unit is destroyed; the count of the killing shot, or -1 past `limit`.
    int ShotsToKill(EnemyAI& unit, const std::string& tag, int limit) {
        // Destroyed can still be read after the killing shot, because Hit() returns within a few
        // frames of the contact, sooner than the unit's delayed removal.
        engine::Ref<EnemyAI> ref(&unit);
        for (int shot = 1; shot <= limit; ++shot) {
            Hit(unit, tag);
            if (ref->Destroyed) return shot;
        }
        return -1;
    }
    /// A rocket or missile blast at `position`, as the projectiles raise it.
    void Blast(const std::string& tag, glm::vec3 position) {
        engine::GameObject& bomb = runtime->CreateObject("Bomb");
        bomb.SetTag(tag);
        bomb.transform().SetPosition(position);
        // The handlers run inside Raise(), so the damage is done when Blast() returns and the bomb
        // can be destroyed straight away. Tests check the result without running a frame.
        Damage::DamageHandler.Raise(&bomb, tag);
        runtime->Destroy(bomb);
    }
    engine::GameObject& Waypoint(glm::vec3 position) {
        engine::GameObject& point = runtime->CreateObject("Waypoint");
        point.transform().SetPosition(position);
        return point;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(kFrame);
    }

    std::filesystem::path assets_;
    std::unique_ptr<engine::Runtime> runtime;

  private:
    static inline int counter_ = 0;
};

TEST_F(EnemyAITest, BulletsToKillFollowTheEquippedMachineGun) {
    struct Case {
        int level;
        bool upgrade;
        float healthBullet;
        int bullets;
    };
    // Single-precision health widened to double: 0.013 per bullet leaves 0.0100003 after 76 hits.
    const Case cases[] = {
        {0, false, 0.01f, 78}, {0, true, 0.01f, 65}, {5, true, 0.01f, 32}, {9, false, 0.25f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.upgrade ? " upgraded" : ""));
        // The upgrade key is built from the level, so a row must write both for the same level.
        // The first two rows share level 0, and the upgrade flag alone takes the count from 78
        // bullets down to 65.
        profile().SetInt(profile_keys::kMiniGunSelected, c.level);
        profile().SetInt(
            profile_keys::Upgrade(profile_keys::kMiniGunSelected, profile_keys::kUpgradeDamage, c.level),
            c.upgrade ? 1 : 0);
        EnemyAI& unit = Unit(std::string(tags::kHuman), glm::vec3(0.0f, 0.0f, 0.0f));
        unit.Health_bullet = c.healthBullet;
        Frames(1);
        // The kill counter is static and is not reset between these rows, so the check is on the
        // increase.
        const int before = GameManager::Bullet_kills;
        EXPECT_EQ(ShotsToKill(unit, std::string(tags::kBullet), 100), c.bullets);
        EXPECT_EQ(GameManager::Bullet_kills, before + 1);
        // The next row puts its unit on the same spot, so this one must be gone or it would take
        // some of the shots.
        Frames(10);  // the delayed removal runs
    }
}

TEST_F(EnemyAITest, FriendlyTankBulletsWearDownByAHundredth) {
    EnemyAI& unit = Unit(std::string(tags::kTank));
    Frames(1);
    for (int i = 0; i < 50; ++i)
        Hit(unit, std::string(tags::kFriendTankBullet));
    EXPECT_FALSE(unit.Destroyed);
    // Fifty hits of 0.01 take 1 down to 0.5. The tolerance allows for the rounding of fifty float
    // subtractions.
    EXPECT_NEAR(unit.totalHealth(), 0.5f, 1e-4f);
}

TEST_F(EnemyAITest, ABulletSetsAPersonToWalkingPaceButNotATank) {
    // The soldier is given an Animator because the bullet slows the animation along with the walk.
    // The tank is placed 20 units away, so neither shot can touch the wrong unit.
    EnemyAI& soldier = Unit(std::string(tags::kHuman), glm::vec3(0.0f), true);
    EnemyAI& tank = Unit(std::string(tags::kTank), glm::vec3(20.0f, 0.0f, 0.0f));
    soldier.moveSpeed = 4.0f;
    tank.moveSpeed = 4.0f;
    Frames(1);
    Hit(soldier, std::string(tags::kBullet));
    Hit(tank, std::string(tags::kBullet));
    EXPECT_FLOAT_EQ(soldier.moveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(soldier.gameObject().FindComponent<engine::Animator>()->speed, 1.5f);
    EXPECT_FLOAT_EQ(tank.moveSpeed, 4.0f);
}

// The limit itself is outside: a rocket at exactly 10 spares the unit and one at 9.9 kills it. The
// last row raises the event with a bullet's tag right on top of the unit, which does nothing,
// since bullets hurt by contact.
TEST_F(EnemyAITest, BlastsHurtOnlyInsideTheRadius) {
    struct Case {
        const char* weapon;
        float distance;
        bool kills;
    };
    // Rocket radius 10; missile radius 5 with no missile equipped upgrade (level 0, small radius).
    const Case cases[] = {{"Rocket", 10.0f, false},
                          {"Rocket", 9.9f, true},
                          {"Messile", 5.0f, false},
                          {"Messile", 4.9f, true},
                          {"Bullet", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " at " + std::to_string(c.distance));
        ResetStatics();
        EnemyAI& unit = Unit(std::string(tags::kTank), glm::vec3(100.0f, 0.0f, 0.0f));
        Frames(1);
        // The offset is along x alone, so the row's distance is the exact distance between blast
        // and unit.
        Blast(c.weapon, glm::vec3(100.0f + c.distance, 0.0f, 0.0f));
        EXPECT_EQ(unit.Destroyed, c.kills);
        const bool rocket = std::string(c.weapon) == "Rocket";
        EXPECT_EQ(GameManager::Rocket_Kills, c.kills && rocket ? 1 : 0);
        EXPECT_EQ(GameManager::Messile_Kills, c.kills && !rocket ? 1 : 0);
        // A survivor would take the next case's blast too.
        if (!unit.Destroyed) runtime->Destroy(unit.gameObject());
        Frames(10);
    }
}

TEST_F(EnemyAITest, MissileRadiusFollowsTheBlastAreaUpgrade) {
    // Both keys are written before the unit exists, since the radius is read from the profile when
    // it starts. With the upgrade at level 2 the radius is 8, against the 5 used in the test
    // above.
    profile().SetInt(profile_keys::kMessileSelected, 2);
    profile().SetInt(
        profile_keys::Upgrade(profile_keys::kMessileSelected, profile_keys::kUpgradeFireRateOrBlastArea, 2),
        1);
    EnemyAI& unit = Unit(std::string(tags::kSelector));
    Frames(1);
    EXPECT_FLOAT_EQ(unit.missileDamageArea(), 8.0f);
    EXPECT_FLOAT_EQ(unit.Health_Messile, 0.2f * 2.0f);
}

TEST_F(EnemyAITest, ASelectorIsWornDownAndCountsNoWeaponKill) {
    EnemyAI& depot = Unit(std::string(tags::kSelector));
    Frames(1);
    // A blast at distance 3 would kill a tank outright. A selector is brought to 0 by the first
    // one and survives, and the second one finds it at 0 and destroys it.
    Blast("Rocket", glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(depot.Destroyed);
    EXPECT_FLOAT_EQ(depot.totalHealth(), 0.0f);
    Blast("Rocket", glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(depot.Destroyed);
    EXPECT_EQ(GameManager::Rocket_Kills, 0);
    EXPECT_EQ(GameManager::Messile_Kills, 0);
    // The death is still counted in the total, although neither weapon is credited with it.
    EXPECT_EQ(GameManager::Total_Kills, 1);
}

TEST_F(EnemyAITest, AShieldedUnitTakesNoDamageOfAnyKind) {
    EnemyAI& unit = Unit(std::string(tags::kHuman));
    engine::GameObject& shield = runtime->CreateObject("Shield");
    unit.MyShield = &shield;
    Frames(1);
    // Contact hits and blasts reach the unit by different paths, so both kinds are tried against
    // the shield.
    for (const char* tag : {"Bullet", "FriendTankBullet", "Target_Messile"})
        Hit(unit, tag);
    Blast("Rocket", glm::vec3(1.0f, 0.0f, 0.0f));
    Blast("Messile", glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(unit.Destroyed);
    EXPECT_FLOAT_EQ(unit.totalHealth(), 1.0f);
    // With the shield gone the same blast kills.
    runtime->Destroy(shield);
    // The shield is gone once a frame has carried out the request. Until then the unit would still
    // count as shielded.
    Frames(1);
    Blast("Rocket", glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(unit.Destroyed);
}

TEST_F(EnemyAITest, ALockOnMissileKillsAtOnce) {
    EnemyAI& unit = Unit(std::string(tags::kTank));
    Frames(1);
    // The unit is at full health, so the kill does not depend on earlier damage. It is credited to
    // a counter separate from that of ordinary missiles.
    Hit(unit, std::string(tags::kTargetMessile));
    EXPECT_TRUE(unit.Destroyed);
    EXPECT_EQ(GameManager::TMessile_Kills, 1);
}

TEST_F(EnemyAITest, AUnitDiesOnceHoweverOftenItIsHitAfterItsDeath) {
    // The death effect, counted by how many copies of it appear.
    std::ofstream(assets_ / "templates" / "fx.json") << R"({"name": "Fx", "tag": "Particle"})";
    engine::LoadError error;
    const engine::Template* effect = runtime->scenes().FindTemplate("fx", error);
    ASSERT_NE(effect, nullptr) << error.ToString();
    struct Case {
        const char* name;
        std::vector<std::string>
            hits;  // "blast:<tag>", "contact:<tag>" or "trigger" (the mission-end trigger)
    };
    const Case cases[] = {
        // A rocket lives on for half a second after its first contact and blasts again.
        {"a rocket that blasts twice", {"blast:Rocket", "blast:Rocket"}},
        {"a missile after a rocket", {"blast:Rocket", "blast:Messile"}},
        {"a lock-on missile, then a blast", {"contact:Target_Messile", "blast:Rocket"}},
        {"the end trigger, then a lock-on missile", {"trigger", "contact:Target_Messile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        // Resetting the statics does not touch the profile, which lives in the runtime's store, so
        // the score and money of the row before are cleared by hand.
        profile().SetInt(profile_keys::kTotalScore, 0);
        profile().SetInt(profile_keys::kMoney, 0);
        EnemyAI& unit = Unit(std::string(tags::kTank), glm::vec3(0.0f, 30.0f, 0.0f));
        unit.MyDestroyEffect = effect;
        Frames(1);
        for (const std::string& hit : c.hits) {
            // Every hit lands before the removal 0.1 s after the first.
            if (hit == "trigger") {
                unit.Destroy_Me();
            } else if (hit.starts_with("blast:")) {
                // Six characters are cut off here, the length of "blast:", and eight below for
                // "contact:". What is left is the tag of the projectile.
                Blast(hit.substr(6), unit.transform().position());
            } else {
                // Hit() runs five frames, about 0.083 s, which is under the 0.1 s removal delay.
                // In the last row the unit killed by the trigger is therefore still standing when
                // the missile lands.
                Hit(unit, hit.substr(8));
            }
        }
        EXPECT_EQ(GameManager::Total_Kills, 1);
        EXPECT_EQ(GameManager::Tanks_destroyed, 1);
        // The first cause of death takes the credit. A weapon that strikes afterwards adds
        // nothing, even when the first cause was the trigger and no weapon has been credited.
        EXPECT_EQ(GameManager::Rocket_Kills + GameManager::Messile_Kills + GameManager::TMessile_Kills,
                  c.hits.front() == "trigger" ? 0 : 1);
        EXPECT_EQ(GameManager::LevelCash, 20);
        EXPECT_EQ(profile().GetInt(profile_keys::kMoney), 20);
        // A tank pays a fixed 500 plus its own scoreValue. A second payout would show here, in the
        // cash and in the money.
        EXPECT_EQ(profile().GetInt(profile_keys::kTotalScore), 500 + unit.scoreValue);
        int effects = 0;
        for (engine::GameObject* root : runtime->world().roots())
            effects += root->name() == "Fx";
        EXPECT_EQ(effects, 1);
        Frames(10);
        // The effect copies outlive the unit, so they are cleared by hand or the next row would
        // count them as its own.
        for (engine::GameObject* root : runtime->world().roots()) {
            if (root->name() == "Fx") runtime->Destroy(*root);
        }
        Frames(1);
    }
}

TEST_F(EnemyAITest, TheLockOnReArmsOnlyWhenNoLocksAreHeld) {
    // The drone looks straight down on the lane the units stand in; a tap over a unit locks it.
    engine::GameObject& eye = runtime->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 60.0f, 0.0f});
    eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    engine::GameObject& fighter = runtime->CreateObject(std::string(names::kFighter));
    fighter.AddComponent<WeaponController>().CurrentWeapon = 3;
    PlayerController& player = fighter.AddComponent<PlayerController>();
    SmoothMouseLook::start = true;
    Frames(1);
    // Turns the unit's position into a screen pixel and sends a press and a release there. Each
    // gets its own frame, so the player sees a full tap and not both events at once.
    auto tap = [&](EnemyAI& unit) {
        const glm::vec3 pixel = camera.WorldToScreenPoint(unit.transform().position());
        runtime->input().Push(
            engine::InputEvent{engine::InputEvent::Kind::TouchDown, 1, {pixel.x, pixel.y}, {}});
        Frames(1);
        runtime->input().Push(
            engine::InputEvent{engine::InputEvent::Kind::TouchUp, 1, {pixel.x, pixel.y}, {}});
        Frames(1);
    };
    // The return type is spelled out because a lambda would otherwise return a copy of the unit
    // instead of a reference to it.
    auto lockableUnit = [&](float x) -> EnemyAI& {
        EnemyAI& unit = Unit(std::string(tags::kTank), glm::vec3(x, 0.0f, 0.0f));
        engine::GameObject& marker = runtime->CreateObject("Lock");
        unit.Lock_UI = &marker;
        // Data may leave a unit marked as locked; the start clears it and hides the marker.
        unit.Registered = true;
        return unit;
    };

    struct Case {
        const char* name;
        int locked;  // units locked before the salvo
        bool reArmed;
    };
    const Case cases[] = {{"the last lock was fired", 1, true}, {"locks still waiting", 2, false}};
    // The lane moves on by 6 for each unit. The first row uses x -6 and 0, the second 6, 12 and
    // 18, so a tap or a shot meets one unit, and no later unit stands where an earlier one did.
    float lane = -12.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnemyAI*> targets;
        for (int i = 0; i < c.locked; ++i)
            targets.push_back(&lockableUnit(lane += 6.0f));
        EnemyAI& later = lockableUnit(lane += 6.0f);
        // The units start in this frame. A tap sent earlier would be undone, because the start
        // clears Registered.
        Frames(1);
        for (EnemyAI* unit : targets) {
            EXPECT_FALSE(unit->Registered);
            EXPECT_FALSE(unit->Lock_UI->activeSelf());
            tap(*unit);
            EXPECT_TRUE(unit->Registered);
            EXPECT_TRUE(unit->Lock_UI->activeSelf());
            tap(*unit);  // a second tap on a locked unit adds nothing
        }
        EXPECT_EQ(player.LockTarget_count, c.locked);
        // The salvo empties the locks at its last missile and stops locking until a lock-on missile lands.
        player.ShootDown();
        Frames(1);
        // With one lock the salvo has already emptied the list, so this hit re-arms the lock-on.
        // With two, one lock is still waiting and the hit leaves locking switched off.
        Hit(*targets.front(), std::string(tags::kTargetMessile));
        EXPECT_TRUE(targets.front()->Destroyed);
        // While the salvo is still out (once the struck unit is cleared away), only a hit with no locks held
        // lets a new tap lock.
        Frames(10);
        tap(later);
        EXPECT_EQ(later.Registered, c.reArmed);
        // Allows a second for each lock and a little more, so that the salvo has ended before the
        // count is read. What remains is the lock made by the last tap, if that tap was accepted.
        Frames(static_cast<int>(60.0f * static_cast<float>(c.locked)) + 10);
        EXPECT_EQ(player.LockTarget_count, c.reArmed ? 1 : 0);
        // Clear the locks and re-arm for the next case, as a landing lock-on missile would.
        player.Target.clear();
        // The player is shared by both rows, so what the first leaves behind would change the
        // second.
        player.LockTarget_count = 0;
        player.TurnON_ShootTarget_Once();
    }
}

TEST_F(EnemyAITest, RoutesEndOrWrap) {
    GameManager::StartMission = true;
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "one way");
        EnemyAI& unit = Unit(std::string(tags::kTank), glm::vec3(0.0f, 50.0f, 0.0f));
        unit.patrol = {&Waypoint({0, 50, 0}), &Waypoint({20, 50, 0}), &Waypoint({40, 50, 0})};
        unit.moveSpeed = 20.0f;
        unit.Loop = loop;
        Frames(1);
        // Waypoint 0 is the start; two legs of 20 units at 20 units/s, then the wrap.
        Frames(150);
        // The two legs take about 2 s, or 120 frames, and the 150 frames run past the end of the
        // route. A one-way unit has halted by then, while a looping one is on its way again.
        EXPECT_EQ(unit.StopMe, !loop);
        if (!loop) {
            EXPECT_EQ(unit.currentPoint(), 0);
            // Halted after one last step toward waypoint 0.
            const glm::vec3 halted = unit.transform().position();
            Frames(30);
            EXPECT_EQ(unit.transform().position(), halted);
            EXPECT_GT(halted.x, 30.0f);
            // A gunner that stops firing clears StopMe: the route starts again from waypoint 0.
            unit.StopMe = false;
            Frames(30);
            // Half a second at 20 units a second is about 10 units, so a fall of more than 5 in x
            // shows that the unit is really walking back to waypoint 0.
            EXPECT_LT(unit.transform().position().x, halted.x - 5.0f);
        } else {
            // Came back to waypoint 0 and went on.
            EXPECT_FALSE(unit.StopMe);
        }
        runtime->Destroy(unit.gameObject());
        Frames(1);
    }
}

TEST_F(EnemyAITest, NoUnitMovesBeforeTheMissionStartsOrWhileHalted) {
    EnemyAI& unit = Unit(std::string(tags::kTank), glm::vec3(0.0f, 50.0f, 0.0f));
    unit.patrol = {&Waypoint({0, 50, 0}), &Waypoint({20, 50, 0})};
    unit.moveSpeed = 10.0f;
    Frames(30);
    EXPECT_EQ(unit.transform().position(), glm::vec3(0.0f, 50.0f, 0.0f));
    GameManager::StartMission = true;
    // The halt is set after the unit has started in the frames above. Set any earlier, it would
    // have been lifted by that very start.
    EnemyAI::StopAll = true;
    Frames(30);
    EXPECT_EQ(unit.transform().position(), glm::vec3(0.0f, 50.0f, 0.0f));
    // A unit that starts lifts the halt for every unit.
    Unit(std::string(tags::kHuman), glm::vec3(100.0f, 0.0f, 0.0f));
    Frames(30);
    EXPECT_FALSE(EnemyAI::StopAll);
    // The first unit was neither moved nor changed in between, so its walking again is due to the
    // newcomer's start. At 10 units a second it has time for about 5 units, well over the 1
    // required.
    EXPECT_GT(unit.transform().position().x, 1.0f);
}

// With "Money" at the int maximum one kill wrapped it to -2147483489, and the profile saved the debt.
TEST_F(EnemyAITest, AKillLeavesFullWalletsAndCountsFullInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    ResetStatics();
    profile().SetInt(profile_keys::kMoney, kMax);
    // There is room for 50 here, and a tank pays 500 plus the 7 of scoreValue. The cash has room
    // for 1 and is paid 20, so both must stop at the maximum partway through the payment.
    profile().SetInt(profile_keys::kTotalScore, kMax - 50);
    GameManager::Total_Kills = kMax;
    GameManager::Tanks_destroyed = kMax;
    GameManager::LevelCash = kMax - 1;
    EnemyAI& unit = Unit(std::string(tags::kTank));
    unit.scoreValue = 7;
    Frames(1);
    // The payout happens inside this call, so the checks follow without a frame in between.
    unit.Destroy_Me();
    EXPECT_EQ(profile().GetInt(profile_keys::kMoney), kMax);
    EXPECT_EQ(profile().GetInt(profile_keys::kTotalScore), kMax);
    EXPECT_EQ(GameManager::Total_Kills, kMax);
    EXPECT_EQ(GameManager::Tanks_destroyed, kMax);
    EXPECT_EQ(GameManager::LevelCash, kMax);
}

TEST_F(EnemyAITest, TheDeathPaysByTag) {
    struct Case {
        const char* tag;
        int totalScore;
        int* counter;
        int money;
        int levelCash;
    };
    // Stands in as the counter for the "Enemy" tag, which has none of its own, so that the row can
    // use the same check and expect 0.
    int none = 0;
    const Case cases[] = {{"Human", 100, &GameManager::Human_killed, 10, 10},
                          {"Tank", 500, &GameManager::Tanks_destroyed, 20, 20},
                          {"Heli", 700, &GameManager::Heli_destroyed, 40, 80},
                          {"Jet", 1000, &GameManager::Jets_destroyed, 50, 100},
                          {"EnemyRPG", 600, &GameManager::HumanRpg_killed, 25, 25},
                          {"Enemy", 0, &none, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ResetStatics();
        profile().SetInt(profile_keys::kTotalScore, 1000);
        profile().SetInt(profile_keys::kMoney, 50);
        EnemyAI& unit = Unit(c.tag);
        unit.scoreValue = 7;
        int raised = 0;
        // The handler reads the score at the moment the event is raised. Finding 7 there proves
        // that the score is saved before the event goes out, which listeners rely on to show the
        // new value. The handler captures locals and is therefore removed right after the death.
        EnemyAI::IncreaseScore.Add(this, [&] { raised = profile().GetInt(profile_keys::kScore); });
        Frames(1);
        engine::Ref<engine::GameObject> object(&unit.gameObject());
        unit.Destroy_Me();
        EnemyAI::IncreaseScore.Remove(this);
        EXPECT_EQ(GameManager::Total_Kills, 1);
        EXPECT_EQ(*c.counter, c.tag == std::string("Enemy") ? 0 : 1);
        // For "Human" this is 1000 + 100 + 7 = 1107, with money going from 50 to 60. For "Heli"
        // and "Jet" the level cash is twice the money: 80 for 40, and 100 for 50.
        EXPECT_EQ(profile().GetInt(profile_keys::kTotalScore), 1000 + c.totalScore + 7);
        EXPECT_EQ(profile().GetInt(profile_keys::kScore), 7);
        EXPECT_EQ(raised, 7);
        EXPECT_EQ(profile().GetInt(profile_keys::kMoney), 50 + c.money);
        EXPECT_EQ(GameManager::LevelCash, c.levelCash);
        EXPECT_EQ(unit.transform().position(), glm::vec3(0.0f));
        // Three frames are 0.05 s, before the removal is due, and the six that follow bring it to
        // 0.15 s, after it. The two checks thus enclose the 0.1 s delay.
        Frames(3);
        EXPECT_TRUE(object);
        Frames(6);
        EXPECT_FALSE(object) << "removed 0.1 s after the death";
    }
}

TEST_F(EnemyAITest, TheBomberIntroCrawlsUntilResumed) {
    EnemyAI& bomber = Unit(std::string(tags::kHuman), glm::vec3(0.0f), true);
    bomber.Human = true;
    bomber.IncludeStopAll = true;
    bomber.IsSuicideBomber = true;
    bomber.moveSpeed = 3.0f;
    EnemyAI& soldier = Unit(std::string(tags::kHuman), glm::vec3(30.0f, 0.0f, 0.0f), true);
    soldier.Human = true;
    soldier.IncludeStopAll = true;
    soldier.moveSpeed = 3.0f;
    Frames(1);
    // Just over 5 s, which is enough for the slowed stage of the intro to have begun.
    Frames(60 * 5 + 2);
    auto* bomberAnim = bomber.gameObject().FindComponent<engine::Animator>();
    auto* soldierAnim = soldier.gameObject().FindComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(bomber.moveSpeed, 0.5f);
    // The speed kept for later is 2 for the bomber, although 3 was set, while the soldier keeps
    // his own 3. Their animations differ too: the bomber's runs at 1, the soldier's at 0.05.
    EXPECT_FLOAT_EQ(bomber.savedSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(bomberAnim->speed, 1.0f);
    EXPECT_FLOAT_EQ(soldier.moveSpeed, 0.5f);
    EXPECT_FLOAT_EQ(soldier.savedSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(soldierAnim->speed, 0.05f);
    bomber.ResumeAnimations();
    // Resuming restores the saved 2 and not the 3 set at the beginning.
    EXPECT_FLOAT_EQ(bomber.moveSpeed, 2.0f);
    EXPECT_FLOAT_EQ(bomberAnim->speed, 1.0f);
}

TEST_F(EnemyAITest, TheFirstBulletOnAFlaggedUnitSwitchesEveryFlaggedUnitOnce) {
    EnemyAI& hit = Unit(std::string(tags::kHuman), glm::vec3(0.0f), true);
    EnemyAI& other = Unit(std::string(tags::kTank), glm::vec3(30.0f, 0.0f, 0.0f));
    EnemyAI& unflagged = Unit(std::string(tags::kTank), glm::vec3(60.0f, 0.0f, 0.0f));
    for (EnemyAI* unit : {&hit, &other, &unflagged})
        unit->moveSpeed = 4.0f;
    hit.UseIncreaseSpeed = other.UseIncreaseSpeed = true;
    // The unflagged tank is given no new speed and should keep its 4. The units are 30 apart, so a
    // change in one that was not hit must have come from the switch.
    hit.newSpeed = other.newSpeed = 9.0f;
    Frames(1);
    Hit(hit, std::string(tags::kBullet));
    // The bullet that sets off the switch leaves the unit at 9 instead of dropping it to walking
    // pace.
    EXPECT_FLOAT_EQ(hit.moveSpeed, 9.0f);
    EXPECT_FLOAT_EQ(other.moveSpeed, 9.0f);
    EXPECT_FLOAT_EQ(unflagged.moveSpeed, 4.0f);
    EXPECT_FALSE(other.UseIncreaseSpeed);
    // The flags were used up by the first bullet, so this one has the ordinary effect and slows
    // the soldier to 1.5.
    Hit(hit, std::string(tags::kBullet));
    EXPECT_FLOAT_EQ(hit.moveSpeed, 1.5f);
}

}  // namespace
