// The built-in pilot plays the missions through the real program, as `--headless --autoplay` runs for
// a demo: it must win each within five minutes of game time and leave the profile a cleared mission leaves;
// and with a finger on each end panel's next button it plays the campaign through, mission after mission.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_process.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
    int buildIndex;
    int rank;
    int a;
};

class AutoplayTest : public ::testing::TestWithParam<Expected> {
  protected:
    AutoplayTest()
        : dir_(fs::temp_directory_path() / ("valkoreth-autoplay-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(GetParam().buildIndex))) {
        fs::create_directories(dir_);
    }
    ~AutoplayTest() override { fs::remove_all(dir_); }
    fs::path dir_;
};

int ProfileInt(const nlohmann::json& state, const char* key) {
    const nlohmann::json& profile = state["profile"];
    return profile.contains(key) ? profile[key]["value"].get<int>() : 0;
}

TEST_P(AutoplayTest, ThePilotWinsTheMissionWithinFiveMinutes) {
    const Expected expected = GetParam();
    const fs::path state = dir_ / "state.json";
    const Outcome outcome = RunGame({"--headless", "--seed", "1", "--data-dir", (dir_ / "data").string(),
                                     "--scene", std::to_string(expected.buildIndex), "--autoplay",
                                     "--seconds", "300", "--dump-state", state.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ifstream in(state);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    const int b = expected.buildIndex;
    EXPECT_EQ(ProfileInt(dumped, "LevelsCleared"), b - 2) << "the mission was not won";
    EXPECT_EQ(ProfileInt(dumped, "MissionSelected"), b - 2);
    EXPECT_EQ(ProfileInt(dumped, "A"), expected.a);
    EXPECT_EQ(ProfileInt(dumped, "Rank"), expected.rank);
}

INSTANTIATE_TEST_SUITE_P(BasicTrainingAndNightShift, AutoplayTest,
                         ::testing::Values(Expected{3, 0, 6}, Expected{7, 1, 1}),
                         [](const ::testing::TestParamInfo<Expected>& param) {
                             return "BuildIndex" + std::to_string(param.param.buildIndex);
                         });

INSTANTIATE_TEST_SUITE_P(RuleMissions, AutoplayTest,
                         ::testing::Values(Expected{4, 0, 0}, Expected{5, 0, 0}, Expected{6, 0, 0},
                                           Expected{8, 0, 0}, Expected{9, 0, 0}, Expected{10, 0, 0},
                                           Expected{11, 0, 0}, Expected{12, 0, 7}, Expected{13, 0, 0},
                                           Expected{14, 2, 2}, Expected{15, 0, 0}, Expected{16, 0, 0},
                                           Expected{17, 0, 0}, Expected{18, 0, 0}, Expected{19, 0, 0},
                                           Expected{20, 3, 3}, Expected{21, 0, 0}, Expected{22, 0, 8},
                                           Expected{23, 0, 0}, Expected{24, 0, 0}, Expected{25, 0, 0},
                                           Expected{26, 0, 0}, Expected{27, 0, 0}),
                         [](const ::testing::TestParamInfo<Expected>& param) {
                             return "BuildIndex" + std::to_string(param.param.buildIndex);
                         });

// From Basic Training on, the next button of each accomplished panel must open the mission after it, and the
// last mission's the main menu: the scenes the program passes through, read from a dump every few seconds,
// are the build indices in order. The whole walk takes the pilot about 26 minutes of game time.
TEST(CampaignWalkTest, TheNextButtonLeadsThroughTheMissionsInOrder) {
    const fs::path dir = fs::temp_directory_path() / ("valkoreth-walk-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    constexpr int kSeconds = 2100;
    constexpr int kDumpEverySeconds = 5;
    std::ofstream script(dir / "walk.txt");
    for (int t = 20; t < kSeconds; t += 3)
        script << "at " << t << " press /Mission/Menus/Accomplished/Next\n";
    for (int t = kDumpEverySeconds; t < kSeconds; t += kDumpEverySeconds)
        script << "at " << t << " dump " << (dir / (std::to_string(t) + ".json")).string() << "\n";
    script.close();
    const Outcome outcome = RunGame({"--headless", "--seed", "1", "--data-dir", (dir / "data").string(),
                                     "--scene", "3", "--autoplay", "--seconds", std::to_string(kSeconds),
                                     "--script", (dir / "walk.txt").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.errors.substr(0, 2000);
    std::vector<int> visited;
    int cleared = 0;
    int lastScene = -1;
    for (int t = kDumpEverySeconds; t < kSeconds; t += kDumpEverySeconds) {
        std::ifstream in(dir / (std::to_string(t) + ".json"));
        ASSERT_TRUE(in) << "no dump at " << t << " s";
        const nlohmann::json dumped = nlohmann::json::parse(in);
        const int scene = lastScene = dumped["scene"]["buildIndex"].get<int>();
        if (scene >= 3 && (visited.empty() || visited.back() != scene)) visited.push_back(scene);
        cleared = ProfileInt(dumped, "LevelsCleared");
    }
    fs::remove_all(dir);
    ASSERT_FALSE(visited.empty());
    for (size_t i = 0; i < visited.size(); ++i)
        EXPECT_EQ(visited[i], 3 + static_cast<int>(i)) << "the walk left the campaign's order";
    EXPECT_EQ(visited.back(), 27) << "the walk ended before the final mission";
    EXPECT_EQ(lastScene, 2) << "the final mission's next button leads to the main menu";
    EXPECT_EQ(cleared, 25);
}

}  // namespace
