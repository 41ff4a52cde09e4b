/*
 * Gives the mission tests a small but complete game to run in, without asset files of the project.
 * The constructor writes a catalogue and an empty scene to a temporary directory and starts a
 * runtime on it; OpenMission then loads one of those scenes and wires the panels, the menu handler
 * and the manager to each other. Tests adjust the public pointers and advance time through Frames
 * or Seconds, since nothing moves between frames. The order is open, configure, run a first frame
 * for the start-up work, and then act and check.
 */
#pragma once
// A mission scene built in code: catalogue entries for the main menu and a few missions, the mission manager,
// the menu handler with its panels, and the challenge bars. Frames run headless at 60 per second.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/map_manager.h"

// Every test gets a new runtime, but the statics of GameManager and gamplaymanager belong to the
// process. The fixture does not reset them, so a test that sets one which opening a mission leaves
// alone has to restore it.
class MissionFixture : public ::testing::Test {
  protected:
    MissionFixture()
        : assets_(std::filesystem::temp_directory_path() /
                  ("valkoreth-mission-" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        // The process id in the path keeps test programs that run side by side out of each other's
        // files. The files have to exist before LoadCatalogue reads them below.
        fs::create_directories(assets_ / "scenes");
        std::ofstream(assets_ / "scenes" / "catalogue.json") << R"({"scenes": [
            {"index": 2, "name": "Menu", "file": "empty.json"},
            {"index": 3, "name": "Mission0", "file": "empty.json"},
            {"index": 7, "name": "Mission4", "file": "empty.json"},
            {"index": 8, "name": "Mission5", "file": "empty.json"}]})";
        std::ofstream(assets_ / "scenes" / "empty.json") << "[]";
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{1, assets_});
        RegisterGameClasses(runtime->registry());
        // A constructor cannot use the ASSERT macros, which return from the function, so a bad
        // catalogue is reported with EXPECT.
        EXPECT_EQ(runtime->scenes().LoadCatalogue(), "");
    }
    ~MissionFixture() override { std::filesystem::remove_all(assets_); }

    /// Loads the mission at `buildIndex` and builds the manager, the handler and the panels into it.
    void OpenMission(int buildIndex) {
        // Called again within a test, this repoints all the panel, bar, manager and handler
        // members at the new mission's objects, so pointers copied earlier no longer refer to the
        // current one.
        engine::LoadError error;
        ASSERT_TRUE(runtime->scenes().LoadScene(*runtime->scenes().FindScene(buildIndex), error, true));
        auto panel = [&](const char* name, bool shown) -> Menu& {
            engine::GameObject& object = runtime->CreateObject(name);
            object.SetActive(shown);
            return object.AddComponent<Menu>();
        };
        play = &panel("PlayControls", true);
        pause = &panel("PauseMenu", false);
        cleared = &panel("AccomplishedMenu", false);
        failed = &panel("FailedMenu", false);
        loading = &panel("LoadingMenu", true);
        engine::GameObject& handlerObject = runtime->CreateObject("MenuHandler");
        // Kept inactive while its fields are filled, because the handler uses CurrentMenu and the
        // loading panel the moment it is activated.
        handlerObject.SetActive(false);
        menus = &handlerObject.AddComponent<gamplaymanager>();
        menus->CurrentMenu = play;
        menus->gamplaymenu = play;
        menus->loadingmenu = loading;
        handlerObject.SetActive(true);
        engine::GameObject& managerObject = runtime->CreateObject("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        manager->Levelclear_menu = cleared;
        manager->Pause_Menu = pause;
        manager->GameOver_Menu = failed;
        manager->gameplaymenu = play;
        manager->Manager = menus;
        clearedBar = &runtime->CreateObject("ClearedBar").AddComponent<engine::Image>();
        failedBar = &runtime->CreateObject("FailedBar").AddComponent<engine::Image>();
        manager->ChallengesFillerMissionCompleted = clearedBar;
        manager->ChallengesFillerMissionFailed = failedBar;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 1.9 s gives 114 frames even if the multiplication comes out as 113.999.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Returned by value, but each one works on the runtime's single store, so a write through one
    // is seen through another.
    ProfileStore profile() { return ProfileStore(runtime->store()); }
    bool Shown(const Menu* menu) const { return menu->gameObject().activeSelf(); }

    std::filesystem::path assets_;
    std::unique_ptr<engine::Runtime> runtime;
    GameManager* manager = nullptr;
    gamplaymanager* menus = nullptr;
    Menu* play = nullptr;
    Menu* pause = nullptr;
    Menu* cleared = nullptr;
    Menu* failed = nullptr;
    Menu* loading = nullptr;
    engine::Image* clearedBar = nullptr;
    engine::Image* failedBar = nullptr;
};
