// The front end through the real program: a player's first launch, a returning player's launch, and the road
// from the menu into a mission, driven by taps from a script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_process.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

class FrontEndProgramTest : public ::testing::Test {
  protected:
    FrontEndProgramTest()
        : dir_(fs::temp_directory_path() / ("valkoreth-front-end-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~FrontEndProgramTest() override { fs::remove_all(dir_); }

    /// Runs the game from build 0 on this test's profile with the script, and returns the state it dumped.
    nlohmann::json Play(const std::string& script) {
        const fs::path file = dir_ / "run.script";
        std::ofstream(file) << script << "at 30 quit\n";
        const fs::path state = dir_ / "state.json";
        fs::remove(state);
        const Outcome outcome =
            RunGame({"--headless", "--seed", "1", "--data-dir", (dir_ / "data").string(), "--profile",
                     Profile().string(), "--script", file.string(), "--dump-state", state.string()});
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }
    fs::path Profile() const { return dir_ / "profile.sqlite3"; }
    /// Writes keys into the profile before the game runs.
    template <class Fill>
    void Prepare(Fill fill) {
        engine::StoreOpenResult opened = engine::KeyValueStore::Open(Profile());
        ASSERT_TRUE(opened) << opened.error.message;
        fill(*opened.store);
        ASSERT_TRUE(opened.store->WaitUntilSaved());
    }
    static int Scene(const nlohmann::json& state) { return state["scene"]["buildIndex"].get<int>(); }
    static nlohmann::json Key(const nlohmann::json& state, const std::string& key) {
        return state["profile"].contains(key) ? state["profile"][key]["value"] : nlohmann::json();
    }

    static bool Active(const nlohmann::json& state, const std::string& path) {
        for (const nlohmann::json& object : state["objects"]) {
            if (object.value("path", "") == path) return object.value("active", false);
        }
        return false;
    }
    /// A field of a component of the object at `path` in a dumped state; null when there is none.
    static nlohmann::json Field(const nlohmann::json& state, const std::string& path,
                                const std::string& component, const std::string& field) {
        for (const nlohmann::json& object : state["objects"]) {
            if (object.value("path", "") != path) continue;
            for (const nlohmann::json& found : object["components"]) {
                if (found.value("class", "") == component)
                    return found["fields"].value(field, nlohmann::json());
            }
        }
        return nlohmann::json();
    }

    fs::path dir_;
};

TEST_F(FrontEndProgramTest, AFirstLaunchGoesFromTheSplashToTheFirstRunScene) {
    const nlohmann::json state = Play("at 3 quit\n");
    EXPECT_EQ(Scene(state), 28);
}

TEST_F(FrontEndProgramTest, AReturningPlayerReachesTheMenuWithEveryKeyKept) {
    Prepare([](engine::KeyValueStore& store) {
        store.SetInt("TutorialLevel", 1);
        store.SetInt("LevelsCleared", 3);
        store.SetInt("Coins", 420);
        store.SetFloat("SliderSensitivity", 6.5f);
        store.SetText("LevelName", "Lock and Load");
        store.SetInt("HeavyDrone", 1);
    });
    const nlohmann::json state = Play("at 3 quit\n");
    EXPECT_EQ(Scene(state), 2);
    EXPECT_EQ(Key(state, "TutorialLevel"), 1);
    EXPECT_EQ(Key(state, "LevelsCleared"), 3);
    EXPECT_EQ(Key(state, "Coins"), 420);
    EXPECT_EQ(Key(state, "SliderSensitivity"), 6.5);
    EXPECT_EQ(Key(state, "LevelName"), "Lock and Load");
    EXPECT_EQ(Key(state, "HeavyDrone"), 1);
}

TEST_F(FrontEndProgramTest, ALockedMissionCannotBePickedAnOpenOneStartsItsScene) {
    Prepare([](engine::KeyValueStore& store) {
        store.SetInt("TutorialLevel", 1);
        store.SetInt("LevelsCleared", 4);
        store.SetInt("Popsupmenu", 1);
    });
    const std::string pages = "/Canvas/Missions/List/Pages/";
    const std::string openList = "at 2 press /Canvas/Home/Play\n";
    // Mission 6 is beyond the progress: pressing it leaves the newest open mission (4) selected.
    nlohmann::json state = Play(openList + "at 2.5 press " + pages + "Page1/Mission6\nat 3 quit\n");
    EXPECT_EQ(Scene(state), 2);
    EXPECT_EQ(Key(state, "MissionSelected"), 4);

    state = Play(openList + "at 2.5 press " + pages +
                 "Page0/Mission4\nat 2.6 press /Canvas/Missions/Start\nat 7 quit\n");
    EXPECT_EQ(Scene(state), 7);
    EXPECT_EQ(Key(state, "MissionSelected"), 4);
    EXPECT_EQ(Key(state, "LevelName"), "Night Shift");

    state = Play(openList + "at 2.5 press " + pages +
                 "Page0/Mission0\nat 2.6 press /Canvas/Missions/Start\nat 7 quit\n");
    EXPECT_EQ(Scene(state), 3);
}

TEST_F(FrontEndProgramTest, DraggingAcrossTheHangarCardsPagesThroughTheModels) {
    struct Case {
        const char* what;
        int toX;
        double seconds;
        int drone;
    };
    // The finger goes down over the drone preview and moves left, toward the next card.
    const Case cases[] = {
        {"a quick swipe", 300, 0.1, 1},
        {"a slow drag most of the way over", 40, 1.0, 1},
        {"a slow short drag", 380, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare([](engine::KeyValueStore& store) {
            store.SetInt("TutorialLevel", 1);
            store.SetInt("RavenDrone", 1);
            store.SetInt("HeavyDrone", 1);
            store.SetInt("DroneSelected", 0);
        });
        std::string script = "at 2 press /Canvas/Home/Hangar\nat 2.5 touch down 1 460 300\n";
        for (int step = 1; step <= 4; ++step) {
            const int x = 460 + (c.toX - 460) * step / 4;
            script += "at " + std::to_string(2.5 + c.seconds * step / 4) + " touch move 1 " +
                      std::to_string(x) + " 300\n";
        }
        script += "at " + std::to_string(2.55 + c.seconds) + " touch up 1 " + std::to_string(c.toX) +
                  " 300\nat 4.5 quit\n";
        const nlohmann::json state = Play(script);
        EXPECT_EQ(Key(state, "DroneSelected"), c.drone);
    }
}

TEST_F(FrontEndProgramTest, TheStoreOpenedMidTourCoversTheToursHighlightedControl) {
    // The tour highlights the drones' > button; the hangar's + opens the store over it. A tap where the >
    // lies must land on the store, not page the drones behind it.
    const nlohmann::json state = Play(
        "at 3 press /Canvas/Home/Hangar\nat 3.5 press /Canvas/Hangar/Wallet/Add\nat 4 tap 598 324\nat 5 "
        "quit\n");
    ASSERT_EQ(Scene(state), 28);
    EXPECT_TRUE(Active(state, "/Canvas/Hangar/Store"));
    EXPECT_EQ(Field(state, "/Canvas/Hangar/Categories/Drones", "ModelSelection", "CurrentValue"), 0);
    EXPECT_EQ(Field(state, "/Canvas/Tour/Penal2/Text", "Text", "text"), "Select the Heavy Drone from Hanger");
}

}  // namespace
