// The rule scripts of the missions through real frames, the real scheduler, real trigger events of the
// physics world and the real mission manager: which counters win or lose, what the wrap-up of each
// declaration does, the arrivals that decide a mission, and the offer of more lock-on targets.
#include <functional>
#include <memory>

#include "actors/check_effected_crowd.h"
#include "actors/freind_tank_ai.h"
#include "actors/rpg_shooter.h"
#include "decor/glass_texture.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "missions/level10_manager.h"
#include "missions/level12_manager.h"
#include "missions/level13_manager.h"
#include "missions/level16_manager.h"
#include "missions/level17_manager.h"
#include "missions/level19_manager.h"
#include "missions/level20_manager.h"
#include "missions/level22_manager.h"
#include "missions/level2_manager.h"
#include "missions/level31_manager.h"
#include "missions/level33_manager.h"
#include "missions/level36_manager.h"
#include "missions/level3_manager.h"
#include "missions/level4_manager.h"
#include "missions/level6_manager.h"
#include "missions/level7_manager.h"
#include "missions/level8_manager.h"
#include "missions/level9_manager.h"
#include "missions/mission_texts.h"
#include "missions/time_mission.h"
#include "objectives_fixture.h"
#include "player/player_controller.h"

namespace {

namespace keys = profile_keys;

// What a case expects and what Flags() reads back. None covers both a mission still undecided and
// one declared but waiting out its delay, so tests tell these apart with script.armed().
enum class Outcome { None, Won, Lost };

// Every field starts at 0, so a case names just the counters that matter to it. Designated
// initializers must follow this declaration order: human, rpg, tanks, heli, jets, friends.
struct Counters {
    int human = 0;
    int rpg = 0;
    int tanks = 0;
    int heli = 0;
    int jets = 0;
    int friends = 0;
};

// Public throughout: the tables below drive it from lambdas.
class RuleScriptTest : public ObjectivesFixture {
  public:
    using ObjectivesFixture::Frames;
    using ObjectivesFixture::Seconds;
    using ObjectivesFixture::Unit;

    // The counters are statics that outlive the fixture, so they are cleared before and after each
    // test. The base constructor has already run ResetGameStatics() by the time this body runs.
    RuleScriptTest() { ResetCounters(); }
    ~RuleScriptTest() override { ResetCounters(); }

    static void ResetCounters() {
        GameManager::HumanRpg_killed = GameManager::Heli_destroyed = GameManager::Jets_destroyed = 0;
    }
    // Writes all six counters and adds to none of them. A field left out of the braces becomes 0:
    // Set({.human = 14, .tanks = 3}) also puts friendKilled back to 0.
    static void Set(const Counters& c) {
        GameManager::Human_killed = c.human;
        GameManager::HumanRpg_killed = c.rpg;
        GameManager::Tanks_destroyed = c.tanks;
        GameManager::Heli_destroyed = c.heli;
        GameManager::Jets_destroyed = c.jets;
        GameManager::friendKilled = c.friends;
    }
    // Silent samples are enough, because the tests ask isPlaying() and mute and never listen. The
    // clip has some length so that a sound started by a declaration is still playing when the test
    // looks a few frames later.
    static engine::AudioClip Clip() {
        return engine::AudioClip::Create("beep", 1000, 1, std::vector<float>(5000, 0.0f));
    }

    /// A fresh mission with a rule script of class T on the object "Rules", which carries a looping sound of
    /// its own, the shared sound source "Speaker" and the briefing panel "Briefing".
    template <class T>
    T& Script() {
        // Opening the mission comes first because the objects below are created in its runtime.
        // The three pointers are set again by each call, so in a loop they refer to the latest
        // case's objects. No frame runs in here, which lets the caller set more fields before the
        // script's first frame.
        OpenMission(7);
        engine::GameObject& rules = runtime->CreateObject("Rules");
        own = &Source(rules);
        own->clip = Clip();
        own->loop = true;
        speaker = &Source(runtime->CreateObject("Speaker"));
        briefing = &runtime->CreateObject("Briefing");
        T& script = rules.AddComponent<T>();
        script.SoundSource = speaker;
        script.TypingMenu = briefing;
        script.LevelCompleteSound = Clip();
        script.GameOverSound = Clip();
        return script;
    }
    engine::AudioSource& Source(engine::GameObject& object) {
        auto& source = object.AddComponent<engine::AudioSource>();
        // A source that started by itself would make speaker->isPlaying() true before any outcome,
        // and the checks for the outcome's sound would prove nothing.
        source.playOnAwake = false;
        return source;
    }
    /// A 6-unit trigger volume on the script's object, far from the world origin where dead units are moved.
    void TriggerOn(RuleScript& script) {
        // The box reaches 3 units each way from kZone, so it covers 97 to 103 in x and z. Call
        // this before Arrive(), which aims at the same point.
        script.transform().SetPosition(kZone);
        auto& box = script.gameObject().AddComponent<engine::BoxCollider>();
        box.SetSize(glm::vec3(6.0f));
        box.SetIsTrigger(true);
    }
    /// An object moved by script from outside into the script's trigger volume.
    void Arrive(const std::string& name, const std::string& tag) {
        // Starts 30 units off at x = 130, well outside the volume, and then jumps to its centre.
        // The frames on the outside let the physics world know the object before it enters, and
        // the frames after the jump let the trigger event reach the script. The call therefore
        // uses up six frames of mission time.
        engine::GameObject& object = runtime->CreateObject(name);
        object.SetTag(tag);
        object.transform().SetPosition(kZone + glm::vec3(30.0f, 0.0f, 0.0f));
        object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f));
        Frames(3);
        object.transform().SetPosition(kZone);
        Frames(3);
    }
    /// The outcome the mission manager's flags show once every delay has run out.
    static Outcome Flags() {
        // The loss is looked at first, so a mission with both flags set reads as lost. A test that
        // expects Won thereby also proves that GameOver is not set.
        if (GameManager::GameOver) return Outcome::Lost;
        return GameManager::LevelCleared ? Outcome::Won : Outcome::None;
    }

    static constexpr glm::vec3 kZone{100.0f, 0.0f, 100.0f};
    engine::AudioSource* own = nullptr;
    engine::AudioSource* speaker = nullptr;
    engine::GameObject* briefing = nullptr;
};

// ---- counters

struct CounterCase {
    const char* name;
    // A factory and not a script, because each case needs a mission of its own, opened when its
    // turn in the loop comes. A script built with the table would belong to an earlier mission.
    std::function<RuleScript&(RuleScriptTest&)> make;
    Counters counters;
    Outcome outcome;
};

class CounterRulesTest : public RuleScriptTest {
  public:
    // Wraps Script<T>() and an optional tuning step into one function for the tables. Without
    // `tune` the script keeps the numbers its class starts with, which several cases test on
    // purpose.
    template <class T>
    static std::function<RuleScript&(RuleScriptTest&)> Make(std::function<void(T&)> tune = {}) {
        // `tune` is captured by copy because the returned function is called long after this
        // parameter is gone.
        return [tune](RuleScriptTest& test) -> RuleScript& {
            T& script = test.Script<T>();
            // Calling an empty std::function throws std::bad_function_call, so the default
            // argument has to be skipped.
            if (tune) tune(script);
            return script;
        };
    }
};

// The kill numbers are what a win needs, while FriendsNum is a limit on losses. One friend lost
// with every kind met still wins; two lose, even with every kind met.
void CombinedArms(Level13Manager& s) {
    s.FriendsNum = 2;
    s.HumanNum = 4;
    s.HumanRPGNum = 2;
    s.TankNum = 2;
    s.HeliNum = 1;
    s.JetNum = 1;
}

// A loss limit above 0 keeps the mission open until the escort arrives. With the class's own
// number the script loses at its first check, as the counter case without losses shows.
void AirCover(Level22Manager& s) {
    s.FriendNum = 3;
}

// Jeeps are counted by Tanks_destroyed: the cases win with .tanks = 4 and stay undecided with
// .tanks = 3.
void JeepPatrol(Level20Manager& s) {
    s.JeepNum = 4;
}

// Four helicopters down leave the hunt open, whatever the other counters say; the fifth wins it.
void HelicopterHunt(Level19Manager& s) {
    s.HeliNum = 5;
}

// Checks three moments of each case: the declaration within 0.5 s, no flag yet at 4.9 s, and the
// flag at 5.4 s. Together they bracket the five-second delay from both sides.
TEST_F(CounterRulesTest, EachScriptDeclaresItsOutcomeFromTheCountersAfterFiveSeconds) {
    using C = CounterRulesTest;
    // The numbers sit on both sides of each rule's edge. Some rules want an exact count: the tank
    // column wins with 5 tanks and not with 6. Others want a minimum: lock and load wins with 7
    // tanks and 4 soldiers, above its 5 and 3. Where a loss limit and the kills are met together,
    // the loss is expected.
    const CounterCase cases[] = {
        {"tank column: exactly five", C::Make<Level2Manager>(), {.tanks = 5}, Outcome::Won},
        {"tank column: four", C::Make<Level2Manager>(), {.tanks = 4}, Outcome::None},
        {"tank column: six, past the count", C::Make<Level2Manager>(), {.tanks = 6}, Outcome::None},
        {"rocket nest: four and six", C::Make<Level3Manager>(), {.rpg = 6, .tanks = 4}, Outcome::Won},
        {"rocket nest: one rocket soldier short",
         C::Make<Level3Manager>(),
         {.rpg = 5, .tanks = 4},
         Outcome::None},
        {"rocket nest: a tank too many", C::Make<Level3Manager>(), {.rpg = 6, .tanks = 5}, Outcome::None},
        {"lock and load: at least five and three",
         C::Make<Level4Manager>(),
         {.human = 4, .tanks = 7},
         Outcome::Won},
        {"lock and load: two soldiers", C::Make<Level4Manager>(), {.human = 2, .tanks = 5}, Outcome::None},
        {"hold the line: the kills", C::Make<Level12Manager>(), {.human = 14, .tanks = 3}, Outcome::Won},
        {"hold the line: one soldier short",
         C::Make<Level12Manager>(),
         {.human = 13, .tanks = 3},
         Outcome::None},
        {"hold the line: five losses with the kills",
         C::Make<Level12Manager>(),
         {.human = 14, .tanks = 3, .friends = 5},
         Outcome::Lost},
        {"combined arms: every kind",
         C::Make<Level13Manager>(CombinedArms),
         {.human = 4, .rpg = 2, .tanks = 2, .heli = 1, .jets = 1, .friends = 1},
         Outcome::Won},
        {"combined arms: no jet",
         C::Make<Level13Manager>(CombinedArms),
         {.human = 4, .rpg = 2, .tanks = 2, .heli = 1},
         Outcome::None},
        {"combined arms: the loss limit with every kind",
         C::Make<Level13Manager>(CombinedArms),
         {.human = 4, .rpg = 2, .tanks = 2, .heli = 1, .jets = 1, .friends = 2},
         Outcome::Lost},
        {"combined arms: all at 0 wins at the first check",
         C::Make<Level13Manager>(),
         {.friends = 9},
         Outcome::Won},
        {"weapon depot: losses reach the limit",
         C::Make<Level16Manager>([](Level16Manager& s) { s.FriendsNum = 3; }),
         {.friends = 3},
         Outcome::Lost},
        {"weapon depot: a limit of 0 never loses", C::Make<Level16Manager>(), {.friends = 10}, Outcome::None},
        {"river: exactly the troops",
         C::Make<Level17Manager>(),
         {.human = 6, .rpg = 3, .heli = 2},
         Outcome::Won},
        {"river: a seventh soldier, past the count",
         C::Make<Level17Manager>(),
         {.human = 7, .rpg = 3, .heli = 2},
         Outcome::None},
        {"river: one helicopter short",
         C::Make<Level17Manager>(),
         {.human = 6, .rpg = 3, .heli = 1},
         Outcome::None},
        {"air cover: no loss allowed loses at the first check", C::Make<Level22Manager>(), {}, Outcome::Lost},
        {"air cover: losses below the limit",
         C::Make<Level22Manager>([](Level22Manager& s) { s.FriendNum = 2; }),
         {.friends = 1},
         Outcome::None},
        {"air cover: losses at the limit",
         C::Make<Level22Manager>([](Level22Manager& s) { s.FriendNum = 2; }),
         {.friends = 2},
         Outcome::Lost},
        {"jeep patrol: every jeep", C::Make<Level20Manager>(JeepPatrol), {.tanks = 4}, Outcome::Won},
        {"jeep patrol: one jeep left", C::Make<Level20Manager>(JeepPatrol), {.tanks = 3}, Outcome::None},
        {"helicopter hunt: every helicopter",
         C::Make<Level19Manager>(HelicopterHunt),
         {.heli = 5},
         Outcome::Won},
        {"helicopter hunt: one helicopter left, every other kind down",
         C::Make<Level19Manager>(HelicopterHunt),
         {.human = 9, .rpg = 9, .tanks = 9, .heli = 4, .jets = 9},
         Outcome::None},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuleScript& script = c.make(*this);
        Frames(1);
        // Set after the first frame, so that nothing the mission's start does to the counters can
        // replace the case's numbers.
        Set(c.counters);
        Seconds(0.5f);
        // armed() stays true until the script has declared an outcome, so it shows the decision
        // well before the manager's flags do.
        EXPECT_EQ(script.armed(), c.outcome == Outcome::None) << "declared at the first look";
        EXPECT_EQ(Flags(), Outcome::None) << "the outcome waits for its delay";
        Seconds(4.4f);
        EXPECT_EQ(Flags(), Outcome::None);
        Seconds(0.5f);
        EXPECT_EQ(Flags(), c.outcome);
        // An undecided script is still armed and may react to new counters, so the check below is
        // meant for decided cases alone.
        if (c.outcome == Outcome::None) continue;
        // Spent: counters that change their minds later change nothing.
        GameManager::GameOver = GameManager::LevelCleared = false;
        // These numbers would tempt a script that still listened: 5 tanks meet the tank column's
        // exact count again, and 9 lost friends pass the loss limits used above. Six seconds
        // outlast the five-second delay, so a second declaration would show in the flags.
        Set({.human = 99, .rpg = 6, .tanks = 5, .heli = 9, .jets = 9, .friends = 9});
        Seconds(6.0f);
        EXPECT_EQ(Flags(), Outcome::None);
    }
}

// ---- wrap-up steps

struct WrapUpCase {
    const char* name;
    // Builds the script and sets its fields before the first frame. `decide` runs later, once the
    // script's own sound is playing, so that each step of the wrap-up shows up as a change.
    std::function<void(RuleScriptTest&)> make;
    std::function<void(RuleScriptTest&)> decide;
    Outcome outcome;
    // Stopping and muting are told apart because a muted source still reports isPlaying(). No row
    // of the table expects a mute, so a script that silenced itself that way would fail.
    bool ownStopped;
    bool ownMuted;
    bool enemiesStopped;
    bool briefingHidden;
};

class WrapUpTest : public RuleScriptTest {
  public:
    // Static, so that its address fits the table's std::function, and it drops the script
    // reference because these cases need no further setup.
    template <class T>
    static void Make(RuleScriptTest& test) {
        test.Script<T>();
    }
    /// A script of class T with a named target.
    template <class T, engine::Ref<EnemyAI> T::*target>
    static void MakeWithTarget(RuleScriptTest& test) {
        T& script = test.Script<T>();
        EnemyAI& unit = test.Unit("Selector", {40.0f, 0.0f, 40.0f});
        // Here `target` is the template argument, a pointer to the member that names the unit,
        // such as &Level8Manager::Tower. It hides the field of the same name, which the next line
        // reaches through the object.
        script.*target = &unit;
        // The tables pass the fixture as its base type. The cast holds because these functions are
        // used by WrapUpTest's own test alone, where the object really is a WrapUpTest.
        static_cast<WrapUpTest&>(test).target = &unit;
    }
    // Uses the unit's own death routine, so the script sees the same death as in play. The raw
    // pointer is good for this one call, since the unit's object is removed soon afterwards.
    static void KillTarget(RuleScriptTest& test) { static_cast<WrapUpTest&>(test).target->Destroy_Me(); }

    EnemyAI* target = nullptr;
};

TEST_F(WrapUpTest, EachDeclarationRunsItsOwnStepsAndPlaysItsOwnSound) {
    using W = WrapUpTest;
    // The rows differ on purpose. The two tower missions are the ones that stop their own sound,
    // the two tank-count missions leave the enemies running, and the rocket nest alone leaves its
    // briefing up.
    const WrapUpCase cases[] = {
        {"tank column", &W::Make<Level2Manager>, [](RuleScriptTest&) { GameManager::Tanks_destroyed = 5; },
         Outcome::Won, false, false, false, true},
        {"rocket nest", &W::Make<Level3Manager>,
         [](RuleScriptTest&) {
             // Both counters change between two frames, so the script sees them together as the
             // exact pair it needs, 4 tanks and 6 rocket soldiers.
             GameManager::Tanks_destroyed = 4;
             GameManager::HumanRpg_killed = 6;
         },
         Outcome::Won, false, false, false, false},
        {"decapitation", &W::MakeWithTarget<Level6Manager, &Level6Manager::EnemyCaptain>, &W::KillTarget,
         Outcome::Won, false, false, true, true},
        {"radio tower", &W::MakeWithTarget<Level8Manager, &Level8Manager::Tower>, &W::KillTarget,
         Outcome::Won, true, false, true, true},
        {"tower and captain tank", &W::MakeWithTarget<Level9Manager, &Level9Manager::Tower>, &W::KillTarget,
         Outcome::Won, true, false, true, true},
        {"hold the line lost", &W::Make<Level12Manager>,
         [](RuleScriptTest&) { GameManager::friendKilled = 5; }, Outcome::Lost, false, false, true, true},
        {"weapon depot", &W::MakeWithTarget<Level16Manager, &Level16Manager::WeaponStore>, &W::KillTarget,
         Outcome::Won, false, false, true, true},
        {"helicopter hunt", [](RuleScriptTest& test) { HelicopterHunt(test.Script<Level19Manager>()); },
         [](RuleScriptTest&) { GameManager::Heli_destroyed = 5; }, Outcome::Won, false, false, true, true},
    };
    for (const WrapUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // StopAll is static and most declarations set it. Left over from the case before, it would
        // break the check below that nothing has been stopped yet.
        EnemyAI::StopAll = false;
        c.make(*this);
        Frames(1);
        // Started by hand because playOnAwake is off, and looping so that it can't run out. If it
        // is silent later, the declaration stopped it.
        own->Play();
        Frames(1);
        ASSERT_TRUE(own->isPlaying());
        EXPECT_FALSE(speaker->isPlaying());
        EXPECT_FALSE(EnemyAI::StopAll);
        c.decide(*this);
        // The weapon depot checks five times a second.
        Seconds(0.3f);
        // These steps belong to the declaration and not to the outcome: they are checked 0.3 s
        // after the deciding event, while the flags follow about five seconds later.
        EXPECT_EQ(!own->isPlaying(), c.ownStopped);
        EXPECT_EQ(own->mute, c.ownMuted);
        EXPECT_EQ(EnemyAI::StopAll, c.enemiesStopped);
        EXPECT_EQ(!briefing->activeSelf(), c.briefingHidden);
        EXPECT_TRUE(speaker->isPlaying()) << "the outcome's sound";
        Seconds(5.0f);
        EXPECT_EQ(Flags(), c.outcome);
    }
}

// A script that checks five times a second still sees a target whose object was removed 0.1 s after its
// death.
TEST_F(RuleScriptTest, ARepeatedCheckSeesATargetRemovedBetweenTwoChecks) {
    Level16Manager& script = Script<Level16Manager>();
    EnemyAI& depot = Unit("Selector", {40.0f, 0.0f, 40.0f});
    // The counter cases run this same script with WeaponStore never set and expect no win. An
    // empty reference alone must therefore not count as a kill; it does so only after the script
    // has had a target.
    script.WeaponStore = &depot;
    // Checks run at 0.1 s, 0.3 s, 0.5 s...: the kill at 0.33 s is gone before the check at 0.5 s.
    Seconds(0.33f);
    depot.Destroy_Me();
    // Brings the clock to 0.45 s: the object went at about 0.43 s and the next check is due at 0.5
    // s. The test needs this gap, and the assertion below makes sure it was hit.
    Seconds(0.12f);
    ASSERT_FALSE(script.WeaponStore) << "the depot's object is gone";
    EXPECT_TRUE(script.armed());
    // Steps to 0.55 s, just past the check that has to notice the empty reference.
    Seconds(0.1f);
    EXPECT_FALSE(script.armed());
    Seconds(5.0f);
    EXPECT_EQ(Flags(), Outcome::Won);
}

// ---- arrivals

TEST_F(RuleScriptTest, ArrivalsThatLoseAtOnce) {
    using C = CounterRulesTest;
    // `arrival` is the object's name and `tag` its tag, because the scripts differ in which they
    // go by. The base takes any object tagged Tank, whatever its name, while the line wants the
    // exact name EnemyTank2Captain: one more character, as in EnemyTank2Captain2, and nothing
    // happens.
    struct Case {
        const char* name;
        std::function<RuleScript&(RuleScriptTest&)> make;
        const char* arrival;
        const char* tag;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a tank at the base", C::Make<Level6Manager>(), "Tank7", "Tank", Outcome::Lost},
        {"a soldier at the base", C::Make<Level6Manager>(), "Soldier", "Human", Outcome::None},
        {"the captain tank at the line", C::Make<Level9Manager>(), "EnemyTank2Captain", "Tank",
         Outcome::Lost},
        {"another tank at the line", C::Make<Level9Manager>(), "EnemyTank2Captain2", "Tank", Outcome::None},
        {"a jeep at the checkpoint", C::Make<Level20Manager>(JeepPatrol), "Jeep3", "Tank", Outcome::Lost},
        {"a shielded truck at the checkpoint", C::Make<Level20Manager>(JeepPatrol), "Truck", "Sheild",
         Outcome::Lost},
        {"a soldier at the checkpoint", C::Make<Level20Manager>(JeepPatrol), "Soldier", "Human",
         Outcome::None},
        {"a helicopter at the base", C::Make<Level19Manager>(HelicopterHunt), "Gunship", "Heli",
         Outcome::Lost},
        {"a jet over the base", C::Make<Level19Manager>(HelicopterHunt), "Jet", "Jet", Outcome::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleScript& script = c.make(*this);
        // The volume is in place before the first frame, and the arriving object is created after
        // it, so the entry is a real crossing from outside.
        TriggerOn(script);
        EnemyAI::StopAll = false;
        Frames(1);
        Arrive(c.arrival, c.tag);
        // Read right after Arrive(), with no waiting: these losses skip the five-second delay that
        // the counter rules have.
        EXPECT_EQ(Flags(), c.outcome) << "lost in the same call";
        EXPECT_EQ(EnemyAI::StopAll, c.outcome == Outcome::Lost);
        EXPECT_EQ(speaker->isPlaying(), c.outcome == Outcome::Lost);
    }
}

// The boat within ten units loses at once, even in the frame the troops' count is met; farther off it does
// not.
TEST_F(RuleScriptTest, TheBoatThatLandsLosesBeforeTheCountWins) {
    // The boat lies on the x axis from the script at the same height, so `distance` is the whole
    // distance between them. 9.5 and 10.5 sit on either side of the ten-unit limit.
    struct Case {
        const char* name;
        float distance;
        Outcome outcome;
    };
    const Case cases[] = {
        {"landing with the count met", 9.5f, Outcome::Lost},
        {"just off the bank", 10.5f, Outcome::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level17Manager& script = Script<Level17Manager>();
        script.transform().SetPosition(kZone);
        engine::GameObject& boat = runtime->CreateObject("Boat");
        boat.transform().SetPosition(kZone + glm::vec3(c.distance, 0.0f, 0.0f));
        script.Boat = &boat;
        EnemyAI::StopAll = false;
        Frames(1);
        Set({.human = 6, .rpg = 3, .heli = 2});
        Frames(1);
        // Of the two outcomes only the landing shows here. The win has been declared as well,
        // which the stopped enemies confirm, but its flag still waits for the delay.
        EXPECT_EQ(Flags(), c.outcome == Outcome::Lost ? Outcome::Lost : Outcome::None)
            << "a landing loses at once";
        EXPECT_TRUE(EnemyAI::StopAll);
        Seconds(5.5f);
        EXPECT_EQ(Flags(), c.outcome);
    }
}

// Once the captain tank has crossed, the tower's fall changes nothing; once the tower fell, the tank's
// crossing changes nothing.
TEST_F(RuleScriptTest, TheFirstOutcomeOfATwoWayMissionStands) {
    for (const bool towerFirst : {true, false}) {
        SCOPED_TRACE(towerFirst ? "tower first" : "tank first");
        Level9Manager& script = Script<Level9Manager>();
        TriggerOn(script);
        EnemyAI& tower = Unit("Selector", {40.0f, 0.0f, 40.0f});
        script.Tower = &tower;
        Frames(1);
        // The two frames that follow let the script see the fallen tower before the tank crosses.
        // The win is then declared but not yet flagged, and the crossing, which would otherwise
        // lose at once, must not overtake it.
        if (towerFirst) tower.Destroy_Me();
        Frames(2);
        Arrive("EnemyTank2Captain", "Tank");
        // In the other order the loss is already flagged when the tower falls, and the six seconds
        // below leave time for a wrong win to appear.
        if (!towerFirst) tower.Destroy_Me();
        Seconds(6.0f);
        EXPECT_EQ(Flags(), towerFirst ? Outcome::Won : Outcome::Lost);
    }
}

// Convoy escort wins and loses through the mission manager's report (3 s), safe passage wins at once and
// loses after its own 5 s; in both the first outcome stands.
TEST_F(RuleScriptTest, TheFriendlyTankThatArrivesWinsAndALostOneLoses) {
    // Each case is read three times: right after the arrival, at 3.5 s and at 6 s. That separates
    // an immediate outcome from the manager's 3 s report and from a script's own 5 s delay.
    struct Case {
        const char* name;
        bool escort;  // else safe passage
        bool destroyed;
        const char* arrival;
        Outcome atOnce;
        Outcome after3s;
        Outcome after6s;
    };
    // The names show two ways of matching: the escort accepts "FriendTank (1)", with something
    // after the name, while safe passage refuses "FriendTank2".
    const Case cases[] = {
        {"escort: a FriendTank arrives", true, false, "FriendTank (1)", Outcome::None, Outcome::Won,
         Outcome::Won},
        {"escort: an enemy tank arrives", true, false, "Tank", Outcome::None, Outcome::None, Outcome::None},
        {"escort: the tank is destroyed first", true, true, "FriendTank", Outcome::None, Outcome::Lost,
         Outcome::Lost},
        {"passage: FriendTank arrives", false, false, "FriendTank", Outcome::Won, Outcome::Won, Outcome::Won},
        {"passage: another name arrives", false, false, "FriendTank2", Outcome::None, Outcome::None,
         Outcome::None},
        {"passage: the tank is destroyed first", false, true, "FriendTank", Outcome::None, Outcome::None,
         Outcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are cast to the common base because the conditional operator needs one
        // type for its two results.
        RuleScript& script = c.escort ? static_cast<RuleScript&>(Script<Level7Manager>())
                                      : static_cast<RuleScript&>(Script<Level10Manager>());
        TriggerOn(script);
        // All of these are statics that the case before may have changed. `once` starts at true so
        // that a declaration which clears it can be seen.
        EnemyAI::StopAll = RPG_Shooter::stop = FreindTankAI::StaticDestroyed = false;
        GlassTexture::once = true;
        own->Play();
        Frames(1);
        if (c.destroyed) {
            // The loss is signalled by the static flag alone, with no friendly tank in the scene.
            // The frame after it lets the script declare the loss before the friendly tank arrives
            // below, which must then change nothing.
            FreindTankAI::StaticDestroyed = true;
            Frames(1);
        }
        Arrive(c.arrival, "Tank");
        EXPECT_EQ(Flags(), c.atOnce);
        const bool decided = c.after6s != Outcome::None;
        EXPECT_EQ(EnemyAI::StopAll, decided);
        // Worked through: for the escort's win `decided` is true and the inner bracket is true, so
        // false is expected. For safe passage's win the inner bracket is false, so true is
        // expected, as for both losses.
        EXPECT_EQ(RPG_Shooter::stop, decided && !(c.escort && !c.destroyed))
            << "the escort's win leaves them";
        EXPECT_EQ(GlassTexture::once, !(decided && !(c.escort && !c.destroyed)))
            << "the same declarations keep the cracks away";
        EXPECT_EQ(own->mute, c.escort && decided && !c.destroyed) << "the escort's win mutes its own sound";
        EXPECT_EQ(!briefing->activeSelf(), decided && c.destroyed) << "hidden by the losses only";
        Seconds(3.5f);
        EXPECT_EQ(Flags(), c.after3s);
        Seconds(2.5f);
        EXPECT_EQ(Flags(), c.after6s);
        FreindTankAI::StaticDestroyed = RPG_Shooter::stop = false;
    }
}

// The escort that reaches the base wins five seconds later, and 20 s in the intro camera hands over to the
// drone.
TEST_F(RuleScriptTest, AirCoverWinsOnTheEscortsArrivalAndHandsTheViewToTheDrone) {
    Level22Manager& script = Script<Level22Manager>();
    // Must come before the first frame: with the loss limit still at 0 the mission would be lost
    // at the first check.
    AirCover(script);
    TriggerOn(script);
    engine::GameObject& drone = runtime->CreateObject("Drone");
    engine::GameObject& intro = runtime->CreateObject("IntroCamera");
    drone.SetActive(false);
    script.Player = &drone;
    script.cam = &intro;
    Frames(1);
    Arrive("Convoy", "Friend");
    EXPECT_EQ(Flags(), Outcome::None);
    EXPECT_TRUE(EnemyAI::StopAll);
    Seconds(5.5f);
    EXPECT_EQ(Flags(), Outcome::Won);
    // About 6 s have passed, and the win has not brought the handover forward. The 15 s below pass
    // the 20 s mark, and the drone still takes over although the mission is already decided.
    EXPECT_FALSE(drone.activeSelf());
    Seconds(15.0f);
    EXPECT_TRUE(drone.activeSelf());
    EXPECT_FALSE(intro.activeSelf());
}

// The helicopters come in without turning until 15 s after the first frame; one shot down before then
// leaves an empty place in the list, and the others still turn.
TEST_F(RuleScriptTest, HelicopterHuntTurnsTheHelicoptersTowardTheirCourseAtFifteenSeconds) {
    Level19Manager& script = Script<Level19Manager>();
    HelicopterHunt(script);
    std::vector<EnemyAI*> helicopters;
    for (float x : {40.0f, 60.0f, 80.0f}) {
        EnemyAI& heli = Unit("Heli", {x, 8.0f, 40.0f});
        heli.DoNotLookat = true;
        helicopters.push_back(&heli);
        // The script's list holds references that turn empty when a unit's object goes, while the
        // test's own vector holds raw pointers. After the second helicopter is shot down, its raw
        // pointer must not be used again, so the checks below read entries 0 and 2.
        script.Helies.emplace_back(&heli);
    }
    Frames(1);
    Seconds(5.0f);
    helicopters[1]->Destroy_Me();
    // 5 s and 9.8 s make 14.8 s, just short of the turn; the 0.3 s further down leads to 15.1 s.
    Seconds(9.8f);
    EXPECT_TRUE(helicopters[0]->DoNotLookat && helicopters[2]->DoNotLookat) << "turned before 15 s";
    Seconds(0.3f);
    EXPECT_FALSE(script.Helies[1]) << "the shot-down helicopter is gone";
    EXPECT_FALSE(helicopters[0]->DoNotLookat);
    EXPECT_FALSE(helicopters[2]->DoNotLookat);
    EXPECT_TRUE(script.armed()) << "one helicopter down of five";
}

// ---- the bomber countdown

class BomberCountdownTest : public RuleScriptTest {
  public:
    /// The countdown script with its panel and label, and `bombers` bombers' worth of zones to defuse.
    Level31Manager& Countdown(int bombers) {
        // Opens its own mission instead of using Script<T>(), and sets the bomber count before the
        // first frame. The frame at the end starts the script, so it is already listening when a
        // test calls Defuse().
        OpenMission(7);
        manager->BomberCount = bombers;
        engine::GameObject& rules = runtime->CreateObject("Rules");
        Level31Manager& script = rules.AddComponent<Level31Manager>();
        engine::GameObject& panel = runtime->CreateObject("CountdownPanel");
        countdownPanel = &panel.AddComponent<Menu>();
        panel.SetActive(false);
        script.StartTimerMenu = countdownPanel;
        // Created without a parent, so the label is not part of the panel and its text can be read
        // whether the panel is shown or hidden.
        label = &Label("Countdown");
        script.Timer_Text = label;
        zone = &runtime->CreateObject("Zone").AddComponent<CheckEffectedCrowd>();
        zone->GM_Manager = manager;
        Frames(1);
        return script;
    }
    /// A bomber killed with nobody in its blast zone.
    void Defuse() { zone->CheckCount(); }

    Menu* countdownPanel = nullptr;
    engine::Text* label = nullptr;
    CheckEffectedCrowd* zone = nullptr;
};

// One defused bomber of three starts the countdown: 9 at once, one number a second, lost when 0 is shown. A
// second one starts a second run on the same counter, and from then on it falls by 2 a second.
TEST_F(BomberCountdownTest, TheSharedCountdownFallsOneASecondAndTwoASecondAfterASecondBomber) {
    struct Case {
        const char* name;
        std::vector<float> defusedAt;  // seconds after the start
        float lostAt;
    };
    const Case cases[] = {
        {"one bomber defused", {0.0f}, 9.0f},
        // 9 8 7 6 at 0..3 s, then two runs: 5 at 3.5 s, 4 at 4 s, 3, 2, 1, and 0 at 6 s.
        {"a second one 3.5 s later", {0.0f, 3.5f}, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyAI::StopAll = false;
        // Three bombers, so that even the case with two defused leaves one over and the countdown
        // can run out instead of being won.
        Level31Manager& script = Countdown(3);
        float now = 0.0f;
        for (float at : c.defusedAt) {
            // Waits for the time between two defusals: 0 s for the first, then 3.5 - 0 = 3.5 s for
            // the second.
            Seconds(at - now);
            now = at;
            Defuse();
            Frames(1);
        }
        EXPECT_TRUE(countdownPanel->gameObject().activeSelf());
        // Stops 0.2 s before the loss. One bomber: 9 - 0 - 0.2 = 8.8 s. Two bombers: 6 - 3.5 - 0.2
        // = 2.3 s after the second one, with 1 on show since 5.5 s. The 0.4 s below then crosses
        // the moment of the loss.
        Seconds(c.lostAt - now - 0.2f);
        EXPECT_FALSE(GameManager::GameOver) << "lost with " << label->text << " shown";
        EXPECT_EQ(label->text, "1");
        Seconds(0.4f);
        EXPECT_TRUE(GameManager::GameOver);
        EXPECT_TRUE(EnemyAI::StopAll);
        EXPECT_EQ(label->text, "0");
        EXPECT_EQ(script.count(), 0);
        EXPECT_FALSE(manager->HasOutcome() && GameManager::LevelCleared);
    }
}

// The last bomber defused while the countdown runs wins: the countdown stops where it was, its panel goes,
// and it never turns the reported win into a loss. A script switched off hears no more bombers.
TEST_F(BomberCountdownTest, TheLastBomberStopsTheCountdownAndASwitchedOffScriptHearsNothing) {
    // Defused with 2 shown: the win is reported now and follows 3 s later, after the countdown would have
    // reached 0.
    Countdown(2);
    Defuse();
    // 9 is shown at once and 2 from the seventh second, so at 7.5 s the label stands in the middle
    // of a step.
    Seconds(7.5f);
    EXPECT_EQ(label->text, "2");
    Defuse();
    // Far longer than the two seconds the countdown had left and the 3 s report, so a countdown
    // still running would have shown 0 and lost the mission.
    Seconds(12.0f);
    EXPECT_TRUE(GameManager::LevelCleared);
    EXPECT_FALSE(GameManager::GameOver);
    EXPECT_EQ(label->text, "2");
    EXPECT_FALSE(countdownPanel->gameObject().activeSelf()) << "the alert stays up after the win";

    Level31Manager& silent = Countdown(3);
    // Switched off after its first frame, when it had already started. Switching off must
    // therefore end the listening as well, not just the frame updates.
    silent.SetEnabled(false);
    Defuse();
    Seconds(12.0f);
    EXPECT_FALSE(countdownPanel->gameObject().activeSelf());
    // The counter still holds its starting value, so no run was ever begun.
    EXPECT_EQ(silent.count(), Level31Manager::kCountdownSeconds);
    EXPECT_FALSE(GameManager::GameOver);
}

// A purchase needs the whole price: one coin or one unit of cash short opens the store and spends nothing.
// Once bought, further presses of either control spend nothing.
TEST_F(RuleScriptTest, TheMissileIsBoughtOnlyWithTheWholePriceAndOnlyOnce) {
    struct Case {
        const char* name;
        bool coins;
        int balance;
        bool bought;
    };
    const Case cases[] = {
        {"9 coins", true, 9, false},
        {"10 coins", true, 10, true},
        {"9999 cash", false, 9999, false},
        {"10000 cash", false, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMission(7);
        engine::GameObject& shop = runtime->CreateObject("Shop");
        Level33Manager& drop = shop.AddComponent<Level33Manager>();
        engine::GameObject& store = runtime->CreateObject("Store");
        drop.StoreMenu = &store.AddComponent<Menu>();
        store.SetActive(false);
        engine::GameObject& button = runtime->CreateObject("MissileButton");
        button.SetActive(false);
        drop.MessileBtn = &button;
        const std::string_view key = c.coins ? keys::kCoins : keys::kMoney;
        const std::string_view other = c.coins ? keys::kMoney : keys::kCoins;
        ProfileStore profile(runtime->store());
        profile.SetInt(key, c.balance);
        // Enough for either price, so paying from the wrong balance would succeed and be noticed.
        profile.SetInt(other, 50000);
        profile.SetInt(keys::kMessileLock, 0);
        c.coins ? drop.BuyMessileCoins() : drop.BuyMessileMoney();
        // The cases lie right at the prices: with 10 coins the purchase leaves 0, and with 9 it
        // leaves all 9.
        const int price = c.coins ? Level33Manager::kCoinPrice : Level33Manager::kCashPrice;
        EXPECT_EQ(profile.GetInt(key), c.bought ? c.balance - price : c.balance);
        EXPECT_EQ(profile.GetInt(other), 50000) << "the other balance is never touched";
        EXPECT_EQ(profile.GetInt(keys::kMessileLock), c.bought ? 1 : 0);
        EXPECT_EQ(button.activeSelf(), c.bought);
        EXPECT_EQ(store.activeSelf(), !c.bought);
        if (!c.bought) continue;
        // The other balance still holds 50000, so a control that looked at the balance alone would
        // sell a second time. The refusal has to come from the missile already being owned, and it
        // must not open the store either, although the balance just used is now empty.
        drop.BuyMessileCoins();
        drop.BuyMessileMoney();
        EXPECT_EQ(profile.GetInt(key), c.balance - price) << "charged again";
        EXPECT_EQ(profile.GetInt(other), 50000) << "charged again";
        EXPECT_FALSE(store.activeSelf());
    }
}

// ---- the fire control and the offer

TEST_F(RuleScriptTest, TheFireControlIsRevealedOnlyByExactlyThreeLocks) {
    struct Case {
        std::vector<int> locks;
        bool revealed;
    };
    // {2, 4} jumps over three and reveals nothing, so the rule is equality and not a minimum. {3,
    // 0} shows that the control stays once revealed, even when the locks are lost.
    const Case cases[] = {{{1, 2, 3}, true}, {{2, 4}, false}, {{3, 0}, true}};
    for (const Case& c : cases) {
        Level4Manager& script = Script<Level4Manager>();
        auto& drone = runtime->CreateObject("Fighter").AddComponent<PlayerController>();
        engine::GameObject& fire = runtime->CreateObject("Fire");
        fire.SetActive(false);
        script.P_Controler = &drone;
        script.ShootBtn = &fire;
        Frames(1);
        // One frame for each count, because the script can react only to a value that is still
        // there when it looks.
        for (int count : c.locks) {
            drone.LockTarget_count = count;
            Frames(1);
        }
        EXPECT_EQ(fire.activeSelf(), c.revealed) << ::testing::PrintToString(c.locks);
        // The reveal happens once: hiding it again keeps it hidden whatever the locks.
        fire.SetActive(false);
        drone.LockTarget_count = 3;
        Frames(1);
        // Limited to the cases already revealed. For {2, 4} the three locks just set are the first
        // ones, so a reveal here would be right.
        EXPECT_FALSE(fire.activeSelf() && c.revealed);
    }
}

TEST_F(RuleScriptTest, TheTargetLockOfferOpensOnceTenSecondsAfterTheFirstPressWithThreeTargetsOrFewer) {
    struct Case {
        int targets;
        bool opens;
    };
    for (const Case c : {Case{3, true}, Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.targets);
        Level8Manager& script = Script<Level8Manager>();
        engine::GameObject& panel = runtime->CreateObject("TargetOffer");
        panel.SetActive(false);
        script.IncreaseTargetMenu = &panel.AddComponent<Menu>();
        profile().SetInt(keys::kTargetsValue, c.targets);
        Frames(1);
        script.shootBtnPopup();
        Seconds(4.0f);
        script.shootBtnPopup();
        Seconds(5.9f);
        EXPECT_FALSE(panel.activeSelf()) << "before ten seconds";
        Seconds(0.2f);
        EXPECT_EQ(panel.activeSelf(), c.opens);
        // Closed by the player, it stays closed: the second press scheduled nothing.
        panel.SetActive(false);
        // Leads to about 15.1 s, past the 14 s at which the second press would have opened the
        // panel. The third press after it gets 11 s, also more than the ten-second wait, and must
        // do nothing.
        Seconds(5.0f);
        script.shootBtnPopup();
        Seconds(11.0f);
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST_F(RuleScriptTest, TheTargetLockOfferClosesWithTheOutcomeAndNeverOpensAfterIt) {
    for (const bool openBeforeTheWin : {true, false}) {
        SCOPED_TRACE(openBeforeTheWin ? "open when the mission is won" : "still waiting when it is won");
        Level12Manager& script = Script<Level12Manager>();
        engine::GameObject& panel = runtime->CreateObject("TargetOffer");
        panel.SetActive(false);
        script.IncreaseTargetMenu = &panel.AddComponent<Menu>();
        // Three targets still qualify for the offer, so if it stays shut, the outcome is the
        // reason and not the target count.
        profile().SetInt(keys::kTargetsValue, 3);
        Frames(1);
        script.shootBtnPopup();
        Seconds(openBeforeTheWin ? 10.1f : 4.0f);
        EXPECT_EQ(panel.activeSelf(), openBeforeTheWin);
        Set({.human = 14, .tanks = 3});
        Frames(1);
        EXPECT_FALSE(panel.activeSelf());
        // For the waiting case 4 s and 8 s make 12 s, past the offer's tenth second. The same wait
        // also outlasts the five-second delay of the win.
        Seconds(8.0f);
        EXPECT_EQ(Flags(), Outcome::Won);
        EXPECT_FALSE(panel.activeSelf()) << "the offer opened over the end of the mission";
    }
}

// ---- the time limit

TEST_F(RuleScriptTest, AnExpiredTimeLimitSwitchesTheKillRulesOff) {
    Level13Manager& script = Script<Level13Manager>();
    // With all its numbers at 0 this script wins at its first check, so one number is needed to
    // keep the mission open until the time limit.
    script.HumanNum = 3;
    auto& limit = script.gameObject().AddComponent<TimeMission>();
    limit.TimeMissionBool = true;
    limit.MissionTimeInSec = 2.0f;
    Frames(1);
    Seconds(2.1f);
    EXPECT_TRUE(GameManager::GameOver) << "lost at once";
    EXPECT_FALSE(script.enabled());
    // Cleared by hand so that the loss can't hide a later win. The three kills set next are
    // exactly what the script would need to win.
    GameManager::GameOver = false;
    GameManager::Human_killed = 3;
    Seconds(6.0f);
    EXPECT_TRUE(script.armed()) << "a switched-off script declares nothing";
    EXPECT_FALSE(GameManager::LevelCleared);
}

// ---- the fortress

TEST_F(RuleScriptTest, ThreeTanksDownBringTheFortressTowerDownAndClearTheMissionTenSecondsLater) {
    struct Case {
        int tanks;
        bool withEffect;
        bool falls;
    };
    // Two tanks are too few, three are enough and four still count, so the rule is a minimum. The
    // last case leaves TowerEffect empty, and the tower must fall and the mission clear without
    // it.
    for (const Case c : {Case{2, true, false}, Case{3, true, true}, Case{4, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.tanks << " tanks" << (c.withEffect ? "" : ", no effect"));
        OpenMission(7);
        engine::GameObject& tower = runtime->CreateObject("Tower");
        engine::GameObject& effect = runtime->CreateObject("TowerEffect");
        effect.SetActive(false);
        auto& fortress = runtime->CreateObject("Rules").AddComponent<Level36Manager>();
        fortress.Tower = &tower;
        if (c.withEffect) fortress.TowerEffect = &effect;
        Frames(1);
        GameManager::Tanks_destroyed = c.tanks;
        Frames(2);
        // Asks the script's reference and not `tower`, whose object no longer exists once the
        // tower has fallen.
        EXPECT_EQ(!fortress.Tower, c.falls) << "the tower";
        EXPECT_EQ(effect.activeSelf(), c.falls && c.withEffect) << "its effect";
        // Brackets the ten-second delay: not cleared at 9.8 s, cleared at 10.2 s.
        Seconds(9.8f);
        EXPECT_FALSE(GameManager::LevelCleared);
        Seconds(0.4f);
        EXPECT_EQ(GameManager::LevelCleared, c.falls);
        EXPECT_FALSE(GameManager::GameOver);
    }
}

// ---- the mission's own texts

TEST_F(RuleScriptTest, AMissionStartedWithoutTheSelectionScreenWritesItsOwnTexts) {
    struct Case {
        const char* storedName;
        bool written;
    };
    // The stored level name decides: empty or another mission's name means the texts are written.
    // In the third case the names match, so nothing is written, even though the selected mission
    // is 7 and not 1.
    for (const Case c : {Case{"", true}, Case{"Basic Training", true}, Case{"Tank Column", false}}) {
        SCOPED_TRACE(c.storedName);
        ProfileStore store = profile();
        store.DeleteAll();
        store.SetString(keys::kLevelName, c.storedName);
        store.SetString(keys::kLevelObjective, "kept");
        store.SetInt(keys::kMissionSelected, 7);
        // Mission 1 has one challenge completed already. The first slot is therefore expected to
        // read "Completed" further down, while the second keeps its own text.
        store.SetInt(keys::CompletedChallenges(1), 1);
        OpenMission(7);
        // Built switched off, so that it wakes with its fields set, as a scene's object does.
        engine::GameObject& holder = runtime->CreateObject("Texts");
        holder.SetActive(false);
        auto& texts = holder.AddComponent<MissionTexts>();
        texts.Mission = 1;
        texts.LevelName = "Tank Column";
        texts.MissionObjective = "Destroy all 5 tanks";
        texts.ClearMessage = "Column stopped";
        texts.FailedMessage = "The column got through";
        texts.Challenges = {"Destroy 3 tanks", "Kill 4 soldiers"};
        // Waking the object is enough: the checks follow without a frame in between, so the texts
        // have to be written during this call.
        holder.SetActive(true);
        EXPECT_EQ(store.GetString(keys::kLevelObjective), c.written ? "Destroy all 5 tanks" : "kept");
        EXPECT_EQ(store.GetInt(keys::kMissionSelected), c.written ? 1 : 7);
        if (!c.written) continue;
        EXPECT_EQ(store.GetString(keys::kLevelName), "Tank Column");
        EXPECT_EQ(store.GetString(keys::kClearMessage), "Column stopped");
        EXPECT_EQ(store.GetString(keys::kFailedMessage), "The column got through");
        // The total comes from the length of the Challenges list, and the completed one is still
        // included in it.
        EXPECT_EQ(store.GetInt(keys::TotalChallenges(1)), 2);
        EXPECT_EQ(store.GetString(keys::Challenges(0)), "Completed");
        EXPECT_EQ(store.GetString(keys::Challenges(1)), "Kill 4 soldiers");
    }
}

}  // namespace
