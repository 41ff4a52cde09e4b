// When the mission asks for breaks, how a break falls back to the second network, and what the rewarded
// video pays, with the outside services replaced by fakes that record every call.
#include <functional>
#include <limits>

#include "../core/mission_fixture.h"
#include "fake_advert_services.h"
#include "services/ad_network_controller.h"
#include "services/advert_controller.h"
#include "services/analytics_controller.h"

namespace {

namespace keys = profile_keys;

class AdvertControllerTest : public MissionFixture {
  protected:
    /// Both controllers on one object that outlives scene loads, as the first scene of a run makes them.
    engine::GameObject& MakeControllers() {
        // Adding the components already initialises both services: the fallback test finds the
        // video init logged before the network init, and the nothing-loaded test clears the log
        // right after this call and sees no init later. Swapping the two AddComponent lines would
        // swap those entries.
        engine::GameObject& object = runtime->CreateObject("Adverts");
        object.AddComponent<AdvertController>();
        object.AddComponent<AdNetworkController>();
        return object;
    }
    // Whole entries are compared, so "video show ''" counts breaks with an empty placement and
    // leaves out a rewarded video, whose entry carries its placement name.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(fakes.calls.log.begin(), fakes.calls.log.end(), call));
    }

    // As a member of the derived class this is destroyed before the MissionFixture base, so the
    // installed pointer is already null while the base is torn down.
    FakeAdvertServices fakes;
};

TEST_F(AdvertControllerTest, TheMissionAsksForOneBreakPerPauseFailureAndClearUnlessAdvertsAreRemoved) {
    struct Case {
        const char* moment;
        // The lambdas capture this and reach the menus and the manager only when played, after
        // OpenMission has run, not when the table is built.
        std::function<void()> play;
        int breaks;
    };
    const Case cases[] = {
        {"a pause held for many frames",
         [this] {
             menus->GamePause();
             Frames(30);
         },
         1},
        {"the back key twice in one pause",
         [this] {
             menus->GamePause();
             Frames(2);
             // A second request while the pause still holds must not ask for another break. In the
             // next case the resume in between ends the pause, so the same two requests count as
             // two.
             manager->gamepause();
             Frames(2);
         },
         1},
        {"pause, resume, pause",
         [this] {
             menus->GamePause();
             Frames(2);
             menus->Resume(pause);
             Frames(2);
             menus->GamePause();
             Frames(2);
         },
         2},
        {"a failure",
         [this] {
             GameManager::GameOver = true;
             Frames(10);
         },
         1},
        {"a clear",
         [this] {
             GameManager::LevelCleared = true;
             Frames(10);
         },
         1},
        {"a clear reported late",
         [this] {
             // LevelCleared is not set by hand here. The break has to follow from this call alone,
             // within the seconds run next.
             manager->PlayMissionCompletedSound();
             Seconds(4.0f);
         },
         1},
        {"plain play", [this] { Seconds(2.0f); }, 0},
    };
    for (const Case& c : cases) {
        for (const int removeAds : {0, 1}) {
            SCOPED_TRACE(std::string(c.moment) + (removeAds ? " with adverts removed" : ""));
            // Assigning into the same struct keeps the references held by the fakes valid while
            // dropping the log and the callback of the previous pass.
            fakes.calls = {};
            fakes.calls.videoReady = true;
            profile().SetInt(keys::kRemoveAds, removeAds);
            OpenMission(7);
            // The first pair lives through scene loads, so in later passes this object is a
            // duplicate that removes itself during the next frame. Without that frame two
            // controllers could be present when the moment is played.
            MakeControllers();
            Frames(1);
            c.play();
            EXPECT_EQ(Count("video show ''"), removeAds ? 0 : c.breaks);
        }
    }
}

TEST_F(AdvertControllerTest, ABreakFallsBackToTheNetworkWhoseSpentInterstitialIsReplacedOnlyByTheNextBreak) {
    OpenMission(7);
    fakes.calls.interstitialLoaded = true;
    MakeControllers();
    // Setup has already created and loaded one interstitial. The first break shows it, the second
    // finds it spent and only creates and loads another, the third shows that one. The fourth
    // finds the video ready and goes there, leaving the network untouched even though its
    // interstitial is spent again.
    AdvertController::instance->ShowAd("");
    AdvertController::instance->ShowAd("");
    AdvertController::instance->ShowAd("");
    fakes.calls.videoReady = true;
    AdvertController::instance->ShowAd("");
    const std::vector<std::string> expected = {
        "video init valkoreth",
        "network init local-sample-app",
        "interstitial create local-sample-interstitial",
        "interstitial load",
        "interstitial show",
        "interstitial create local-sample-interstitial",
        "interstitial load",
        "interstitial show",
        "video show ''",
    };
    EXPECT_EQ(fakes.calls.log, expected);
}

TEST_F(AdvertControllerTest, WithNothingLoadedABreakShowsNothingAndOnlyStartsALoad) {
    OpenMission(7);
    MakeControllers();
    // Drops the entries of the setup, so what remains belongs to the break alone. The interstitial
    // made at setup never reports loaded, and the break replaces it with a new one instead of
    // showing it.
    fakes.calls.log.clear();
    AdvertController::instance->ShowAd("");
    const std::vector<std::string> expected = {"interstitial create local-sample-interstitial",
                                               "interstitial load"};
    EXPECT_EQ(fakes.calls.log, expected);
}

TEST_F(AdvertControllerTest, OnlyARewardedVideoWatchedToTheEndPaysAndRemovedAdvertsDoNotStopIt) {
    // The last row starts at kFull - 1 coins and kFull money. Adding 3 and 300 would overflow int,
    // so both amounts have to stop at kFull.
    constexpr int kFull = std::numeric_limits<int>::max();
    struct Case {
        bool ready;
        ShowResult result;
        int coinsBefore, moneyBefore;
        int coins, money;
    };
    const Case cases[] = {{true, ShowResult::Finished, 10, 1000, 13, 1300},
                          {true, ShowResult::Skipped, 10, 1000, 10, 1000},
                          {true, ShowResult::Failed, 10, 1000, 10, 1000},
                          {false, ShowResult::Finished, 10, 1000, 10, 1000},
                          // A full wallet stays full instead of wrapping to a debt.
                          {true, ShowResult::Finished, kFull - 1, kFull, kFull, kFull}};
    OpenMission(7);
    MakeControllers();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ready " << c.ready << ", result " << static_cast<int>(c.result)
                                          << ", coins before " << c.coinsBefore);
        // Set for all rows, so the paying ones also prove that removed adverts leave the rewarded
        // video working: 10 coins become 13 and 1000 money becomes 1300.
        profile().SetInt(keys::kRemoveAds, 1);
        profile().SetInt(keys::kCoins, c.coinsBefore);
        profile().SetInt(keys::kMoney, c.moneyBefore);
        fakes.calls.log.clear();
        // A row whose video is not ready stores no callback. Without this reset it would call the
        // one left by the row before and could pay for a video that was never shown.
        fakes.calls.lastCallback = nullptr;
        fakes.calls.videoReady = c.ready;
        AdvertController::instance->ShowRewardVideo("rewardedVideo");
        EXPECT_EQ(Count("video show 'rewardedVideo'"), c.ready ? 1 : 0);
        // Showing the video pays nothing by itself; the outcome arrives through this callback, and
        // just the Finished result changes the wallet.
        if (fakes.calls.lastCallback) fakes.calls.lastCallback(c.result);
        EXPECT_EQ(profile().GetInt(keys::kCoins), c.coins);
        EXPECT_EQ(profile().GetInt(keys::kMoney), c.money);
    }
}

TEST_F(AdvertControllerTest, AnAdvertHoldsGameTimeAndGivesBackTheScaleItFoundUnlessPlayMovedOnUnderIt) {
    struct Case {
        const char* moment;
        std::function<void()> ask;
        std::function<void()> underTheAdvert;
        // The scale expected while the advert is still up, followed by the one expected after it
        // closes. For a clear that is 0 and then 1. For a resume under the advert it is 1 both
        // times, because giving back the pause's 0.00001 would freeze play that has already moved
        // on.
        float heldScale;
        float afterScale;
    };
    const Case cases[] = {
        {"a clear", [] { GameManager::LevelCleared = true; }, [] {}, 0.0f, 1.0f},
        // The pause keeps its own near-zero scale every frame; the advert gives back that scale.
        {"a pause", [this] { menus->GamePause(); }, [] {}, 0.00001f, 0.00001f},
        {"a resume under the advert", [this] { menus->GamePause(); }, [this] { menus->Resume(pause); }, 1.0f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        fakes.calls = {};
        fakes.calls.videoReady = true;
        // The fake's Show does not raise this flag, so it is set beforehand and the advert counts
        // as showing until the test lowers it.
        fakes.calls.videoShowing = true;
        OpenMission(7);
        MakeControllers();
        Frames(1);
        c.ask();
        Frames(3);
        ASSERT_EQ(Count("video show ''"), 1);
        c.underTheAdvert();
        // Many frames, so a scale that is held for one frame and then overwritten by the pause or
        // the game would be caught.
        Frames(30);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), c.heldScale);
        // The result callback is not called in this test, so the controller has to notice the end
        // of the advert from IsShowing turning false.
        fakes.calls.videoShowing = false;
        Frames(2);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), c.afterScale);
    }
}

TEST_F(AdvertControllerTest, TheFirstControllersLiveThroughLoadsAndLaterCopiesRemoveThemselves) {
    OpenMission(7);
    engine::GameObject& first = MakeControllers();
    first.AddComponent<AnalyticsController>();
    Frames(1);
    OpenMission(8);
    // Refs are taken before the frame that removes the copies, because they turn false once their
    // target is gone, where a plain reference would dangle.
    const engine::Ref<engine::GameObject> copyRef(&MakeControllers());
    // Analytics gets an object of its own because its duplicate behaves differently: the component
    // goes, the object stays.
    engine::GameObject& analyticsObject = runtime->CreateObject("Analytics");
    const engine::Ref<engine::GameObject> analyticsObjectRef(&analyticsObject);
    const engine::Ref<AnalyticsController> analyticsCopyRef(
        &analyticsObject.AddComponent<AnalyticsController>());
    Frames(1);
    EXPECT_EQ(AdvertController::instance->gameObject().name(), "Adverts");
    // The copy's object is also named "Adverts", so only the address tells the first one from it.
    EXPECT_EQ(&AdvertController::instance->gameObject(), &first);
    EXPECT_EQ(&AdNetworkController::instance->gameObject(), &first);
    EXPECT_EQ(&AnalyticsController::instance->gameObject(), &first);
    EXPECT_FALSE(copyRef) << "a later advert controller takes its object with it";
    EXPECT_FALSE(analyticsCopyRef) << "a later analytics controller removes itself";
    EXPECT_TRUE(analyticsObjectRef) << "and leaves its object";
    // Breaks still reach the first controllers in the new scene.
    fakes.calls.videoReady = true;
    GameManager::GameOver = true;
    Frames(2);
    // Exactly one: none would mean the surviving controller lost touch with the new scene, two
    // that a duplicate still answered.
    EXPECT_EQ(Count("video show ''"), 1);
}

}  // namespace
