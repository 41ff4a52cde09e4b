// Analytics events go to a local file only while the player has switched analytics on; nothing else is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/class_catalogue.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "services/analytics_controller.h"
#include "services/analytics_log.h"
#include "services/outside_services.h"

namespace {

class AnalyticsControllerTest : public ::testing::Test {
  protected:
    // The runtime member already exists when this body runs, but the controller is added only
    // after the folder and the installed services are in place.
    AnalyticsControllerTest() {
        std::filesystem::create_directories(folder_);
        services_.dataFolder = folder_;
        OutsideServices::installed = &services_;
        RegisterGameClasses(runtime.registry());
        runtime.CreateObject("Analytics").AddComponent<AnalyticsController>();
        runtime.Frame(1.0f / 60.0f);
    }
    ~AnalyticsControllerTest() override {
        OutsideServices::installed = nullptr;
        std::filesystem::remove_all(folder_);
    }
    // A file that was never written gives an empty list: the stream fails to open and the first
    // getline ends the loop.
    std::vector<std::string> Lines() const {
        std::ifstream in(folder_ / AnalyticsLog::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The process id keeps test processes running side by side out of each other's folder; within
    // one process the destructor empties it between tests.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("valkoreth-analytics-" + std::to_string(::getpid()));
    OutsideServices services_;
    engine::Runtime runtime;
};

TEST_F(AnalyticsControllerTest, NothingIsWrittenWhileAnalyticsIsOff) {
    AnalyticsController::instance->logEvent_Progress();
    // The switch is never set here, so this also pins that a fresh profile counts as off, and that
    // not even an empty file is made.
    EXPECT_FALSE(std::filesystem::exists(folder_ / AnalyticsLog::kFileName));
}

TEST_F(AnalyticsControllerTest, EachEventIsOneJsonLineWhileAnalyticsIsOn) {
    ProfileStore(runtime.store()).SetInt(profile_keys::kAnalyticsOn, 1);
    AnalyticsController::instance->logEvent_Progress();
    AnalyticsController::instance->logEvent_Progress();
    // The switch is read for each event, not once at start: two events pass while it is 1, the
    // third is dropped, and two lines remain.
    ProfileStore(runtime.store()).SetInt(profile_keys::kAnalyticsOn, 0);
    AnalyticsController::instance->logEvent_Progress();
    const std::vector<std::string> lines = Lines();
    // Stops the test on a wrong count, since lines[0] is read below.
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json event = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(event["event"], "custom_progress_event");
    EXPECT_EQ(event["parameters"].size(), 1u);
    // The value is the float 0.4 widened to double, which prints as 0.4000000059604645. Searching
    // the raw text pins the written digits, which comparing parsed numbers would not.
    EXPECT_NE(lines[0].find("\"percent\":0.4000000059604645"), std::string::npos) << lines[0];
    // The time changes with each run, so only its length is checked, 20 characters.
    EXPECT_EQ(event["time"].get<std::string>().size(), std::string("2026-01-01T00:00:00Z").size());
}

}  // namespace
