// The in-mission menus: panels, scopes, resuming and the loads that leave the mission.
#include <fstream>
#include <functional>

#include "engine/ui/slider.h"
#include "mission_fixture.h"

namespace {

namespace keys = profile_keys;

using GamplaymanagerTest = MissionFixture;

// No frame is run here, so everything checked happens as the handler object is activated. The
// fixture leaves the loading panel shown on purpose; otherwise its being hidden would prove
// nothing.
TEST_F(GamplaymanagerTest, OnCreationItPublishesItselfHidesTheLoadingPanelAndReshowsTheCurrentOne) {
    OpenMission(7);
    EXPECT_EQ(gamplaymanager::instance.get(), menus);
    EXPECT_FALSE(Shown(loading));
    EXPECT_TRUE(Shown(play));
    EXPECT_EQ(gamplaymanager::async1, nullptr);
}

// With no current panel ShowMenu does nothing at all. With one, it hides that panel, shows the new
// one and makes it current, while Showothermenu only adds a panel on top and hides none.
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

// The first two weapon numbers pick an overlay by the selected model, and each has its own profile
// key. Minigun model 1 is stored, so 0 shows Gun1; no missile model is stored, so its selection
// reads as 0 and 1 shows Missile0. The rocket has a single overlay, and 3 clears them all.
TEST_F(GamplaymanagerTest, ScopesFollowTheWeaponAndTheSelectedModels) {
    OpenMission(7);
    auto makeOverlay = [&](const char* name) {
        return engine::Ref<engine::GameObject>(&runtime->CreateObject(name));
    };
    menus->MiniGunScope = {makeOverlay("Gun0"), makeOverlay("Gun1")};
    menus->MissileScope = {makeOverlay("Missile0"), makeOverlay("Missile1")};
    menus->RocketScope = makeOverlay("Rocket");
    ProfileStore store = profile();
    store.SetInt(keys::kMiniGunSelected, 1);
    // All five overlays are collected so that each check compares the complete list of active
    // ones, which also catches an overlay the previous call left on.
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
        // The mission is left with time still slowed, as from a pause. Leaving must put the scale
        // back to 1 at once, as the load waits on a delay of one second.
        runtime->clock().SetTimeScale(GameManager::kPausedTimeScale);
        c.leave(*menus, cleared);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
        EXPECT_FALSE(GameManager::LevelCleared);
        EXPECT_TRUE(Shown(loading));
        EXPECT_FALSE(Shown(cleared));
        // The load is still unstarted at 0.9 s and has begun by 1.1 s. The null check also holds
        // in the later rows, so each new mission has to clear the operation of the one before.
        Seconds(0.9f);
        EXPECT_EQ(gamplaymanager::async1, nullptr);
        Seconds(0.2f);
        ASSERT_NE(gamplaymanager::async1, nullptr);
        // A copy of the handle is kept, so the checks after the scene change do not depend on what
        // the static holds by then.
        const auto operation = gamplaymanager::async1;
        Frames(5);
        EXPECT_TRUE(operation->isDone());
        EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
        EXPECT_EQ(runtime->scenes().activeScene().index, c.buildIndex);
    }
}

TEST_F(GamplaymanagerTest, ALoadThatCannotStartReturnsToThePanelWithANotice) {
    // Mission 4 at build index 7 has no successor at 8 in this catalogue once 8 is gone; the pause panel's
    // main menu has no "Menu" scene in a catalogue without one. Both go back to where the player was.
    std::ofstream(assets_ / "scenes" / "catalogue.json") << R"({"scenes": [
        {"index": 7, "name": "Mission4", "file": "empty.json"},
        {"index": 8, "name": "Broken", "file": "missing.json"}]})";
    // An entry whose scene file does not exist is still accepted by the catalogue; the failure
    // appears only when that scene is loaded, which is the first case. The second has no entry
    // named "Menu" to find at all.
    ASSERT_EQ(runtime->scenes().LoadCatalogue(), "");
    struct Case {
        const char* name;
        std::function<void(gamplaymanager&, Menu*)> leave;
        bool fromPause;
    };
    const Case cases[] = {
        {"next mission whose scene file is missing", [](gamplaymanager& m, Menu* p) { m.Next(p); }, false},
        {"main menu not in the catalogue", [](gamplaymanager& m, Menu* p) { m.Mainmenu(p); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMission(7);
        engine::GameObject& noticeObject = runtime->CreateObject("Notice");
        auto& notice = noticeObject.AddComponent<engine::Text>();
        // Each OpenMission builds a new handler, so the notice label has to be made and attached
        // again for every case.
        menus->LoadNotice = &notice;
        Frames(1);
        Menu* from = cleared;
        // The player has to be on the panel that is left, since the failed load must return to
        // that same panel: the pause panel for the main menu, the accomplished one for the next
        // mission.
        if (c.fromPause) {
            menus->GamePause();
            Frames(1);
            from = pause;
        } else {
            GameManager::LevelCleared = true;
            Frames(1);
        }
        ASSERT_TRUE(Shown(from));
        c.leave(*menus, from);
        Seconds(1.5f);
        EXPECT_EQ(runtime->scenes().activeScene().index, 7) << "the mission stays";
        EXPECT_FALSE(Shown(loading)) << "the loading panel is not left up";
        EXPECT_TRUE(Shown(from)) << "the panel the player left from is back";
        EXPECT_TRUE(noticeObject.activeSelf());
        EXPECT_NE(notice.text.find("Could not load"), std::string::npos) << notice.text;
        EXPECT_EQ(GameManager::GamePaused, c.fromPause) << "back on the pause panel the mission is paused";
        // In the main menu case the mission is paused again while this runs, so the notice has to
        // time out during a pause too.
        Seconds(gamplaymanager::kNoticeSeconds + 0.5f);
        EXPECT_FALSE(noticeObject.activeSelf()) << "the notice goes away";
        // These flags are static, and a value left here would reach the next case.
        GameManager::GamePaused = GameManager::LevelCleared = false;
    }
}

TEST_F(GamplaymanagerTest, TheSensitivityIsKeptInTheProfileFromMissionToMission) {
    auto slider = [&]() -> engine::Slider& {
        engine::GameObject& object = runtime->CreateObject("Sensitivity");
        auto& made = object.AddComponent<engine::Slider>();
        made.minValue = 0.3f;
        made.maxValue = 3.0f;
        // The slider's own start is 1.0, well apart from the 1.8 stored later, so the second
        // mission can show 1.8 only by reading the profile.
        made.SetValue(1.0f);
        return made;
    };
    // Built before the handler, as the scene's slider is: the handler reads it on creation.
    auto open = [&](engine::Slider*& made) {
        engine::LoadError error;
        ASSERT_TRUE(runtime->scenes().LoadScene(*runtime->scenes().FindScene(3), error, true));
        made = &slider();
        engine::GameObject& handler = runtime->CreateObject("MenuHandler");
        // The handler stays inactive until MySlider is set, because it reads the slider and the
        // stored value on activation.
        handler.SetActive(false);
        handler.AddComponent<gamplaymanager>().MySlider = made;
        handler.SetActive(true);
        Frames(1);
    };
    engine::Slider* first = nullptr;
    open(first);
    EXPECT_FLOAT_EQ(first->value, 1.0f) << "without a stored sensitivity the slider keeps its own start";
    // Opening a mission must not write the default back; the key appears only once the slider is
    // moved, and then straight away, without a save step.
    EXPECT_FALSE(profile().HasKey(keys::kSliderSensitivity));
    first->SetValue(1.8f);
    EXPECT_FLOAT_EQ(profile().GetFloat(keys::kSliderSensitivity), 1.8f);
    engine::Slider* second = nullptr;
    open(second);
    EXPECT_FLOAT_EQ(second->value, 1.8f) << "the next mission starts where the player left the slider";
}

// A stored 1 under this key means the sound is off, and a missing key reads as 0, which is on.
// Resume then restores time and the pause flag but leaves the listener at 0.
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
    // Lowered first, so that a true left by earlier code cannot pass for the work of
    // ContinueToMission. It is lowered again at the end for the tests that follow.
    GameManager::StartMission = false;
    menus->ContinueToMission();
    EXPECT_TRUE(GameManager::StartMission);
    menus->TutorialCompleted();
    EXPECT_EQ(profile().GetInt(keys::kTutorialLevel), 1);
    GameManager::StartMission = false;
}

}  // namespace
