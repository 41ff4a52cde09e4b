// The mission clock, the time limit and the trigger pieces through real frames, real trigger and contact
// events of the physics world, and the mission manager's real three-second reports.
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "missions/complete_fail_trigger.h"
#include "missions/level_complete_trigger.h"
#include "missions/level_failed.h"
#include "missions/level_objective_sound.h"
#include "missions/set_value_challeges_com.h"
#include "missions/time_mission.h"
#include "objectives_fixture.h"

namespace {

namespace keys = profile_keys;

class MissionClockTest : public ObjectivesFixture {
  protected:
    /// The clock with its three labels; the two end labels sit on the end panels, hidden until the outcome.
    setTimerText& Clock() {
        auto& clock = runtime->CreateObject("MissionClock").AddComponent<setTimerText>();
        clock.GameplayTimerText = &Label("PlayClock", &play->gameObject(), "--:--");
        clock.LevelCompleteTimerText = &Label("ClearedClock", &cleared->gameObject(), "--:--");
        clock.LevelFailedTimerText = &Label("FailedClock", &failed->gameObject(), "--:--");
        return clock;
    }
};

TEST_F(MissionClockTest, ShowsMinutesAndSecondsWithLeadingZerosAndUncappedMinutes) {
    struct Case {
        int quarters;
        const char* shown;
    };
    const Case cases[] = {
        {1, "00:00"},                       // a quarter second is not yet one second
        {239, "00:59"},                     // 59.75 s: seconds are floored, never rounded up to 60
        {240, "01:00"},    {262, "01:05"},  // 65.5 s
        {24000, "100:00"},                  // minutes are not capped at two digits
    };
    for (const Case& c : cases) {
        OpenMission(7);
        setTimerText& clock = Clock();
        QuarterFrames(1);
        EXPECT_EQ(setTimerText::instance.get(), &clock);
        EXPECT_TRUE(setTimerText::stop) << "the clock waits for play to begin";
        menus->ContinueToMission();
        QuarterFrames(c.quarters);
        EXPECT_EQ(clock.GameplayTimerText->text, c.shown) << c.quarters << " quarter seconds";
    }
}

TEST_F(MissionClockTest, AStoppedClockHoldsItsTimeOnTheGameClock) {
    OpenMission(7);
    setTimerText& clock = Clock();
    QuarterFrames(1);
    manager->StartTimer();
    QuarterFrames(8);
    EXPECT_FLOAT_EQ(clock.elapsedSeconds(), 2.0f);
    setTimerText::stop = true;
    QuarterFrames(8);
    EXPECT_FLOAT_EQ(clock.elapsedSeconds(), 2.0f);
    // While paused the game clock crawls, and so does the mission clock.
    setTimerText::stop = false;
    runtime->clock().SetTimeScale(GameManager::kPausedTimeScale);
    QuarterFrames(8);
    EXPECT_NEAR(clock.elapsedSeconds(), 2.0f, 1e-4f);
}

// The end panels receive the time of the frame the outcome was handled, and the count labels on those same
// hidden panels are refreshed with them.
TEST_F(MissionClockTest, TheOutcomeFreezesTheClockAndFillsBothEndPanels) {
    struct Case {
        bool won;
        bool started;
        const char* endTime;
    };
    const Case cases[] = {
        {true, true, "01:08"},  // 65 s of play and the 3 s of the report, give or take a frame
        {false, true, "01:08"},
        {false, false, "00:00"},  // a clock never started
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won" : "lost") + (c.started ? "" : ", never started"));
        ProfileStore store = profile();
        store.SetInt(keys::kMissionSelected, 4);
        store.SetInt(keys::TotalChallenges(4), 3);
        store.SetInt(keys::CompletedChallenges(4), 2);
        OpenMission(7);
        setTimerText& clock = Clock();
        engine::Text& clearedCount = Label("ClearedCount", &cleared->gameObject(), "-");
        clearedCount.gameObject().AddComponent<SetValueChallegesCom>();
        engine::Text& failedCount = Label("FailedCount", &failed->gameObject(), "-");
        failedCount.gameObject().AddComponent<SetValueChallegesCom>();
        QuarterFrames(1);
        if (c.started) menus->ContinueToMission();
        QuarterFrames(260);
        if (c.won) {
            manager->PlayMissionCompletedSound();
        } else {
            manager->PlayMissionFailedSound();
        }
        QuarterFrames(16);
        ASSERT_TRUE(Shown(c.won ? cleared : failed));
        EXPECT_TRUE(setTimerText::stop);
        EXPECT_EQ(clock.LevelCompleteTimerText->text, c.endTime);
        EXPECT_EQ(clock.LevelFailedTimerText->text, c.endTime);
        EXPECT_EQ(clearedCount.text, "2/3");
        EXPECT_EQ(failedCount.text, "2/3");
        const float frozen = clock.elapsedSeconds();
        QuarterFrames(8);
        EXPECT_EQ(clock.elapsedSeconds(), frozen);
    }
}

using TimeMissionTest = ObjectivesFixture;

TEST_F(TimeMissionTest, LosesTheFirstFrameBeyondTheLimitAndOnlyOnce) {
    struct Case {
        bool armed;
        int quarters;
        bool lost;
    };
    const Case cases[] = {
        {true, 4, false},  // exactly at the 1 s limit is still in time
        {true, 5, true},
        {false, 40, false},
    };
    for (const Case& c : cases) {
        OpenMission(7);
        auto& limit = runtime->CreateObject("TimeLimit").AddComponent<TimeMission>();
        limit.TimeMissionBool = c.armed;
        limit.MissionTimeInSec = 1.0f;
        // The clock never starts: the limit counts from the scene's first frame regardless.
        QuarterFrames(c.quarters);
        EXPECT_EQ(GameManager::GameOver, c.lost) << c.quarters << (c.armed ? " armed" : " unarmed");
        EXPECT_EQ(limit.TimeMissionBool, c.armed && !c.lost);
        if (!c.lost) continue;
        // Fired once, it stays quiet.
        GameManager::GameOver = false;
        QuarterFrames(8);
        EXPECT_FALSE(GameManager::GameOver);
    }
}

class TriggerTest : public ObjectivesFixture {
  protected:
    /// A 4-unit trigger volume at the origin.
    CompleteFailTrigger& Zone(const std::string& tag = "Untagged") {
        engine::GameObject& object = runtime->CreateObject("Zone");
        object.SetTag(tag);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(glm::vec3(4.0f));
        box.SetIsTrigger(true);
        return object.AddComponent<CompleteFailTrigger>();
    }
    /// An object of `tag` that starts well outside and is then moved into the origin by script.
    void Arrive(const std::string& tag) {
        engine::GameObject& object = runtime->CreateObject("Arrival");
        object.SetTag(tag);
        object.transform().SetPosition({20.0f, 0.0f, 0.0f});
        object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f));
        Frames(3);
        object.transform().SetPosition(glm::vec3(0.0f));
        Frames(3);
    }
    enum class Outcome { None, Won, Lost };
    /// The outcome the mission manager handled once the report's delay has run out.
    Outcome OutcomeAfterReports() {
        Seconds(3.5f);
        if (GameManager::GameOver) return Outcome::Lost;
        return GameManager::LevelCleared ? Outcome::Won : Outcome::None;
    }
};

TEST_F(TriggerTest, ArrivalsCompleteOrFailAndCompletionComesFirst) {
    struct Case {
        const char* name;
        bool complete;
        bool fail;
        const char* completeTag;
        const char* failTag;
        const char* arrival;
        Outcome outcome;
    };
    const Case cases[] = {
        {"completion", true, false, "FriendTank", "Tank", "FriendTank", Outcome::Won},
        {"failure", false, true, "FriendTank", "Tank", "Tank", Outcome::Lost},
        {"both with one tag", true, true, "Tank", "Tank", "Tank", Outcome::Won},
        {"fail tag without fail", true, false, "FriendTank", "Tank", "Tank", Outcome::None},
        {"other tag", true, true, "FriendTank", "Tank", "Human", Outcome::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMission(7);
        CompleteFailTrigger& zone = Zone();
        zone.LevelComplete = c.complete;
        zone.LevelFail = c.fail;
        zone.CompleteTag = c.completeTag;
        zone.FailTag = c.failTag;
        Frames(1);
        Arrive(c.arrival);
        EXPECT_EQ(OutcomeAfterReports(), c.outcome);
    }
}

TEST_F(TriggerTest, ATwoPartGoalNeedsTheArrivalAndTheKills) {
    OpenMission(7);
    CompleteFailTrigger& zone = Zone();
    zone.LevelComplete = true;
    zone.CompleteTag = "FriendTank";
    zone.AdditionalCompletionGoal = true;
    zone.AdditionalKills = 3;
    Frames(1);
    GameManager::Total_Kills = 5;
    Seconds(0.5f);
    EXPECT_FALSE(zone.firstConditionMet()) << "kills alone do nothing";
    GameManager::Total_Kills = 2;
    Arrive("FriendTank");
    EXPECT_TRUE(zone.firstConditionMet());
    EXPECT_EQ(OutcomeAfterReports(), Outcome::None);
    GameManager::Total_Kills = 3;
    EXPECT_EQ(OutcomeAfterReports(), Outcome::Won);
    EXPECT_FALSE(zone.AdditionalCompletionGoal);
}

TEST_F(TriggerTest, TooManyFriendlyLossesFail) {
    OpenMission(7);
    CompleteFailTrigger& zone = Zone();
    zone.AdditionalLevelFailCriteria = true;
    zone.AdditionalFriendsKilled = 2;
    Frames(1);
    GameManager::friendKilled = 1;
    EXPECT_EQ(OutcomeAfterReports(), Outcome::None);
    GameManager::friendKilled = 2;
    EXPECT_EQ(OutcomeAfterReports(), Outcome::Lost);
    EXPECT_FALSE(zone.AdditionalLevelFailCriteria);
}

// Two zones share one material; only the "Selector" zone that a FailTag object enters turns red, and it does
// so without failing the mission when LevelFail is off.
TEST_F(TriggerTest, ASelectorZoneTurnsRedOnItsOwnMaterial) {
    OpenMission(7);
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor(CompleteFailTrigger::kTintProperty, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    CompleteFailTrigger& selector = Zone("Selector");
    selector.FailTag = "Tank";
    auto& selectorLook = selector.gameObject().AddComponent<engine::MeshRenderer>();
    selectorLook.material = shared;
    CompleteFailTrigger& plain = Zone();
    plain.FailTag = "Tank";
    plain.transform().SetPosition({0.0f, 0.0f, 0.5f});
    auto& plainLook = plain.gameObject().AddComponent<engine::MeshRenderer>();
    plainLook.material = shared;
    Frames(1);
    Arrive("Tank");
    EXPECT_EQ(selectorLook.material->GetColor(CompleteFailTrigger::kTintProperty), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(plainLook.material->GetColor(CompleteFailTrigger::kTintProperty), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(OutcomeAfterReports(), Outcome::None);
}

class FailingContactTest : public TriggerTest {
  protected:
    /// A solid wall at the origin that loses the mission on contact with "Tank" or "Friend".
    LevelCompleteTrigger& Wall() {
        engine::GameObject& object = runtime->CreateObject("Wall");
        object.AddComponent<engine::BoxCollider>().SetSize({2.0f, 4.0f, 4.0f});
        auto& wall = object.AddComponent<LevelCompleteTrigger>();
        wall.Tag = "Tank";
        wall.Tag22 = "Friend";
        return wall;
    }
    /// A tank that drives its route from x = 20 through the wall.
    EnemyAI& Tank() {
        EnemyAI& tank = Unit("Tank");
        tank.patrol = {&runtime->CreateObject("From"), &runtime->CreateObject("To")};
        tank.patrol[0]->transform().SetPosition({20.0f, 0.0f, 0.0f});
        tank.patrol[1]->transform().SetPosition({-20.0f, 0.0f, 0.0f});
        tank.moveSpeed = 20.0f;
        return tank;
    }
    /// A plain body of `tag` moved by script from x = 20 into the wall.
    void Touch(const std::string& tag) {
        engine::GameObject& body = runtime->CreateObject("Body");
        body.SetTag(tag);
        body.transform().SetPosition({20.0f, 0.0f, 0.0f});
        body.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f));
        Frames(3);
        body.transform().SetPosition(glm::vec3(0.0f));
        Frames(3);
    }
};

TEST_F(FailingContactTest, AnEnemyThatTouchesItIsAPaidKillBeforeTheLoss) {
    OpenMission(7);
    LevelCompleteTrigger& wall = Wall();
    engine::Ref<EnemyAI> tank(&Tank());
    GameManager::StartMission = true;
    Seconds(1.5f);
    EXPECT_FALSE(wall.armed());
    EXPECT_TRUE(EnemyAI::StopAll);
    EXPECT_FALSE(tank) << "the tank died in the contact";
    EXPECT_EQ(GameManager::Total_Kills, 1);
    EXPECT_EQ(GameManager::Tanks_destroyed, 1);
    EXPECT_EQ(GameManager::LevelCash, 20);
    EXPECT_EQ(profile().GetInt(keys::kMoney), 20);
    EXPECT_EQ(profile().GetInt(keys::kTotalScore), 505);
    EXPECT_FALSE(GameManager::GameOver) << "the loss follows the report's delay";
    EXPECT_EQ(OutcomeAfterReports(), Outcome::Lost);
}

TEST_F(FailingContactTest, OnlyItsTwoTagsCountAndOnlyOnce) {
    struct Case {
        const char* tag;
        bool fires;
    };
    const Case cases[] = {{"Tank", true}, {"Friend", true}, {"Human", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EnemyAI::StopAll = false;
        OpenMission(7);
        LevelCompleteTrigger& wall = Wall();
        Frames(1);
        // A plain body without an EnemyAI: the loss comes without a kill.
        Touch(c.tag);
        EXPECT_EQ(!wall.armed(), c.fires);
        EXPECT_EQ(EnemyAI::StopAll, c.fires);
        EXPECT_EQ(GameManager::Total_Kills, 0);
        EXPECT_EQ(OutcomeAfterReports(), c.fires ? Outcome::Lost : Outcome::None);
    }
    // A tank that reaches the wall after it fired is neither killed nor counted.
    OpenMission(7);
    Wall();
    Frames(1);
    Touch("Friend");
    engine::Ref<EnemyAI> late(&Tank());
    GameManager::StartMission = true;
    Seconds(1.5f);
    EXPECT_TRUE(late);
    EXPECT_EQ(GameManager::Total_Kills, 0);
}

TEST_F(TriggerTest, AnObjectWithLevelFailedLosesTheMissionAndLeaves) {
    OpenMission(7);
    Frames(1);
    engine::Ref<engine::GameObject> marker(&runtime->CreateObject("Failure"));
    marker->AddComponent<LevelFailed>();
    EXPECT_EQ(OutcomeAfterReports(), Outcome::Lost);
    EXPECT_TRUE(marker) << "it stays for 4 s";
    Seconds(1.0f);
    EXPECT_FALSE(marker);
}

TEST_F(TriggerTest, TheObjectiveSoundPlaysWhenTheMissionStarts) {
    OpenMission(7);
    engine::GameObject& speaker = runtime->CreateObject("Objective");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& voice = speaker.AddComponent<LevelObjectiveSound>();
    voice.Clip = runtime->audio().clips().Find("alarm");
    ASSERT_TRUE(voice.Clip) << "the clip library has no such clip";
    EXPECT_FALSE(source.isPlaying());
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
