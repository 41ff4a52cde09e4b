// The real program, run as a player or a test harness runs it: exit statuses, one-line errors, the state dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_process.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : dir_(fs::temp_directory_path() / ("valkoreth-program-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~ProgramTest() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments{"--headless", "--seed", "1", "--data-dir", (dir_ / "data").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    fs::path dir_;
};

// Lines that are not log lines; the game's own errors are one line each.
std::vector<std::string> PlainLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '[') lines.push_back(line);
    }
    return lines;
}

TEST_F(ProgramTest, AHeadlessRunWritesTheStateAsJson) {
    const fs::path state = dir_ / "state.json";
    const Outcome outcome = RunGame(Headless({"--frames", "10", "--dump-state", state.string()}));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ifstream in(state);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    EXPECT_EQ(dumped["frame"], 10);
    EXPECT_NEAR(dumped["unscaledTime"].get<double>(), 10.0 / 60.0, 1e-6);
    EXPECT_EQ(dumped["timeScale"], 1.0);
    EXPECT_EQ(dumped["scene"]["buildIndex"], 0);
    for (const char* key : {"time", "listenerVolume", "statics", "profile", "objects"}) {
        EXPECT_TRUE(dumped.contains(key)) << key;
    }
    ASSERT_FALSE(dumped["objects"].empty());
    for (const nlohmann::json& object : dumped["objects"]) {
        EXPECT_TRUE(object["path"].get<std::string>().starts_with("/"));
        EXPECT_TRUE(object.contains("tag"));
        EXPECT_TRUE(object.contains("active"));
        for (const nlohmann::json& component : object["components"]) {
            EXPECT_TRUE(component.contains("class") && component.contains("enabled") && component.contains("fields"));
        }
    }
    EXPECT_TRUE(fs::exists(dir_ / "data" / "valkoreth.log"));
}

// A run is a function of its seed and inputs: the autopilot's mission, played twice, ends in the same state.
TEST_F(ProgramTest, TwoAutopilotRunsWithOneSeedEndInTheSameState) {
    std::vector<nlohmann::json> dumps;
    for (const std::string run : {"first", "second"}) {
        const fs::path state = dir_ / (run + ".json");
        const Outcome outcome = RunGame({"--headless", "--seed", "7", "--scene", "3", "--autoplay", "--frames", "3600",
                                         "--data-dir", (dir_ / run).string(), "--dump-state", state.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        std::ifstream in(state);
        dumps.push_back(nlohmann::json::parse(in));
    }
    EXPECT_GT(dumps[0]["statics"]["GameManager.Total_Kills"].get<int>(), 0) << "the pilot should have fought";
    EXPECT_EQ(dumps[0], dumps[1]) << nlohmann::json::diff(dumps[0], dumps[1]).dump(1);
}

TEST_F(ProgramTest, ScriptsLoadScenesDumpAndQuit) {
    const fs::path dump = dir_ / "menu.json";
    const fs::path script = Write("run.script", "at 0.1 load Menu\nat 0.2 dump " + dump.string() + "\nat 0.3 quit\n");
    const Outcome outcome = RunGame(Headless({"--script", script.string(), "--frames", "1000"}));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ifstream in(dump);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    EXPECT_EQ(dumped["scene"]["name"], "Menu");
    EXPECT_LT(dumped["frame"].get<int>(), 20);
}

TEST_F(ProgramTest, VersionIsOneLineWithTheName) {
    FILE* pipe = popen((std::string(VALKORETH_BINARY) + " --version 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) printed += buffer.data();
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(PlainLines(printed).size(), 1u) << printed;
    EXPECT_TRUE(printed.starts_with("VALKORETH ")) << printed;
}

TEST_F(ProgramTest, EveryFailureIsOneClearLineAndItsExitStatus) {
    const fs::path badScript = Write("bad.script", "at 1 tap 5 5\nat 2 fly away\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {{"--frames", "x"}, 2, "--frames"},
        {Headless({"--script", badScript.string()}), 2, "line 2: unknown command 'fly'"},
        {Headless({"--script", (dir_ / "missing.script").string()}), 2, "cannot read the script"},
        {Headless({"--scene", "Nowhere"}), 3, "scene 'Nowhere' does not load"},
        {Headless({"--scene", "99"}), 3, "scene '99' does not load"},
        {Headless({"--assets", (dir_ / "assets").string()}), 3, "broken.json: /A: NoSuchClass: unknown class"},
        {{"--frames", "1", "--data-dir", (dir_ / "data").string()}, 2, "--headless"},
    };
    fs::create_directories(dir_ / "assets" / "scenes");
    Write("assets/scenes/catalogue.json", R"({"scenes": [{"index": 0, "name": "Broken", "file": "broken.json"}]})");
    Write("assets/scenes/broken.json", R"([{"name": "A", "components": [{"class": "NoSuchClass"}]}])");
    for (const Case& c : cases) {
        const Outcome outcome = RunGame(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.mentions << "\n" << outcome.errors;
        const std::vector<std::string> lines = PlainLines(outcome.errors);
        ASSERT_EQ(lines.size(), 1u) << outcome.errors;
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
    }
}

}  // namespace

namespace {

TEST_F(ProgramTest, AProfileOpenInAnotherCopyIsRefused) {
    const fs::path profile = dir_ / "shared.sqlite3";
    engine::StoreOpenResult held = engine::KeyValueStore::Open(profile);
    ASSERT_TRUE(held) << held.error.message;
    const Outcome outcome = RunGame(Headless({"--frames", "1", "--profile", profile.string()}));
    EXPECT_EQ(outcome.status, 2) << outcome.errors;
    const std::vector<std::string> lines = PlainLines(outcome.errors);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_NE(lines[0].find(profile.string()), std::string::npos) << lines[0];
}

}  // namespace
