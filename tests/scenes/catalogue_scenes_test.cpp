// Every scene of the build catalogue, as the game ships it: it loads headless and plays ten seconds of frames
// without one error in the log; a mission's briefing pages fit the briefing panel, and the mission list
// tells of each mission what the mission itself says.
#include "core/game_manager.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/level_selection.h"
#include "missions/mission_texts.h"
#include "scenes/scene_fixture.h"

namespace {

class CatalogueScenesTest : public SceneFixture {};

TEST_F(CatalogueScenesTest, EverySceneLoadsAndRunsTenSecondsWithoutAnError) {
    // Each scene gets a fresh runtime, so one scene's leftovers can neither cause nor hide another's fault.
    const std::vector<engine::SceneEntry> entries = runtime->scenes().catalogue();
    ASSERT_FALSE(entries.empty());
    for (const engine::SceneEntry& entry : entries) {
        SCOPED_TRACE(entry.name + " (" + entry.file + ")");
        OpenRuntime();
        RestartLog();
        Open(entry.index);
        EXPECT_EQ(runtime->scenes().activeScene().index, entry.index);
        EXPECT_GT(runtime->world().objectCount(), 0u);
        Seconds(10.0f);
        EXPECT_EQ(ErrorsInLog(), "");
    }
}

// A page that runs past the label's box is typed over the challenge board below it.
TEST_F(CatalogueScenesTest, EveryBriefingPageFitsTheBriefingPanel) {
    ASSERT_TRUE(engine::TextMetrics::HasFonts()) << "fonts-dejavu-core is not installed";
    const std::string message = "/Mission/Menus/Briefing/Window/Message";
    int missions = 0;
    const std::vector<engine::SceneEntry> entries = runtime->scenes().catalogue();
    for (const engine::SceneEntry& entry : entries) {
        OpenRuntime();
        Open(entry.index);
        Frames(1);
        const engine::GameObject* label = At(message);
        if (!label || !GameManager::instance) continue;
        ++missions;
        const auto* text = label->FindComponent<engine::Text>();
        const auto* rect = label->FindComponent<engine::RectTransform>();
        ASSERT_TRUE(text && rect) << entry.name;
        const auto size = static_cast<float>(text->fontSize);
        const float lineHeight = engine::TextMetrics::LineHeight(size, text->bold);
        for (const std::string& page : GameManager::instance->Instructions) {
            const size_t lines =
                engine::TextMetrics::BreakLines(page, size, rect->sizeDelta.x, text->bold).size();
            EXPECT_LE(static_cast<float>(lines) * lineHeight, rect->sizeDelta.y)
                << entry.name << ": \"" << page << "\" takes " << lines << " lines";
        }
    }
    EXPECT_GE(missions, 25);
}

// The mission list writes its texts into the profile for the mission it starts, so a list that drifts from a
// mission's own texts shows one objective in the menu and another in play, depending on how it was started.
TEST_F(CatalogueScenesTest, TheMissionListTellsEachMissionsOwnTexts) {
    struct Listed {
        std::string name, objective, clear, failed;
        std::vector<std::string> challenges;
    };
    Open(2);
    const auto* menu = runtime->world().FindObjectOfType<LevelSelection>(true);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Buttons_Textures.size(), 25u);
    std::vector<Listed> listed;
    for (size_t i = 0; i < 25; ++i) {
        Listed mission{menu->MissionNames.at(i),
                       menu->MissionDetails.at(i),
                       menu->clearMessages.at(i),
                       menu->failedMessages.at(i),
                       {}};
        for (const auto& challenge : menu->Buttons_Textures.at(i).TotalChellenges)
            mission.challenges.push_back(challenge.Challenge_Discription_String);
        listed.push_back(mission);
    }
    for (int mission = 0; mission < 25; ++mission) {
        OpenRuntime();
        Open(mission + 3);
        const auto* texts = runtime->world().FindObjectOfType<MissionTexts>(true);
        ASSERT_NE(texts, nullptr) << "build " << mission + 3;
        SCOPED_TRACE(texts->LevelName);
        const Listed& expected = listed[static_cast<size_t>(mission)];
        EXPECT_EQ(texts->Mission, mission);
        EXPECT_EQ(expected.name, texts->LevelName);
        EXPECT_EQ(expected.objective, texts->MissionObjective);
        EXPECT_EQ(expected.clear, texts->ClearMessage);
        EXPECT_EQ(expected.failed, texts->FailedMessage);
        EXPECT_EQ(expected.challenges, texts->Challenges);
    }
}

}  // namespace
