// Opening addresses: which pass, what reaches the spawned program, and that no shell ever reads them.
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/url_opener.h"

namespace {

using engine::UrlOpener;

// Collects what the default logger writes while it lives.
class LogCapture {
  public:
    // Adds a sink that keeps the last 64 messages to the default logger. The old level is saved
    // before it is replaced, and the level is set to info so that informational lines reach the
    // sink whatever the logger was set to.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        spdlog::default_logger()->sinks().push_back(sink_);
        level_ = spdlog::default_logger()->level();
        spdlog::default_logger()->set_level(spdlog::level::info);
    }
    // Removes only its own sink and restores the saved level, so later tests log as before.
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
        spdlog::default_logger()->set_level(level_);
    }
    std::string Text() const {
        std::string all;
        for (const std::string& line : sink_->last_formatted())
            all += line;
        return all;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    spdlog::level::level_enum level_;
};

TEST(UrlOpener, AcceptsOnlyPlainHttpAndHttpsAddressesWithAHost) {
    struct Case {
        std::string url;
        bool openable;
    };
    // The accepted rows show that the scheme may be in any case and that shell characters are
    // allowed. The refused ones cover a missing host, even when a user, port or empty brackets are
    // present, other schemes, leading characters, and spaces, control or non-ASCII bytes. The row
    // with a zero byte passes its length of 22 explicitly, 20 for the address plus two, because a
    // plain literal would end at the zero.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path#part", true},
        {"https://user@example.com:8443/", true},
        {"https://[2001:db8::1]/x", true},
        {"https://example.com/?a=1&b=$(reboot);`id`|'x'", true},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:80/", false},
        {"https://[]/", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\nx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://ex\xc3\xa4mple.com/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::IsOpenableUrl(c.url), c.openable) << "'" << c.url << "'";
    }
}

TEST(UrlOpener, HandsTheAddressToXdgOpenAsOneArgumentAndNothingForARefusedOne) {
    std::vector<std::vector<std::string>> spawned;
    // Stands in for the real spawn: it records the arguments and reports success, so no program
    // starts and the result of Open depends on the address check.
    UrlOpener opener([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    // Characters a shell would act on pass through untouched, because no shell is involved.
    const std::string tricky = "https://example.com/share?u=a&t=$(touch${IFS}x);`id`|\"q\"'r'>y";
    EXPECT_TRUE(opener.Open(tricky));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("https://example.com/a b"));
    // One recorded call for three addresses shows that the refused two never reached the spawner,
    // and the address is a single argument with nothing altered.
    EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", tricky}}));
}

TEST(UrlOpener, HeadlessOrWithoutAProgramOnlyLogsTheAddress) {
    int spawns = 0;
    // Captured by reference, so the test can make the spawner fail later without building a new
    // opener.
    bool spawnWorks = true;
    UrlOpener opener([&](const std::vector<std::string>&) {
        ++spawns;
        return spawnWorks;
    });
    // Must exist before the first Open, since it only collects what is logged during its lifetime.
    LogCapture log;
    opener.SetHeadless(true);
    // A valid address still returns false here, because nothing was opened; the spawner is not
    // even asked.
    EXPECT_FALSE(opener.Open("https://example.com/headless"));
    EXPECT_EQ(spawns, 0);
    opener.SetHeadless(false);
    spawnWorks = false;
    EXPECT_FALSE(opener.Open("https://example.com/missing"));
    // The one call comes from the second address, where the spawner was tried and failed.
    EXPECT_EQ(spawns, 1);
    EXPECT_FALSE(opener.Open("javascript:\x1b[2Jalert(1)"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("https://example.com/headless"), std::string::npos) << text;
    EXPECT_NE(text.find("https://example.com/missing"), std::string::npos) << text;
    // The raw escape byte has to appear as the four characters \x1b, so that a terminal showing
    // the log does not act on it.
    EXPECT_NE(text.find("javascript:\\x1b[2Jalert(1)"), std::string::npos)
        << "a refused address is logged escaped\n"
        << text;
}

TEST(SpawnDetached, StartsTheProgramWithItsArgumentsAsTheyAre) {
    // A program that cannot be started must be reported to the caller, and an empty argument list
    // is refused as well.
    EXPECT_FALSE(engine::SpawnDetached({"valkoreth-no-such-program", "https://example.com"}));
    EXPECT_FALSE(engine::SpawnDetached({}));

    // `touch` with a name that a shell would expand: only the literal name may appear.
    const auto folder =
        std::filesystem::temp_directory_path() / ("valkoreth-spawn-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs at the same time apart.
    std::filesystem::create_directories(folder);
    // A shell would replace $(echo) with nothing and create "made", which is the name checked for
    // below.
    const auto literal = folder / "made$(echo)";
    ASSERT_TRUE(engine::SpawnDetached({"touch", literal.string()}));
    // The program runs on its own after the call returns, so the file is polled for, up to 500
    // times 10 ms, or about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(literal); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(literal));
    EXPECT_FALSE(std::filesystem::exists(folder / "made"));
    std::filesystem::remove_all(folder);
}

}  // namespace
