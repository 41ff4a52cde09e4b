// The in-mission menus: panels, scopes, resuming and the loads that leave the mission.
#include <functional>

#include "mission_fixture.h"

namespace {

namespace keys = profile_keys;

using GamplaymanagerTest = MissionFixture;

TEST_F(GamplaymanagerTest, OnCreationItPublishesItselfHidesTheLoadingPanelAndReshowsTheCurrentOne) {
    OpenMission(7);
    EXPECT_EQ(gamplaymanager::instance.get(), menus);
    EXPECT_FALSE(Shown(loading));
    EXPECT_TRUE(Shown(play));
    EXPECT_EQ(gamplaymanager::async1, nullptr);
}

TEST_F(GamplaymanagerTest, ShowMenuNeedsACurrentPanel) {
    OpenMission(7);
    menus->CurrentMenu = nullptr;
    menus->ShowMenu(pause);
    EXPECT_FALSE(Shown(pause));
    menus->CurrentMenu = play;
    menus->ShowMenu(pause);
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(Shown(play));
    EXPECT_EQ(menus->CurrentMenu.get(), pause);
    menus->Showothermenu(failed);
    EXPECT_TRUE(Shown(pause));
    EXPECT_TRUE(Shown(failed));
}

TEST_F(GamplaymanagerTest, ScopesFollowTheWeaponAndTheSelectedModels) {
    OpenMission(7);
    auto makeOverlay = [&](const char* name) { return engine::Ref<engine::GameObject>(&runtime->CreateObject(name)); };
    menus->MiniGunScope = {makeOverlay("Gun0"), makeOverlay("Gun1")};
    menus->MissileScope = {makeOverlay("Missile0"), makeOverlay("Missile1")};
    menus->RocketScope = makeOverlay("Rocket");
    ProfileStore store = profile();
    store.SetInt(keys::kMiniGunSelected, 1);
    std::vector<engine::Ref<engine::GameObject>> every = menus->MiniGunScope;
    every.insert(every.end(), menus->MissileScope.begin(), menus->MissileScope.end());
    every.push_back(menus->RocketScope);
    auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& overlay : every) {
            if (overlay->activeSelf()) names.push_back(overlay->name());
        }
        return names;
    };
    menus->ChangeScopes(0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Gun1"});
    menus->ChangeScopes(1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Missile0"});
    menus->ChangeScopes(2);
    EXPECT_EQ(shown(), std::vector<std::string>{"Rocket"});
    menus->ChangeScopes(3);
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(GamplaymanagerTest, ReplayNextAndMainMenuLoadTheirScenesAfterOneSecond) {
    struct Case {
        std::function<void(gamplaymanager&, Menu*)> leave;
        int buildIndex;
    };
    const Case cases[] = {
        {[](gamplaymanager& m, Menu* panel) { m.Replay(panel); }, 7},
        {[](gamplaymanager& m, Menu* panel) { m.Next(panel); }, 8},
        {[](gamplaymanager& m, Menu* panel) { m.Mainmenu(panel); }, 2},
    };
    for (const Case& c : cases) {
        OpenMission(7);
        Frames(1);
        GameManager::LevelCleared = true;
        Frames(1);
        runtime->clock().SetTimeScale(GameManager::kPausedTimeScale);
        c.leave(*menus, cleared);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
        EXPECT_FALSE(GameManager::LevelCleared);
        EXPECT_TRUE(Shown(loading));
        EXPECT_FALSE(Shown(cleared));
        Seconds(0.9f);
        EXPECT_EQ(gamplaymanager::async1, nullptr);
        Seconds(0.2f);
        ASSERT_NE(gamplaymanager::async1, nullptr);
        const auto operation = gamplaymanager::async1;
        Frames(5);
        EXPECT_TRUE(operation->isDone());
        EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
        EXPECT_EQ(runtime->scenes().activeScene().index, c.buildIndex);
    }
}

TEST_F(GamplaymanagerTest, ResumeRestoresTheSoundOnlyWhenItIsOn) {
    OpenMission(7);
    Frames(1);
    ProfileStore store = profile();
    store.SetInt(keys::kVol, 1);
    menus->GamePause();
    Frames(1);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 0.0f);
    menus->Resume(pause);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 0.0f);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::GamePaused);
}

TEST_F(GamplaymanagerTest, ContinueAndTutorialWriteTheirFlags) {
    OpenMission(3);
    GameManager::StartMission = false;
    menus->ContinueToMission();
    EXPECT_TRUE(GameManager::StartMission);
    menus->TutorialCompleted();
    EXPECT_EQ(profile().GetInt(keys::kTutorialLevel), 1);
    GameManager::StartMission = false;
}

}  // namespace
