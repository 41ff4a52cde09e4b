// The panels every mission shares, driven through their buttons in the first mission: pausing and resuming,
// and the failure panel's read-out of the mission's challenges and earnings.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/scene_fixture.h"

namespace {

constexpr const char* kPlayControls = "/Mission/Menus/PlayControls";
constexpr const char* kPause = "/Mission/Menus/Pause";
constexpr const char* kFailed = "/Mission/Menus/Failed";

class MissionBaseTest : public SceneFixture {
  protected:
    /// The first mission, past its briefing, in play.
    void OpenInPlay() {
        Open(3);
        const bool continued = RunUntil(
            [&] {
                Press("/Mission/Menus/Briefing/Window/Next");
                return Press("/Mission/Menus/Briefing/Window/Continue");
            },
            90.0f);
        ASSERT_TRUE(continued) << "the briefing never offered to continue";
        ASSERT_TRUE(RunUntil([&] { return Shown(kPlayControls); }, 15.0f));
    }
    std::string Label(const std::string& path) {
        engine::GameObject* object = At(path);
        engine::Text* text = object ? object->FindComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<missing>");
    }
};

TEST_F(MissionBaseTest, ThePauseButtonStopsTheGameAndResumeGoesOn) {
    OpenInPlay();
    ASSERT_TRUE(Press(std::string(kPlayControls) + "/Pause"));
    Frames(2);
    EXPECT_TRUE(Shown(kPause));
    EXPECT_FALSE(Shown(kPlayControls));
    EXPECT_LT(runtime->clock().timeScale(), 0.001f);
    ASSERT_TRUE(Press(std::string(kPause) + "/Window/Resume"));
    Frames(2);
    EXPECT_FALSE(Shown(kPause));
    EXPECT_TRUE(Shown(kPlayControls));
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_EQ(ErrorsInLog(), "");
}

TEST_F(MissionBaseTest, TheFailurePanelShowsTheChallengesAndPaysNothing) {
    // As the selection screen leaves it for Basic Training, so that the mission keeps these counts.
    ProfileStore store = profile();
    // The selection screen's texts, so the mission keeps them instead of writing its own three.
    store.SetInt("MissionSelected", 0);
    store.SetString("LevelName", "Basic Training");
    store.SetInt("TotalChallenges0", 2);
    store.SetInt("CompletedChallenges0", 1);
    OpenInPlay();
    GameManager::instance->PlayMissionFailedSound();
    ASSERT_TRUE(RunUntil([&] { return Shown(kFailed); }, 5.0f));
    const std::string window = std::string(kFailed) + "/Window";
    Frames(2);
    EXPECT_EQ(Label(window + "/Title"), "Mission Failed!");
    EXPECT_EQ(Label(window + "/Challenges/Count"), "1/2");
    EXPECT_FLOAT_EQ(At(window + "/Challenges/Fill")->FindComponent<engine::Image>()->fillAmount, 0.5f);
    EXPECT_EQ(Label(window + "/Coins/Value"), "0");
    EXPECT_EQ(Label(window + "/Cash/Value"), "0");
    EXPECT_EQ(profile().GetInt("Coins"), 0);
    EXPECT_FALSE(Shown(kPlayControls));
    EXPECT_EQ(ErrorsInLog(), "");
}

// With a broken menu scene the pause menu's Main Menu left the loading panel up for ever, saying nothing.
TEST_F(MissionBaseTest, AMainMenuThatDoesNotLoadReturnsThePlayerToThePauseMenuAndSaysSo) {
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("valkoreth-broken-menu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets);
    std::filesystem::copy(std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    std::ofstream(assets / "scenes" / "menu.json")
        << R"([{"name": "A", "components": [{"class": "NoSuchClass"}]}])";
    CloseRuntime();
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{1, assets});
    RegisterGameClasses(runtime->registry());
    ASSERT_EQ(runtime->scenes().LoadCatalogue(), "");
    OpenInPlay();
    ASSERT_TRUE(Press(std::string(kPlayControls) + "/Pause"));
    Frames(2);
    ASSERT_TRUE(Press(std::string(kPause) + "/Window/MainMenu"));
    Frames(2);
    EXPECT_TRUE(Shown("/Mission/Menus/Loading"));
    ASSERT_TRUE(RunUntil([&] { return Shown(kPause); }, 5.0f))
        << "the player never got back to the pause menu";
    EXPECT_FALSE(Shown("/Mission/Menus/Loading"));
    EXPECT_EQ(runtime->scenes().activeScene().index, 3);
    EXPECT_TRUE(GameManager::GamePaused);
    EXPECT_LT(runtime->clock().timeScale(), 0.001f);
    ASSERT_TRUE(Shown("/Mission/Menus/Notice"));
    EXPECT_TRUE(Label("/Mission/Menus/Notice").starts_with("Could not load: "))
        << Label("/Mission/Menus/Notice");
    EXPECT_NE(Label("/Mission/Menus/Notice").find("NoSuchClass"), std::string::npos);
    EXPECT_NE(ErrorsInLog().find("menu.json: /A: NoSuchClass: unknown class"), std::string::npos)
        << ErrorsInLog();
    // The pause menu still works: resuming plays on, and the message goes after a while.
    ASSERT_TRUE(Press(std::string(kPause) + "/Window/Resume"));
    Frames(2);
    EXPECT_TRUE(Shown(kPlayControls));
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_TRUE(
        RunUntil([&] { return !Shown("/Mission/Menus/Notice"); }, gamplaymanager::kNoticeSeconds + 1.0f));
    CloseRuntime();
    std::filesystem::remove_all(assets);
}

}  // namespace
