// The campaign ends after its last mission: that mission's next-mission control leads to the main menu, which
// says the campaign is complete, and never to the first-run scene that follows the missions in the catalogue.
#include "missions/campaign_end.h"
#include "engine/ui/text.h"
#include "scenes/scene_fixture.h"

namespace {

// Both numbers are positions in the build catalogue, compared with the active scene's index, so
// they must follow any reordering there.
constexpr int kMenuBuildIndex = 2;
constexpr int kFirstRunBuildIndex = 28;
constexpr const char* kNotice = "/Canvas/CampaignComplete";

class CampaignEndTest : public SceneFixture {
  protected:
    // Gives "<missing>" both for an absent object and for one without a Text, so a wrong path
    // fails as a readable mismatch instead of a null dereference.
    std::string Label(const std::string& path) {
        engine::GameObject* object = At(path);
        engine::Text* text = object ? object->FindComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<missing>");
    }
    int ActiveIndex() const { return runtime->scenes().activeScene().index; }

    // Destroys the units directly instead of shooting them, then waits up to 15 seconds for the
    // accomplished panel, which both tests need open before they press its buttons.
    void WinTheLastMission() {
        Open(CampaignEnd::kLastMissionBuildIndex);
        ReadBriefingAndContinue();
        for (const char* tag : {"Human", "EnemyRPG", "Tank", "Heli", "Jet"}) {
            for (engine::GameObject* unit : runtime->world().FindAllWithTag(tag)) {
                // Tagged objects without an EnemyAI are passed over, and a unit already destroyed
                // is not destroyed a second time.
                if (auto* enemy = unit->FindComponent<EnemyAI>(); enemy && !enemy->Destroyed)
                    enemy->Destroy_Me();
            }
        }
        ASSERT_TRUE(RunUntil([&] { return Shown("/Mission/Menus/Accomplished"); }, 15.0f));
    }
};

TEST_F(CampaignEndTest, TheLastMissionsNextControlOpensTheMenuSayingTheCampaignIsComplete) {
    WinTheLastMission();
    EXPECT_EQ(Label("/Mission/Menus/Accomplished/Next/Label"), "FINISH CAMPAIGN");
    ASSERT_TRUE(Press("/Mission/Menus/Accomplished/Next"));
    bool firstRunLoaded = false;
    const bool noticeShown = RunUntil(
        [&] {
            // Checked on every poll and latched, so a first-run scene that is only passed through
            // on the way to the menu still fails the test.
            firstRunLoaded = firstRunLoaded || ActiveIndex() == kFirstRunBuildIndex;
            return ActiveIndex() == kMenuBuildIndex && Shown(kNotice);
        },
        20.0f);
    ASSERT_TRUE(noticeShown) << "at build index " << ActiveIndex();
    EXPECT_FALSE(firstRunLoaded);
    EXPECT_EQ(Label(std::string(kNotice) + "/Window/Title"), "CAMPAIGN COMPLETE");
    EXPECT_TRUE(Shown("/Canvas/Home"));
    ASSERT_TRUE(Press(std::string(kNotice) + "/Window/Ok"));
    Frames(2);
    EXPECT_FALSE(Shown(kNotice));
    EXPECT_EQ(ErrorsInLog(), "");
}

// Wins the same mission but leaves by the panel's main menu button, so only the route differs from
// the test above.
TEST_F(CampaignEndTest, TheMenuReachedAnyOtherWaySaysNothingOfIt) {
    WinTheLastMission();
    ASSERT_TRUE(Press("/Mission/Menus/Accomplished/Window/MainMenu"));
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() == kMenuBuildIndex; }, 20.0f));
    // Gives the menu a few frames in which a notice could appear, since checking at once could
    // pass too early.
    Frames(5);
    EXPECT_FALSE(Shown(kNotice));
    EXPECT_FALSE(CampaignEnd::Completed);
}

}  // namespace
