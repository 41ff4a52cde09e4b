// The real program, run as a player or a test harness runs it: exit statuses, one-line errors, the state
// dump.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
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

// Gives a test its own scratch folder and the common arguments of a headless run. The tests start
// the real binary through RunGame, or through StartGame and AwaitGame when they must act between
// the two, and then judge it from outside: by its exit status, its standard error and the files it
// left in the folder. Inputs such as scripts, catalogues and profiles have to be in place before
// the launch.
class ProgramTest : public ::testing::Test {
  protected:
    // The process id keeps two test programs running at once out of each other's folder. Tests
    // within one process reuse the same path, one after another, so each relies on the destructor
    // of the one before to have emptied it.
    ProgramTest() : dir_(fs::temp_directory_path() / ("valkoreth-program-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    // Runs after a failed ASSERT too, since that only returns from the test body.
    ~ProgramTest() override { fs::remove_all(dir_); }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before a game can be started on it. An ofstream makes no folders, so a name with a
    // slash needs its folder created first.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // The extra arguments go last, so the final one a test passes is also the final one of the
    // whole command; a check further down depends on that. Runs made through this in one test
    // share one data folder, so a later run finds what an earlier one saved.
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments{"--headless", "--seed", "1", "--data-dir",
                                           (dir_ / "data").string()};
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
        // A line starting with '[' counts as log output. From "[x] up", an empty line and "bad
        // option" only "bad option" is kept.
        if (!line.empty() && line[0] != '[') lines.push_back(line);
    }
    return lines;
}

TEST_F(ProgramTest, AHeadlessRunWritesTheStateAsJson) {
    const fs::path state = dir_ / "state.json";
    const Outcome outcome = RunGame(Headless({"--frames", "10", "--dump-state", state.string()}));
    // Stops here on a failed run, because parsing a dump that was never written would throw and
    // hide the game's own error text.
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ifstream in(state);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    EXPECT_EQ(dumped["frame"], 10);
    // No step is given on the command line, so this also pins the default one: ten frames of 1/60
    // s make about 0.1667 s. The tolerance only takes up rounding.
    EXPECT_NEAR(dumped["unscaledTime"].get<double>(), 10.0 / 60.0, 1e-6);
    EXPECT_EQ(dumped["timeScale"], 1.0);
    EXPECT_EQ(dumped["scene"]["buildIndex"], 0);
    for (const char* key : {"time", "listenerVolume", "statics", "profile", "objects"}) {
        EXPECT_TRUE(dumped.contains(key)) << key;
    }
    // Without this an empty list would let the loop below pass having checked nothing.
    ASSERT_FALSE(dumped["objects"].empty());
    for (const nlohmann::json& object : dumped["objects"]) {
        EXPECT_TRUE(object["path"].get<std::string>().starts_with("/"));
        EXPECT_TRUE(object.contains("tag"));
        EXPECT_TRUE(object.contains("active"));
        for (const nlohmann::json& component : object["components"]) {
            EXPECT_TRUE(component.contains("class") && component.contains("enabled") &&
                        component.contains("fields"));
        }
    }
    EXPECT_TRUE(fs::exists(dir_ / "data" / "valkoreth.log"));
}

// A run is a function of its seed and inputs: the autopilot's mission, played twice, ends in the same state.
TEST_F(ProgramTest, TwoAutopilotRunsWithOneSeedEndInTheSameState) {
    std::vector<nlohmann::json> dumps;
    for (const std::string run : {"first", "second"}) {
        const fs::path state = dir_ / (run + ".json");
        // Spelt out instead of using Headless, because each run needs its own data folder: with a
        // shared one the second run would start from the profile the first had saved and could end
        // differently. 3600 frames are a minute of play at 1/60 s a frame.
        const Outcome outcome =
            RunGame({"--headless", "--seed", "7", "--scene", "3", "--autoplay", "--frames", "3600",
                     "--data-dir", (dir_ / run).string(), "--dump-state", state.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        std::ifstream in(state);
        dumps.push_back(nlohmann::json::parse(in));
    }
    // Two runs in which nothing happened would be equal as well, so the comparison means something
    // only if there was a fight.
    EXPECT_GT(dumps[0]["statics"]["GameManager.Total_Kills"].get<int>(), 0) << "the pilot should have fought";
    EXPECT_EQ(dumps[0], dumps[1]) << nlohmann::json::diff(dumps[0], dumps[1]).dump(1);
}

TEST_F(ProgramTest, ScriptsLoadScenesDumpAndQuit) {
    const fs::path dump = dir_ / "menu.json";
    // The three times lie well inside the 1000 frames, which are just an upper bound should the
    // quit not come.
    const fs::path script =
        Write("run.script", "at 0.1 load Menu\nat 0.2 dump " + dump.string() + "\nat 0.3 quit\n");
    const Outcome outcome = RunGame(Headless({"--script", script.string(), "--frames", "1000"}));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    std::ifstream in(dump);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    EXPECT_EQ(dumped["scene"]["name"], "Menu");
    // 0.2 s is about frame 12 at 1/60 s a frame, so a dump below frame 20 was taken when the
    // script asked and not at the end of the run.
    EXPECT_LT(dumped["frame"].get<int>(), 20);
}

TEST_F(ProgramTest, VersionIsOneLineWithTheName) {
    // RunGame captures standard error only, so the version goes through a shell that joins both
    // streams. Any stray line on either one then breaks the count below.
    FILE* pipe = popen((std::string(VALKORETH_BINARY) + " --version 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    std::array<char, 256> buffer{};
    // fgets hands over at most 255 characters at a time; the pieces are joined before lines are
    // counted, so a long line is not counted twice.
    while (fgets(buffer.data(), buffer.size(), pipe))
        printed += buffer.data();
    // pclose returns a wait status, not the exit code itself.
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(PlainLines(printed).size(), 1u) << printed;
    EXPECT_TRUE(printed.starts_with("VALKORETH ")) << printed;
}

TEST_F(ProgramTest, EveryFailureIsOneClearLineAndItsExitStatus) {
    const fs::path badScript = Write("bad.script", "at 1 tap 5 5\nat 2 fly away\n");
    const fs::path nanScript = Write("nan.script", "at nan quit\nat 1 quit\n");
    const fs::path infiniteTap = Write("inf.script", "at 0.1 tap 5 5\nat 0.2 tap nan inf\n");
    // The text in `mentions` only has to occur somewhere in the error line; the status must match
    // exactly.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string mentions;
    };
    // Status 2 stands for a command line or script the game will not take, status 3 for scenes or
    // assets that do not load. 9223372036854775808 is 2^63, one more than a signed 64-bit integer
    // holds. The table holds only paths into the asset folders; the files themselves are written
    // below, before the loop runs.
    const std::vector<Case> cases = {
        {{"--frames", "x"}, 2, "--frames"},
        {Headless({"--script", badScript.string()}), 2, "line 2: unknown command 'fly'"},
        {Headless({"--script", (dir_ / "missing.script").string()}), 2, "cannot read the script"},
        {Headless({"--scene", "Nowhere"}), 3, "scene 'Nowhere' does not load"},
        {Headless({"--scene", "99"}), 3, "scene '99' does not load"},
        {Headless({"--assets", (dir_ / "assets").string()}), 3,
         "broken.json: /A: NoSuchClass: unknown class"},
        {{"--frames", "1", "--data-dir", (dir_ / "data").string()}, 2, "--headless"},
        // A folder or an unreadable /proc file ran as an empty script.
        {Headless({"--script", dir_.string()}), 2, "cannot read the script"},
        {Headless({"--script", "/proc/self/mem"}), 2, "cannot read the script"},
        // Not-a-number times never came, so the run never quit or game time froze.
        {Headless({"--seconds", "nan"}), 2, "--seconds"},
        {Headless({"--fixed-dt", "nan"}), 2, "--fixed-dt"},
        {Headless({"--script", nanScript.string()}), 2, "line 1: expected 'at T COMMAND"},
        {Headless({"--script", infiniteTap.string()}), 2, "line 2: expected: at T tap X Y"},
        // Integers past their type wrapped or were cut down.
        {Headless({"--frames", "9223372036854775808"}), 2, "--frames"},
        {Headless({"--seed", "-1"}), 2, "--seed"},
        {Headless({"--assets", (dir_ / "assets-index").string()}), 3, "a build index is a whole number"},
        {Headless({"--assets", (dir_ / "assets-layer").string()}), 3, "/A: layer: expected a layer number"},
    };
    fs::create_directories(dir_ / "assets" / "scenes");
    Write("assets/scenes/catalogue.json",
          R"({"scenes": [{"index": 0, "name": "Broken", "file": "broken.json"}]})");
    Write("assets/scenes/broken.json", R"([{"name": "A", "components": [{"class": "NoSuchClass"}]}])");
    fs::create_directories(dir_ / "assets-index" / "scenes");
    // 4294967299 is 2^32 + 3. Cut down to 32 bits it would become 3 and fall together with the
    // other scene's index.
    Write(
        "assets-index/scenes/catalogue.json",
        R"({"scenes": [{"index": 3, "name": "A", "file": "a.json"}, {"index": 4294967299, "name": "B", "file": "b.json"}]})");
    fs::create_directories(dir_ / "assets-layer" / "scenes");
    Write("assets-layer/scenes/catalogue.json",
          R"({"scenes": [{"index": 0, "name": "A", "file": "a.json"}]})");
    // 4294967304 is 2^32 + 8, which cut to 32 bits would pass for layer 8.
    Write("assets-layer/scenes/a.json", R"([{"name": "A", "layer": 4294967304}])");
    for (const Case& c : cases) {
        const Outcome outcome = RunGame(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.mentions << "\n" << outcome.errors;
        const std::vector<std::string> lines = PlainLines(outcome.errors);
        // An ASSERT, since the next line reads lines[0]. It also ends the whole test, so the cases
        // after a failing one do not run.
        ASSERT_EQ(lines.size(), 1u) << outcome.errors;
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
    }
}

}  // namespace

namespace {

TEST_F(ProgramTest, AProfileOpenInAnotherCopyIsRefused) {
    const fs::path profile = dir_ / "shared.sqlite3";
    // The store has to stay open until RunGame returns: the refusal comes from this process still
    // holding the profile while the game tries to open it.
    engine::StoreOpenResult held = engine::KeyValueStore::Open(profile);
    ASSERT_TRUE(held) << held.error.message;
    const Outcome outcome = RunGame(Headless({"--frames", "1", "--profile", profile.string()}));
    EXPECT_EQ(outcome.status, 2) << outcome.errors;
    const std::vector<std::string> lines = PlainLines(outcome.errors);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_NE(lines[0].find(profile.string()), std::string::npos) << lines[0];
}

}  // namespace

namespace {

// The fields of an object's component of class `className` in a state dump; null when it has none.
nlohmann::json FieldsOf(const nlohmann::json& object, const std::string& className) {
    // The first component of the class wins, and its fields are returned as a copy, so the result
    // does not depend on the dump staying alive.
    for (const nlohmann::json& component : object["components"]) {
        if (component["class"] == className) return component["fields"];
    }
    // Callers index the result straight away. Indexing a temporary null value turns it into an
    // object with a null entry, so a missing component shows up as a failed comparison and not as
    // a crash.
    return nullptr;
}

TEST_F(ProgramTest, WritesThatFailGiveExitStatusOneAfterTheRestIsSaved) {
    fs::create_directories(dir_ / "a-folder");
    // Writing a file onto a folder's path fails. Five frames last about 0.083 s, so the command at
    // 0.05 s comes due before the run ends.
    const fs::path intoFolder =
        Write("dump-into-folder.script", "at 0.05 dump " + (dir_ / "a-folder").string() + "\n");
    const fs::path dumped = dir_ / "state.json";
    struct Case {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    // In the first two cases the final dump is itself the write that fails. In the last two
    // something else fails and the final dump goes to a good path, so it must still appear.
    const std::vector<Case> cases = {
        {Headless({"--frames", "5", "--dump-state", (dir_ / "a-folder").string()}), "a-folder"},
        {Headless({"--frames", "5", "--dump-state", (dir_ / "missing" / "state.json").string()}), "missing"},
        {Headless({"--frames", "5", "--script", intoFolder.string(), "--dump-state", dumped.string()}),
         "script line 1"},
        // Without a display a headless screenshot has nothing to draw on; the run says so and fails.
        {Headless({"--frames", "5", "--screenshot", (dir_ / "a-folder").string(), "--dump-state",
                   dumped.string()}),
         "a-folder"},
    };
    for (const Case& c : cases) {
        // A file left by the case before would satisfy the existence check. Removing a file that
        // is not there is no error.
        fs::remove(dumped);
        const Outcome outcome = RunGame(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.mentions << "\n" << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.mentions), std::string::npos) << outcome.errors;
        // What could be written still is.
        if (c.arguments.back() == dumped.string()) {
            EXPECT_TRUE(fs::exists(dumped)) << c.mentions;
        }
    }
}

// A disk that takes no more of the profile's bytes once play has begun: the game plays on with the values
// kept, and at the end the save that still fails is the run's failure, not a success.
TEST_F(ProgramTest, ASaveThatStillFailsAtExitGivesStatusOne) {
    const fs::path profile = dir_ / "full-disk.sqlite3";
    {
        // The block closes the store before the game starts; a profile still open here would be
        // refused to the game.
        engine::StoreOpenResult opened = engine::KeyValueStore::Open(profile);
        ASSERT_TRUE(opened) << opened.error.message;
        opened.store->SetInt("Money", 77);
    }
    // Room for the -shm file and a few saves; the mission's kills write more than that.
    const auto fillsUp = [] {
        // 40 << 10 is 40960 bytes, and the limit holds for each file the process writes, not for
        // their sum. Going past it raises SIGXFSZ, which by default kills the process; ignored, it
        // makes the write fail with an error the game can handle. Both the limit and the ignored
        // signal survive exec, and being set in the child they leave the test's own process alone.
        const rlimit limit{40 << 10, 40 << 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
    };
    const Outcome outcome = AwaitGame(
        StartGame(Headless({"--scene", "3", "--autoplay", "--frames", "3600", "--profile", profile.string()}),
                  fillsUp));
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find("could not be saved"), std::string::npos) << outcome.errors;
    engine::StoreOpenResult reopened = engine::KeyValueStore::Open(profile);
    ASSERT_TRUE(reopened) << reopened.error.message;
    // The failed saves must not have damaged the file: it opens with no recovery to report. The
    // amount below is compared with "at least" because play may have added to the 77 before the
    // limit was reached.
    EXPECT_FALSE(reopened.store->RecoveryNotice());
    // What was saved before the disk filled up is there, whole.
    EXPECT_GE(reopened.store->GetInt("Money"), 77);
}

// The profile keeps any bytes; a dump of them aborted the program before it saved.
TEST_F(ProgramTest, DumpsWriteTextThatIsNotUtf8AndTheProfileIsStillSaved) {
    const fs::path profile = dir_ / "bytes.sqlite3";
    {
        engine::StoreOpenResult opened = engine::KeyValueStore::Open(profile);
        ASSERT_TRUE(opened) << opened.error.message;
        // Neither 0xff nor 0xfe can occur in UTF-8, while 0x41 is a plain A. The entry below puts
        // such a byte in a key, which the dump has to write as well as the values.
        opened.store->SetText("LevelName", "\xff\x41\xfe");
        opened.store->SetInt("key\xff", 4);
    }
    const fs::path first = dir_ / "first.json";
    const fs::path second = dir_ / "second.json";
    // The bytes also go in through a script, as a label's text and as a static's value. The
    // commands end at 0.12 s, within the ten frames of about 0.167 s, and the dump at 0.1 s comes
    // after the label is set.
    const fs::path script =
        Write("bytes.script", "at 0.05 set /Canvas/Splash/Title Text.text \xff\xfe\nat 0.1 dump " +
                                  first.string() + "\nat 0.12 static GameManager.Total_Kills \xff\n");
    const Outcome outcome = RunGame(Headless({"--frames", "10", "--profile", profile.string(), "--script",
                                              script.string(), "--dump-state", second.string()}));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    // One dump comes from the script's command and one from --dump-state at the end; both have to
    // write the bytes the same way.
    for (const fs::path& file : {first, second}) {
        std::ifstream in(file);
        const nlohmann::json dumped = nlohmann::json::parse(in);
        // Each bad byte becomes U+FFFD, which is EF BF BD in UTF-8, and the A between them stays.
        // The literal is split because A is a hex digit: written on directly, it would be read as
        // part of the \xBD escape.
        EXPECT_EQ(dumped["profile"]["LevelName"]["value"],
                  "\xEF\xBF\xBD"
                  "A"
                  "\xEF\xBF\xBD")
            << file;
        EXPECT_EQ(dumped["profile"]["key\xEF\xBF\xBD"]["value"], 4) << file;
        const auto title =
            std::find_if(dumped["objects"].begin(), dumped["objects"].end(),
                         [](const nlohmann::json& o) { return o["path"] == "/Canvas/Splash/Title"; });
        ASSERT_NE(title, dumped["objects"].end());
        EXPECT_EQ(FieldsOf(*title, "Text")["text"], "\xEF\xBF\xBD\xEF\xBF\xBD") << title->dump();
    }
    engine::StoreOpenResult reopened = engine::KeyValueStore::Open(profile);
    ASSERT_TRUE(reopened) << reopened.error.message;
    // Only the dumps replace bytes; the profile still holds the three it was given.
    EXPECT_EQ(reopened.store->GetText("LevelName"), "\xff\x41\xfe");
}

TEST_F(ProgramTest, AScriptWithAByteOrderMarkNamesObjectsWithSpacesInQuotes) {
    const fs::path state = dir_ / "state.json";
    // If the byte-order mark were taken as text, the first line would no longer start with '#' and
    // would be refused as a bad command. Without the quotes the path would end at the space, as
    // "/Main".
    const fs::path script = Write("quoted.script",
                                  "\xEF\xBB\xBF# set the camera of the splash screen\n"
                                  "at 0.05 set \"/Main Camera\" Camera.fieldOfView 45\n");
    const Outcome outcome =
        RunGame(Headless({"--frames", "10", "--script", script.string(), "--dump-state", state.string()}));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("script line"), std::string::npos) << outcome.errors;
    std::ifstream in(state);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    const auto camera = std::find_if(dumped["objects"].begin(), dumped["objects"].end(),
                                     [](const nlohmann::json& o) { return o["path"] == "/Main Camera"; });
    ASSERT_NE(camera, dumped["objects"].end());
    EXPECT_EQ(FieldsOf(*camera, "Camera")["fieldOfView"], 45.0) << camera->dump();
}

// Each quit signal ends the run as a quit does: the state is dumped and the profile closed cleanly, which
// folds its write-ahead log into the file.
TEST_F(ProgramTest, InterruptTerminateAndHangUpQuitCleanlySavingFirst) {
    // Data folder and dump are named after the signal, so files from one round cannot satisfy the
    // checks of the next.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path data = dir_ / ("data-" + std::to_string(signal));
        const fs::path state = dir_ / ("state-" + std::to_string(signal) + ".json");
        // With a billion frames the run cannot end by itself in the time of a test, so only the
        // signal can end it. StartGame is used because the process id is needed while the game
        // runs.
        const RunningGame game = StartGame({"--headless", "--seed", "1", "--data-dir", data.string(),
                                            "--frames", "1000000000", "--dump-state", state.string()});
        // The log says when the first scene is up and the frames are running.
        std::string said;
        std::array<char, 512> buffer{};
        ssize_t got = 0;
        // Waiting for the log line keeps the signal from arriving while the game is still
        // starting. The text is gathered up because the phrase may be split between two reads. The
        // loop also ends when the game exits early, as read then returns 0, and the ASSERT below
        // reports it.
        while (said.find("started at scene") == std::string::npos &&
               (got = read(game.errors, buffer.data(), buffer.size())) > 0) {
            said.append(buffer.data(), static_cast<size_t>(got));
        }
        ASSERT_NE(said.find("started at scene"), std::string::npos) << said;
        kill(game.pid, signal);
        // Reads on from where the loop stopped, so these errors hold only what came after the
        // start. A game killed by the signal would give -1 here, so 0 shows that it left by its
        // own exit.
        const Outcome outcome = AwaitGame(game);
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_TRUE(fs::exists(state));
        EXPECT_TRUE(fs::exists(data / "profile.sqlite3"));
        // SQLite removes the -wal and -shm files when the last connection closes cleanly; one left
        // behind would mean the process ended with the profile still open.
        EXPECT_FALSE(fs::exists(data / "profile.sqlite3-wal"));
        EXPECT_FALSE(fs::exists(data / "profile.sqlite3-shm"));
    }
}

// The quality picked in the settings is the one the next launch draws with, not the device's default again.
TEST_F(ProgramTest, TheChosenGraphicsQualityIsKeptForTheNextLaunch) {
    const fs::path script = Write("quality.script",
                                  "at 0.3 call /Canvas/Manager MenuManger.ChangeQuality\n"
                                  "at 0.6 quit\n");
    // Both launches take their data folder from Headless, and that is how the choice reaches the
    // second one. The script quits at 0.6 s; the five seconds are only a bound.
    ASSERT_EQ(RunGame(Headless({"--scene", "2", "--seconds", "5", "--script", script.string()})).status, 0);
    const fs::path state = dir_ / "state.json";
    const Outcome relaunch =
        RunGame(Headless({"--scene", "2", "--frames", "10", "--dump-state", state.string()}));
    ASSERT_EQ(relaunch.status, 0) << relaunch.errors;
    std::ifstream in(state);
    const nlohmann::json dumped = nlohmann::json::parse(in);
    // The stored number alone would not show that the launch used it, so the label in the settings
    // is checked too.
    EXPECT_EQ(dumped["profile"]["QualityLevel"]["value"], 0);
    const auto label = std::find_if(
        dumped["objects"].begin(), dumped["objects"].end(),
        [](const nlohmann::json& o) { return o["path"] == "/Canvas/Settings/Window/Quality/Label"; });
    ASSERT_NE(label, dumped["objects"].end());
    EXPECT_EQ(FieldsOf(*label, "Text")["text"], "Low");
}

}  // namespace
