// Boot: the splash, the loading scene's choice between the first run and the menu, the loading bars and the
// back key of popup panels.
#include <functional>

#include "core/gamplaymanager.h"
#include "core/profile_keys.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "front_end_fixture.h"
#include "frontend/loading_percentage.h"

namespace {

namespace keys = profile_keys;

using BootTest = FrontEndFixture;

TEST_F(BootTest, TheSplashWaitsForItsIntroAndHalfASecondThenLoadsTheLoadingScene) {
    Enter(0);
    // The intro asks for the load a tenth of a second in; it starts half a second later.
    Seconds(0.55f);
    // 0.55 s is still short of 0.1 + 0.5 = 0.6 s, so the splash must hold; the change then gets up
    // to another 0.5 s to happen.
    EXPECT_EQ(ActiveBuildIndex(), 0);
    EXPECT_TRUE(RunUntil([&] { return ActiveBuildIndex() == 1; }, 0.5f));
    EXPECT_EQ(ErrorsInLog(), "");
}

// Two outcomes are checked apart, because they don't go together: a profile can be kept and still
// be sent to the first-run scene. `erased` means that no entry written by `fill` survives with its
// value.
TEST_F(BootTest, TheLoadingSceneSendsFirstRunsToTheirSceneAndKeepsWhatAnyoneEarned) {
    struct Case {
        const char* name;
        std::function<void(ProfileStore&)> fill;
        bool erased;
        int destination;
    };
    const Case cases[] = {
        {"a new install", [](ProfileStore&) {}, true, TaptoContinue::kFirstRunBuildIndex},
        {"settings only, tour never finished",
         [](ProfileStore& p) {
             p.SetInt(keys::kVol, 1);
             p.SetFloat(keys::kSliderSensitivity, 4.0f);
             p.SetString(keys::kLevelName, "Basic Training");
             p.SetString(keys::Challenges(0), "Kill 3 soldiers");
         },
         true, TaptoContinue::kFirstRunBuildIndex},
        {"left during the tour after buying a drone",
         [](ProfileStore& p) {
             // The unfinished tour decides the destination, but the bought drone alone is enough
             // to keep the profile.
             p.SetInt(keys::kTutorialLevel, 0);
             p.SetInt("HeavyDrone", 1);
         },
         false, TaptoContinue::kFirstRunBuildIndex},
        {"progress without the tutorial key",
         [](ProfileStore& p) {
             // Without the tutorial key the player goes to the first run, yet the cleared levels
             // and money protect everything, including the coins entry stored as 0.
             p.SetInt(keys::kLevelsCleared, 4);
             p.SetInt(keys::kCoins, 0);
             p.SetInt(keys::kMoney, 5200);
         },
         false, TaptoContinue::kFirstRunBuildIndex},
        {"a returning player",
         [](ProfileStore& p) {
             p.SetInt(keys::kTutorialLevel, 1);
             p.SetInt(keys::kLevelsCleared, 2);
             p.SetInt(keys::kVol, 1);
         },
         false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the static load handle, so the non-null check after Enter proves that this
        // case started a load and doesn't see the previous one's.
        Reset();
        ProfileStore store = profile();
        c.fill(store);
        const auto before = ProfileEntries();
        Enter(1);
        ASSERT_NE(TaptoContinue::async1, nullptr);
        EXPECT_TRUE(RunUntil([&] { return ActiveBuildIndex() != 1; }, 2.0f));
        EXPECT_EQ(ActiveBuildIndex(), c.destination);
        const auto after = ProfileEntries();
        for (const auto& [key, value] : before) {
            // A key whose value changed counts as lost. Keys added during boot are not compared,
            // since the loop walks only the earlier snapshot.
            const bool kept = after.contains(key) && after.at(key) == value;
            EXPECT_EQ(kept, !c.erased) << key;
        }
    }
}

// 0.456 would give 46% if rounded to nearest, and 0.999 would already read 100%; rounding down
// saves 100% for a finished load.
TEST_F(BootTest, TheLoadingBarShowsWholePercentsRoundedDown) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    for (const auto& [progress, shown] : cases)
        EXPECT_EQ(LoadProgressDisplay::PercentText(progress), shown);
}

TEST_F(BootTest, ABarWithNoLoadStartedKeepsItsLookAndFollowsALoadOnceOneStarts) {
    // The bar is kept across the load it watches, as a bar of the next scene would see the same load.
    engine::GameObject& bar = runtime->CreateObject("Bar");
    auto& fill = bar.AddComponent<engine::Image>();
    // This fill and the "--" below are markers: they show which of the two the bar overwrites
    // while no load exists. The label becomes "0%", the fill stays.
    fill.fillAmount = 0.3f;
    auto& label = bar.AddComponent<engine::Text>();
    label.text = "--";
    bar.AddComponent<LoadingPercentage2>()._MyText = &label;
    // `fill` and `label` are read again after scene 2 has replaced this one, so their object has
    // to outlive the load.
    runtime->world().KeepAcrossLoads(bar);
    Frames(10);
    EXPECT_EQ(label.text, "0%");
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.3f);

    gamplaymanager::async1 = runtime->scenes().LoadSceneAsync(*runtime->scenes().FindScene(2));
    // A handle of the test's own, so the wait below doesn't depend on what the static holds by
    // then.
    const auto load = gamplaymanager::async1;
    Frames(2);
    EXPECT_GT(fill.fillAmount, 0.0f);
    EXPECT_LT(fill.fillAmount, 1.0f);
    EXPECT_EQ(label.text, LoadProgressDisplay::PercentText(fill.fillAmount));
    EXPECT_TRUE(RunUntil([&] { return load->isDone(); }, 2.0f));
    ASSERT_EQ(ActiveBuildIndex(), 2);
    // Gives the bar one update after the load is done, so it can show the final progress.
    Frames(1);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
    EXPECT_EQ(label.text, "100%");
}

// Each Escape undoes one step: confirmation, settings, then the quit question opens, and a further
// press closes it again. Only the button in that panel requests the quit.
TEST_F(BootTest, TheBackKeyClosesTheTopPopupFirstThenAsksBeforeQuitting) {
    ProfileStore store = profile();
    store.SetInt(keys::kTutorialLevel, 1);
    store.SetInt(keys::kPopsupmenu, 1);
    Enter(2);
    ASSERT_TRUE(Press("/Canvas/Home/Settings"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Erase"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Shown("/Canvas/ClearConfirm"));

    TapKey("Escape");
    EXPECT_FALSE(Shown("/Canvas/ClearConfirm"));
    EXPECT_TRUE(Shown("/Canvas/Settings"));
    TapKey("Escape");
    EXPECT_FALSE(Shown("/Canvas/Settings"));
    // The press that closes the last popup must not also open the quit question.
    EXPECT_FALSE(Shown("/Canvas/QuitPanel"));
    TapKey("Escape");
    EXPECT_TRUE(Shown("/Canvas/QuitPanel"));
    EXPECT_TRUE(Shown("/Canvas/Home"));
    TapKey("Escape");
    EXPECT_FALSE(Shown("/Canvas/QuitPanel"));
    EXPECT_FALSE(runtime->platform().isQuitRequested());
    // The previous press dismissed the question, so it is opened again and given time to slide in
    // before its button is pressed.
    TapKey("Escape");
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/QuitPanel/Window/QuitGame"));
    EXPECT_TRUE(runtime->platform().isQuitRequested());
    EXPECT_EQ(ErrorsInLog(), "");
}

}  // namespace
