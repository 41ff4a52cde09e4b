// Mission selection: which missions are open, what picking one writes for its scene, and the gauges of
// cleared missions.
#include "frontend/level_selection.h"
#include "core/profile_keys.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "front_end_fixture.h"

namespace {

namespace keys = profile_keys;

// OpenMissions sets screen and replaces it each time the menu scene is entered again, so a pointer
// taken from an earlier visit must not be kept.
class LevelSelectionTest : public FrontEndFixture {
  protected:
    /// The mission list as a returning player opens it.
    void OpenMissions() {
        ProfileStore store = profile();
        // Both keys are written before the scene is entered, so the menu finds them as it starts.
        store.SetInt(keys::kTutorialLevel, 1);
        store.SetInt(keys::kPopsupmenu, 1);
        Enter(2);
        ASSERT_TRUE(Press("/Canvas/Home/Play"));
        // The frame gives the newly shown mission panel time to start and write its selection
        // before a test reads it.
        Frames(1);
        screen = ComponentAt<LevelSelection>("/Canvas/Missions");
        ASSERT_NE(screen, nullptr);
    }
    // Pages hold five missions and the division drops the remainder: mission 4 is on Page0,
    // mission 6 on Page1 and mission 24 on Page4.
    static std::string Button(int m) {
        return "/Canvas/Missions/List/Pages/Page" + std::to_string(m / 5) + "/Mission" + std::to_string(m);
    }
    // The path must lead to an object that has a Text, because the result is dereferenced without
    // a check. Fill needs an Image in the same way.
    std::string Label(const std::string& path) { return ComponentAt<engine::Text>(path)->text; }
    float Fill(const std::string& path) { return ComponentAt<engine::Image>(path)->fillAmount; }
    LevelSelection* screen = nullptr;
};

TEST_F(LevelSelectionTest, ANewProfileOpensMissionZeroOnlyWithNoTicksOrGauges) {
    OpenMissions();
    EXPECT_EQ(profile().GetInt(keys::kMissionSelected), 0);
    EXPECT_EQ(profile().GetInt(keys::kLevelsCleared), 0);
    EXPECT_FALSE(Shown(Button(0) + "/Lock"));
    for (int m = 1; m < 5; ++m)
        EXPECT_TRUE(Shown(Button(m) + "/Lock")) << m;
    for (int m = 0; m < 5; ++m)
        EXPECT_FALSE(Shown(Button(m) + "/Tick")) << m;
    EXPECT_TRUE(Shown(Button(0) + "/Highlight"));
    EXPECT_EQ(Label("/Canvas/Missions/Details/Name"), "Basic Training");
    EXPECT_EQ(Label(Button(0) + "/Name"), "Basic Training");
}

// With 3 missions cleared, indexes 0 to 2 carry ticks, index 3 is open and selected, and
// everything from 4 on is locked. Eight buttons are checked so that the loop reaches into the
// second page.
TEST_F(LevelSelectionTest, ClearedMissionsShowTicksAndGaugesAndTheNewestOpenOneIsSelected) {
    ProfileStore store = profile();
    store.SetInt(keys::kLevelsCleared, 3);
    store.SetInt(keys::CompletedChallenges(0), 2);
    OpenMissions();
    for (int m = 0; m < 8; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(Shown(Button(m) + "/Lock"), m > 3);
        EXPECT_EQ(Shown(Button(m) + "/Tick"), m < 3);
        EXPECT_EQ(Shown(Button(m) + "/Highlight"), m == 3);
    }
    // Challenge totals are written for the open missions only, 0 to 3 here. Mission 4 must have no
    // key at all.
    for (int m = 0; m < 4; ++m) {
        const int count =
            static_cast<int>(screen->Buttons_Textures[static_cast<size_t>(m)].TotalChellenges.size());
        EXPECT_EQ(store.GetInt(keys::TotalChallenges(m)), count) << m;
    }
    EXPECT_FALSE(store.HasKey(keys::TotalChallenges(4)));
    const auto basicTrainingChallenges =
        static_cast<float>(screen->Buttons_Textures[0].TotalChellenges.size());
    // Two challenges are marked as done above, so a total below two would make the expected share
    // meaningless.
    ASSERT_GE(basicTrainingChallenges, 2.0f);
    EXPECT_FLOAT_EQ(Fill(Button(0) + "/Stars/Fill"), 2.0f / basicTrainingChallenges);
    // Mission 1 is cleared but has no completed challenge. The tick follows the progress, the
    // gauge only the share of challenges.
    EXPECT_FLOAT_EQ(Fill(Button(1) + "/Stars/Fill"), 0.0f);
    EXPECT_EQ(store.GetInt(keys::kMissionSelected), 3);
    EXPECT_EQ(store.GetInt(keys::kMissionSelected1), 2);
    EXPECT_EQ(store.GetString(keys::kLevelName), "Lock and Load");
}

TEST_F(LevelSelectionTest, PressingALockedMissionChangesNothing) {
    profile().SetInt(keys::kLevelsCleared, 1);
    OpenMissions();
    // The snapshot is taken after opening, because opening the screen itself writes the selection
    // and the totals.
    const auto before = ProfileEntries();
    // The press itself succeeds, so the locked button still receives it. The refusal shows in the
    // unchanged profile and highlight.
    ASSERT_TRUE(Press(Button(4)));
    Frames(1);
    EXPECT_EQ(ProfileEntries(), before);
    EXPECT_TRUE(Shown(Button(1) + "/Highlight"));
    EXPECT_FALSE(Shown(Button(4) + "/Highlight"));
}

// With 7 missions cleared the screen opens on mission 7, so picking 6 is a real change and its
// values cannot be left over from the opening.
TEST_F(LevelSelectionTest, PickingAMissionWritesItsTextsAndChallengesAndShowsThem) {
    ProfileStore store = profile();
    // Convoy Escort: a mission with three challenges, one of them done.
    store.SetInt(keys::kLevelsCleared, 7);
    store.SetInt(keys::CompletedChallenges(6), 1);
    OpenMissions();
    ASSERT_TRUE(Press(Button(6)));
    Frames(1);
    const LevelSelection::ButtonElements& mission = screen->Buttons_Textures[6];
    ASSERT_EQ(mission.TotalChellenges.size(), 3u);
    EXPECT_EQ(store.GetInt(keys::kMissionSelected), 6);
    EXPECT_EQ(store.GetString(keys::kLevelName), "Convoy Escort");
    // The details and the two message lists are indexed by mission number, in step with
    // Buttons_Textures.
    EXPECT_EQ(store.GetString(keys::kLevelObjective), screen->MissionDetails[6]);
    EXPECT_EQ(store.GetString(keys::kClearMessage), screen->clearMessages[6]);
    EXPECT_EQ(store.GetString(keys::kFailedMessage), screen->failedMessages[6]);
    EXPECT_EQ(store.GetInt(keys::TotalChallenges(6)), 3);
    const auto& challenges = mission.TotalChellenges;
    // One challenge is done, so the first slot holds the word and not its description. The two
    // slots after it keep their own texts.
    EXPECT_EQ(store.GetString(keys::Challenges(0)), "Completed");
    EXPECT_EQ(store.GetString(keys::Challenges(1)), challenges[1].Challenge_Discription_String);
    EXPECT_EQ(store.GetString(keys::Challenges(2)), challenges[2].Challenge_Discription_String);

    const std::string details = "/Canvas/Missions/Details";
    EXPECT_EQ(Label(details + "/Name"), "Convoy Escort");
    EXPECT_EQ(Label(details + "/Row0/Description"), "Completed");
    // The money and coins fields are numbers despite their names, so they are converted before
    // being compared with the labels.
    EXPECT_EQ(Label(details + "/Row1/Money"), std::to_string(challenges[1].Challenge_Money_String));
    EXPECT_EQ(Label(details + "/Row2/Coins"), std::to_string(challenges[2].Challenge_Coins_String));
    EXPECT_FLOAT_EQ(Fill(details + "/StarsMain/Fill"), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Fill(details + "/TypeGauge/Fill"), mission.TypeValue);
    EXPECT_EQ(Label(details + "/TypeText"), mission.Type_Text);
    EXPECT_TRUE(Shown(Button(6) + "/Highlight"));
    EXPECT_FALSE(Shown(Button(5) + "/Highlight"));
}

TEST_F(LevelSelectionTest, AMissionWithFewerChallengesRewritesOnlyItsOwnSlotsAndRows) {
    OpenMissions();
    ProfileStore store = profile();
    // Nothing is cleared in this profile, so the button of mission 6 is locked. Calling the method
    // directly writes the mission's texts all the same.
    screen->MissionSelected(6);
    const std::string convoyThird =
        screen->Buttons_Textures[6].TotalChellenges.at(2).Challenge_Discription_String;
    // The list is cut on the live screen, and the next pick must use the new length: one slot is
    // rewritten and one row stays visible.
    screen->Buttons_Textures[0].TotalChellenges.resize(1);
    screen->MissionSelected(0);
    EXPECT_EQ(store.GetString(keys::Challenges(0)),
              screen->Buttons_Textures[0].TotalChellenges[0].Challenge_Discription_String);
    // The slots above the mission's count keep the texts of the mission picked before.
    EXPECT_EQ(store.GetString(keys::Challenges(2)), convoyThird);
    EXPECT_TRUE(Shown("/Canvas/Missions/Details/Row0"));
    EXPECT_FALSE(Shown("/Canvas/Missions/Details/Row1"));
    EXPECT_FALSE(Shown("/Canvas/Missions/Details/Row2"));

    // With no challenges the share would be 0 divided by 0. The gauge must show 0, and a NaN would
    // fail this comparison.
    screen->Buttons_Textures[0].TotalChellenges.clear();
    screen->MissionSelected(0);
    EXPECT_FLOAT_EQ(Fill("/Canvas/Missions/Details/StarsMain/Fill"), 0.0f);
}

// Each call adds one to the cleared count, so two calls lead from 0 to 2. The locks are not
// redrawn at once: mission 2 still looks locked until the screen is opened again.
TEST_F(LevelSelectionTest, SkippingTutorialsOpensOneMoreMissionAtTheNextVisit) {
    OpenMissions();
    screen->SkipTutorials();
    screen->SkipTutorials();
    EXPECT_EQ(profile().GetInt(keys::kLevelsCleared), 2);
    EXPECT_TRUE(Shown(Button(2) + "/Lock"));
    OpenMissions();
    EXPECT_FALSE(Shown(Button(2) + "/Lock"));
    EXPECT_EQ(profile().GetInt(keys::kMissionSelected), 2);
}

// A count of 25 would point at mission 25, but the last index is 24, so the selection has to be
// capped. Mission 24 is ticked because it lies below the count.
TEST_F(LevelSelectionTest, WithEveryMissionClearedTheScreenOpensOnTheLastOne) {
    profile().SetInt(keys::kLevelsCleared, 25);
    OpenMissions();
    EXPECT_EQ(profile().GetInt(keys::kMissionSelected), 24);
    EXPECT_EQ(profile().GetString(keys::kLevelName), "Final Assault");
    EXPECT_TRUE(Shown(Button(24) + "/Tick"));
    EXPECT_FALSE(Shown(Button(24) + "/Lock"));
}

// A mission is locked when its index is above the cleared count. With -3 left in place that would
// include mission 0, so the corrected value is stored back.
TEST_F(LevelSelectionTest, ANegativeProgressIsRaisedToZero) {
    profile().SetInt(keys::kLevelsCleared, -3);
    OpenMissions();
    EXPECT_EQ(profile().GetInt(keys::kLevelsCleared), 0);
    EXPECT_FALSE(Shown(Button(0) + "/Lock"));
    EXPECT_TRUE(Shown(Button(1) + "/Lock"));
}

}  // namespace
