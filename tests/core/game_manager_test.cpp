// The mission manager through real frames and its real delayed calls.
#include "mission_fixture.h"

#include <limits>

namespace {

namespace keys = profile_keys;

using GameManagerTest = MissionFixture;

// The three statics are dirtied before the mission opens, because static values outlive a scene
// load: a mission that follows a lost one finds GameOver still true and the old kill count in
// place. One frame has to run before the checks for the manager's start-up work to show.
TEST_F(GameManagerTest, StartZeroesTheCountersAndTheAdvertisingRequests) {
    GameManager::Total_Kills = 5;
    GameManager::GameOver = true;
    GameManager::StartMission = true;
    ProfileStore store = profile();
    store.SetInt(keys::kAdssPause, 1);
    OpenMission(7);
    Frames(1);
    EXPECT_EQ(GameManager::instance.get(), manager);
    EXPECT_EQ(GameManager::Total_Kills, 0);
    EXPECT_FALSE(GameManager::GameOver);
    EXPECT_TRUE(GameManager::StartMission) << "Start leaves StartMission alone";
    EXPECT_TRUE(store.HasKey(keys::kLoad));
    EXPECT_EQ(store.GetInt(keys::kAdssPause), 0);
    // Start does not clear this static, so the test puts it back by hand; left true, it would
    // carry over into the next test of the same process.
    GameManager::StartMission = false;
}

// The clock here is simulated: success is reported at 0 s and failure at 1.0 s, nothing has ended
// at 2.9 s, and the clear is there at 3.1 s. The checks sit on both sides of the three-second
// mark, so a shorter or longer delay fails one of them.
TEST_F(GameManagerTest, TheFirstReportWinsAndTheEndFollowsThreeSecondsLater) {
    OpenMission(7);
    Frames(1);
    manager->PlayMissionCompletedSound();
    Seconds(1.0f);
    manager->PlayMissionFailedSound();
    Seconds(1.9f);
    EXPECT_FALSE(GameManager::LevelCleared);
    Seconds(0.2f);
    EXPECT_TRUE(GameManager::LevelCleared);
    // A failure counted at 1.0 s would have ended the mission at 4.0 s. Running on to 7.1 s shows
    // that the second report was dropped, not just queued behind the first.
    Seconds(4.0f);
    EXPECT_FALSE(GameManager::GameOver);
    EXPECT_TRUE(Shown(cleared));
    EXPECT_FALSE(Shown(failed));
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(manager->Blocked);
}

// Both flags are raised between two frames, so the manager meets them together in one update. The
// failure branch has to be the one handled, and the clear must leave no trace in the profile
// either: LevelsCleared stays 0.
TEST_F(GameManagerTest, FailureWinsATieWithinOneFrame) {
    OpenMission(7);
    Frames(1);
    GameManager::LevelCleared = true;
    GameManager::GameOver = true;
    Frames(1);
    EXPECT_TRUE(Shown(failed));
    EXPECT_FALSE(Shown(cleared));
    EXPECT_EQ(profile().GetInt(keys::kGameOver), 1);
    EXPECT_EQ(profile().GetInt(keys::kLevelsCleared), 0);
    // The accomplished branch never follows once an end was handled.
    Frames(2);
    EXPECT_FALSE(Shown(cleared));
}

TEST_F(GameManagerTest, BuiltInCompletionByKillsAndSelectors) {
    struct Case {
        bool both;
        int kills;
        int selectors;
        bool completes;
    };
    // With both false, either target alone is enough: 10 kills or 2 selectors. With both true the
    // two are needed together, so 10 kills with 1 selector, or 9 with 2, do not finish the
    // mission. Reaching a target exactly counts. The fourth row expects no clear right after a row
    // that cleared, so it also depends on a new mission resetting LevelCleared.
    const Case cases[] = {
        {false, 9, 0, false}, {false, 10, 0, true}, {false, 0, 2, true},
        {true, 10, 1, false}, {true, 9, 2, false},  {true, 10, 2, true},
    };
    for (const Case& c : cases) {
        OpenMission(7);
        manager->isKillsLevel = true;
        manager->NumbersToKill = 10;
        manager->wareHousesDestroyed = 2;
        manager->BothWareHouseAndEnemies = c.both;
        Frames(1);
        // The counters go in after the first frame because start-up zeroes Total_Kills; set
        // earlier, the kills would be lost. The targets above are set before it.
        GameManager::Total_Kills = c.kills;
        manager->SelectorKilled = c.selectors;
        // Completion goes through the same three-second delay as a reported end, so the wait runs
        // half a second past it.
        Seconds(3.5f);
        EXPECT_EQ(GameManager::LevelCleared, c.completes)
            << "both " << c.both << " kills " << c.kills << " selectors " << c.selectors;
    }
}

TEST_F(GameManagerTest, AClearRecordsProgressRanksAndScores) {
    struct Case {
        int buildIndex;
        int rankBefore;
        int levelsClearedBefore;
        int rank;
        int milestone;  // -1: not written
        int levelsCleared;
        int adssClear;
    };
    // Levels cleared ends as the larger of the stored count and buildIndex - 2: index 7 gives 5,
    // index 3 gives 1, and index 8 gives 6, which does not replace a stored 11. The advertising
    // flag is written only in the rows where that count grows.
    const Case cases[] = {
        {7, 0, 0, 1, 1, 5, 1},     // rank 1 "Flying Officer"
        {7, 3, 0, 3, -1, 5, 1},    // never downgraded, and "A" stays unwritten
        {3, 0, 0, 0, 6, 1, 1},     // a plain milestone
        {8, 0, 11, 0, -1, 11, 0},  // an older mission: progress stays
    };
    for (const Case& c : cases) {
        // Each row needs an empty store, since a rank or milestone key left by the row before
        // would make an unwritten key look written.
        runtime->store().EraseAll();
        ProfileStore store = profile();
        if (c.rankBefore) store.SetInt(keys::kRank, c.rankBefore);
        store.SetInt(keys::kLevelsCleared, c.levelsClearedBefore);
        OpenMission(c.buildIndex);
        Frames(1);
        GameManager::LevelCleared = true;
        Frames(2);
        EXPECT_EQ(store.GetInt(keys::kRank), c.rank) << c.buildIndex;
        // A missing key and a stored 0 both read as 0 through GetInt, so HasKey tells them apart
        // and -1 stands for a milestone that was not written.
        EXPECT_EQ(store.HasKey(keys::kRankMilestone) ? store.GetInt(keys::kRankMilestone) : -1, c.milestone)
            << c.buildIndex;
        EXPECT_EQ(store.GetInt(keys::kLevelsCleared), c.levelsCleared) << c.buildIndex;
        EXPECT_EQ(store.GetInt(keys::kAdssClear), c.adssClear) << c.buildIndex;
        // Build index 3 is Mission0 in the fixture's catalogue, so a mission's number is its index
        // minus 3 and the one after it is index minus 2. Clearing index 7, Mission4, selects
        // mission 5.
        EXPECT_EQ(store.GetInt(keys::kMissionSelected), c.buildIndex - 2) << c.buildIndex;
        EXPECT_EQ(store.GetInt(keys::kLevelScore), 100) << c.buildIndex;
        EXPECT_EQ(store.GetInt(keys::kLeaderBoardScore), 100) << c.buildIndex;
    }
}

// One of four challenges gives a fill of 1 / 4 = 0.25, and both bars get it whichever way the
// mission ends. For mission 5 no total is stored, so it reads as 0 and the bar has to stay at 0
// instead of dividing by it.
TEST_F(GameManagerTest, ChallengeBarsShowCompletedOverTotalAndStayEmptyWithoutATotal) {
    ProfileStore store = profile();
    store.SetInt(keys::kMissionSelected, 4);
    store.SetInt(keys::TotalChallenges(4), 4);
    store.SetInt(keys::CompletedChallenges(4), 1);
    OpenMission(7);
    Frames(1);
    GameManager::GameOver = true;
    Frames(1);
    EXPECT_FLOAT_EQ(clearedBar->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(failedBar->fillAmount, 0.25f);
    store.SetInt(keys::kMissionSelected, 5);
    OpenMission(8);
    Frames(1);
    GameManager::LevelCleared = true;
    Frames(1);
    EXPECT_FLOAT_EQ(clearedBar->fillAmount, 0.0f);
}

// PauseOnce is the latch for the advertising request: the pause lowers it and Resume raises it, so
// the next pause can ask again. Pausing also swaps the panels, slows the clock and silences the
// listener, and Resume has to undo all of these.
TEST_F(GameManagerTest, TheBackKeyPausesAndEveryPauseAfterAResumeAsksAgain) {
    ProfileStore store = profile();
    store.SetInt(keys::kRemoveAds, 1);
    OpenMission(7);
    Frames(1);
    runtime->input().Push({engine::InputEvent::Kind::KeyDown, 0, {}, "Escape"});
    Frames(1);
    EXPECT_TRUE(GameManager::GamePaused);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), GameManager::kPausedTimeScale);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 0.0f);
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(Shown(play));
    EXPECT_FALSE(GameManager::PauseOnce);
    // Even with advertising off, the pause writes one of its two requests.
    EXPECT_EQ(store.GetInt(keys::kShowInterstitial) + store.GetInt(keys::kAdssPause), 1);
    menus->Resume(pause);
    EXPECT_TRUE(GameManager::PauseOnce);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(Shown(play));
    EXPECT_FALSE(Shown(pause));
}

TEST_F(GameManagerTest, TheBackKeyTogglesThePauseUntilTheMissionHasItsOutcome) {
    // The release gets a frame of its own, so that the next call is a fresh press and not a key
    // still held down.
    auto escape = [&] {
        runtime->input().Push({engine::InputEvent::Kind::KeyDown, 0, {}, "Escape"});
        Frames(1);
        runtime->input().Push({engine::InputEvent::Kind::KeyUp, 0, {}, "Escape"});
        Frames(1);
    };
    OpenMission(7);
    Frames(1);
    escape();
    ASSERT_TRUE(GameManager::GamePaused);
    escape();
    EXPECT_FALSE(GameManager::GamePaused) << "a second back key resumes";
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(Shown(play));
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);

    // Paused while the play controls were hidden (the briefing held the screen): resuming keeps them hidden.
    play->Hide();
    escape();
    escape();
    EXPECT_FALSE(GameManager::GamePaused);
    EXPECT_FALSE(Shown(play)) << "resuming over the briefing does not bring the controls up";
    play->Show();

    // From here the mission gets its outcome. After that neither the back key nor a direct call to
    // Resume may change the panels, because bringing the play controls back would let a finished
    // mission go on.
    manager->PlayMissionFailedSound();
    Seconds(GameManager::kEndDelaySeconds + 0.1f);
    ASSERT_TRUE(Shown(failed));
    escape();
    EXPECT_FALSE(GameManager::GamePaused) << "the back key on the end panel changes nothing";
    menus->Resume(pause);
    EXPECT_TRUE(Shown(failed));
    EXPECT_FALSE(Shown(play)) << "Resume cannot bring play back after the outcome";
}

TEST_F(GameManagerTest, TheMarkersHideOnThePauseButtonAndAtTheOutcomeButStayForTheBackKey) {
    OpenMission(7);
    engine::GameObject& mapObject = runtime->CreateObject("Map");
    engine::GameObject& markerCanvas = runtime->CreateObject("MarkerCanvas");
    engine::CanvasGroup& markers = markerCanvas.AddComponent<engine::CanvasGroup>();
    mapObject.AddComponent<MapManager>().MapCanvas = &markerCanvas;
    Frames(1);

    runtime->input().Push({engine::InputEvent::Kind::KeyDown, 0, {}, "Escape"});
    Frames(1);
    EXPECT_FLOAT_EQ(markers.alpha, 1.0f) << "the back key pauses with the map in view";
    // Each pause has to start from a running mission, so the first is resumed before gamepause,
    // the button's path, is tried. Only that path fades the markers to 0.
    menus->Resume(pause);
    manager->gamepause();
    EXPECT_FLOAT_EQ(markers.alpha, 0.0f);
    menus->Resume(pause);
    // Back at 1 before the end, so the 0 checked after the outcome cannot be left over from the
    // pause.
    EXPECT_FLOAT_EQ(markers.alpha, 1.0f);

    manager->PlayMissionCompletedSound();
    Seconds(GameManager::kEndDelaySeconds + 0.1f);
    ASSERT_TRUE(Shown(cleared));
    EXPECT_FLOAT_EQ(markers.alpha, 0.0f);
}

TEST_F(GameManagerTest, AFailedMissionShowsNoRewardAndPaysNoCoins) {
    ProfileStore store = profile();
    store.SetInt(keys::kCoins, 40);
    OpenMission(7);
    manager->LevelCoins = 25;
    // The labels sit under the panels they belong to, so their components come into play when the
    // panel is shown, not when the mission opens.
    engine::GameObject& coinsLabel = runtime->CreateObject("Coins", &cleared->transform());
    auto& coinsText = coinsLabel.AddComponent<engine::Text>();
    coinsLabel.AddComponent<GameManagerCoins>();
    engine::GameObject& cashLabel = runtime->CreateObject("Cash", &failed->transform());
    auto& cashText = cashLabel.AddComponent<engine::Text>();
    cashLabel.AddComponent<GameManagerCash>();
    Frames(1);
    GameManager::LevelCash = 300;
    GameManager::GameOver = true;
    Frames(1);
    EXPECT_EQ(cashText.text, "0");
    EXPECT_EQ(manager->LevelCoins, 0);
    // The accomplished panel is what pays the coins, so it is shown by hand after the failure:
    // with LevelCoins already at 0 it pays nothing, and the purse keeps its 40.
    cleared->Show();
    EXPECT_EQ(coinsText.text, "0");
    EXPECT_EQ(store.GetInt(keys::kCoins), 40);
}

// A single frame after LevelCleared is enough for the panel to appear, the label to read 25 and
// the purse to go from 40 to 65.
TEST_F(GameManagerTest, AnAccomplishedPanelPaysItsCoinsWhenShown) {
    ProfileStore store = profile();
    store.SetInt(keys::kCoins, 40);
    OpenMission(7);
    manager->LevelCoins = 25;
    engine::GameObject& coinsLabel = runtime->CreateObject("Coins", &cleared->transform());
    auto& coinsText = coinsLabel.AddComponent<engine::Text>();
    coinsLabel.AddComponent<GameManagerCoins>();
    Frames(1);
    GameManager::LevelCleared = true;
    Frames(1);
    EXPECT_EQ(coinsText.text, "25");
    EXPECT_EQ(store.GetInt(keys::kCoins), 65);
}

// "Coins" at the int maximum wrapped negative after a mission.
TEST_F(GameManagerTest, TheCoinRewardLeavesAFullPurseFull) {
    ProfileStore store = profile();
    // Only 10 coins fit below the int maximum, so a reward of 25 would overflow by 15; the sum has
    // to stop at the maximum.
    store.SetInt(keys::kCoins, std::numeric_limits<int>::max() - 10);
    OpenMission(7);
    manager->LevelCoins = 25;
    engine::GameObject& coinsLabel = runtime->CreateObject("Coins", &cleared->transform());
    coinsLabel.AddComponent<engine::Text>();
    coinsLabel.AddComponent<GameManagerCoins>();
    Frames(1);
    GameManager::LevelCleared = true;
    Frames(1);
    EXPECT_EQ(store.GetInt(keys::kCoins), std::numeric_limits<int>::max());
}

}  // namespace
