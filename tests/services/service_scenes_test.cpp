// The services where players meet them: the settings switch for analytics, and the progress event that
// Basic Training's CONTINUE sends to the run's analytics controller, which an earlier scene made.
#include <filesystem>
#include <fstream>
#include <string>

#include "../scenes/scene_fixture.h"
#include "core/profile_keys.h"
#include "engine/ui/text.h"
#include "services/analytics_log.h"
#include "services/outside_services.h"

namespace {

// Drives the real scenes with a private OutsideServices installed, so that analytics land in a
// temporary folder where the test can count them. The constructor installs the services before a
// test body opens any scene, and the destructor undoes this in reverse.
class ServiceScenesTest : public SceneFixture {
  protected:
    ServiceScenesTest() {
        std::filesystem::create_directories(folder_);
        services_.dataFolder = folder_;
        OutsideServices::installed = &services_;
    }
    ~ServiceScenesTest() override {
        // The runtime closes while the services are still installed and their folder exists. Left
        // to the base class, it would come after services_ had been destroyed, as derived members
        // go first.
        CloseRuntime();
        OutsideServices::installed = nullptr;
        std::filesystem::remove_all(folder_);
    }
    int AnalyticsLines() const {
        std::ifstream in(folder_ / AnalyticsLog::kFileName);
        int lines = 0;
        // A log that was never created fails to open, so the loop is skipped and the count is 0.
        for (std::string line; std::getline(in, line);)
            ++lines;
        return lines;
    }
    std::string SwitchLabel() const {
        return At("/Canvas/Settings/Window/Analytics/Label")->FindComponent<engine::Text>()->text;
    }

    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("valkoreth-services-" + std::to_string(::getpid()));
    OutsideServices services_;
};

TEST_F(ServiceScenesTest, TheSettingsSwitchDecidesWhetherBasicTrainingsProgressEventIsKept) {
    for (const int presses : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(presses) + " presses of the switch");
        // Each case starts without a log, otherwise the line from the one-press case would be
        // counted again in the two-press case.
        std::filesystem::remove(folder_ / AnalyticsLog::kFileName);
        profile().SetInt(profile_keys::kAnalyticsOn, 0);
        Open(2);
        Frames(2);
        ASSERT_TRUE(Press("/Canvas/Home/Settings"));
        Seconds(0.5f);
        EXPECT_EQ(SwitchLabel(), "ANALYTICS OFF");
        for (int press = 0; press < presses; ++press) {
            ASSERT_TRUE(Press("/Canvas/Settings/Window/Analytics"));
            Frames(1);
        }
        // The switch starts off, so odd presses leave it on: 0 gives off, 1 on, 2 off again.
        const bool on = presses % 2 == 1;
        EXPECT_EQ(SwitchLabel(), on ? "ANALYTICS ON" : "ANALYTICS OFF");
        EXPECT_EQ(profile().GetInt(profile_keys::kAnalyticsOn), on ? 1 : 0);
        Open(3);
        Frames(1);
        ReadBriefingAndContinue();
        EXPECT_EQ(AnalyticsLines(), on ? 1 : 0);
    }
}

}  // namespace
