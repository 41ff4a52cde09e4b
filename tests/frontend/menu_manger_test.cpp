// The main menu: panels and overlays, the sound and music settings, advert removal, erasing the profile, the
// outside links and the start of a mission.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/menu.h"
#include "core/profile_keys.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "front_end_fixture.h"
#include "frontend/outside_links.h"

namespace {

namespace keys = profile_keys;
namespace fs = std::filesystem;

class MenuMangerTest : public FrontEndFixture {
  protected:
    /// A returning player without the rate request, so nothing covers the home panel.
    void EnterMenu() {
        ProfileStore store = profile();
        if (!store.HasKey(keys::kTutorialLevel)) store.SetInt(keys::kTutorialLevel, 1);
        store.SetInt(keys::kPopsupmenu, 1);
        Enter(2);
        manager = ComponentAt<MenuManger>("/Canvas/Manager");
        ASSERT_NE(manager, nullptr);
    }
    /// A fresh runtime over another copy of the game's data.
    void OpenWithAssets(const fs::path& assets) {
        CloseRuntime();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{1, assets});
        RegisterGameClasses(runtime->registry());
        ASSERT_EQ(runtime->scenes().LoadCatalogue(), "");
        runtime->platform().SetHeadless(true);
    }
    float IconAlpha(const char* toggle) {
        return ComponentAt<engine::Image>(std::string("/Canvas/Settings/Window/") + toggle + "/Icon")
            ->color.a;
    }
    MenuManger* manager = nullptr;
};

TEST_F(MenuMangerTest, AFreshProfileGetsItsStartingValuesAndAStoredZeroSensitivityStays) {
    Enter(2);
    ProfileStore store = profile();
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kSliderSensitivity), 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kFireRate), 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kAmmoMult), 1.0f);
    EXPECT_FLOAT_EQ(IconAlpha("Sound"), 1.0f);
    EXPECT_FLOAT_EQ(IconAlpha("Music"), 1.0f);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(Shown("/Canvas/Home"));
    EXPECT_TRUE(Shown("/Canvas/Home/RatePopup"));

    Reset();
    ProfileStore stored = profile();
    stored.SetFloat(keys::kSliderSensitivity, 0.0f);
    stored.SetFloat(keys::kFireRate, 0.0f);
    Enter(2);
    EXPECT_FLOAT_EQ(stored.GetFloat(keys::kSliderSensitivity), 0.0f);
    EXPECT_FLOAT_EQ(stored.GetFloat(keys::kFireRate), 1.0f);
}

TEST_F(MenuMangerTest, SoundAndMusicToggleBetweenOnAndOffAndTheScreenFollows) {
    EnterMenu();
    ASSERT_TRUE(Press("/Canvas/Home/Settings"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Sound"));
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Music"));
    Frames(1);
    ProfileStore store = profile();
    EXPECT_EQ(store.GetInt(keys::kVol), 1);
    EXPECT_EQ(store.GetInt(keys::kMusic), 1);
    EXPECT_FLOAT_EQ(IconAlpha("Sound"), MenuManger::kMutedButtonAlpha);
    EXPECT_FLOAT_EQ(IconAlpha("Music"), MenuManger::kMutedButtonAlpha);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 0.0f);
    EXPECT_TRUE(ComponentAt<engine::AudioSource>("/Canvas/Manager")->mute);

    ASSERT_TRUE(Press("/Canvas/Settings/Window/Sound"));
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Music"));
    Frames(1);
    EXPECT_EQ(store.GetInt(keys::kVol), 0);
    EXPECT_EQ(store.GetInt(keys::kMusic), 0);
    EXPECT_FLOAT_EQ(runtime->audio().listenerVolume(), 1.0f);
    EXPECT_FALSE(ComponentAt<engine::AudioSource>("/Canvas/Manager")->mute);

    // A value the game never writes is left alone, and so is everything it drives.
    store.SetInt(keys::kVol, 2);
    manager->Sound();
    Frames(1);
    EXPECT_EQ(store.GetInt(keys::kVol), 2);
    EXPECT_FLOAT_EQ(IconAlpha("Sound"), 1.0f);
}

TEST_F(MenuMangerTest, PanelsSwitchOnlyFromACurrentPanelAndOverlaysLeaveTheOneBelowShown) {
    EnterMenu();
    Menu* settings = ComponentAt<Menu>("/Canvas/Settings");
    Menu* missions = ComponentAt<Menu>("/Canvas/Missions");
    manager->Showothermenu(settings);
    EXPECT_TRUE(Shown("/Canvas/Settings"));
    EXPECT_TRUE(Shown("/Canvas/Home"));
    manager->ShowMenu(missions);
    EXPECT_FALSE(Shown("/Canvas/Settings"));
    EXPECT_TRUE(Shown("/Canvas/Missions"));
    manager->LoadMenubyIndex(1);
    EXPECT_TRUE(Shown("/Canvas/Home"));
    EXPECT_FALSE(Shown("/Canvas/Missions"));

    ASSERT_TRUE(Press("/Canvas/Home/Hangar"));
    EXPECT_TRUE(Shown("/Canvas/Hangar"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/Hangar/Back"));
    ASSERT_TRUE(Press("/Canvas/Home/Store"));
    EXPECT_TRUE(Shown("/Canvas/Store"));
    EXPECT_FALSE(Shown("/Canvas/Hangar"));
}

TEST_F(MenuMangerTest, AdvertRemovalPaysOnlyFromAFullWallet) {
    struct Case {
        int coins, money;
        int removeAds, coinsAfter, moneyAfter;
        bool message;
    };
    const Case cases[] = {
        {150, 10000, 1, 0, 0, false},
        {149, 20000, 0, 149, 20000, true},
        {500, 9999, 0, 500, 9999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.money << " cash");
        Reset();
        ProfileStore store = profile();
        store.SetInt(keys::kCoins, c.coins);
        store.SetInt(keys::kMoney, c.money);
        EnterMenu();
        ASSERT_TRUE(Press("/Canvas/Home/RemoveAds"));
        Frames(1);
        EXPECT_EQ(store.GetInt(keys::kRemoveAds), c.removeAds);
        EXPECT_EQ(store.GetInt(keys::kCoins), c.coinsAfter);
        EXPECT_EQ(store.GetInt(keys::kMoney), c.moneyAfter);
        EXPECT_EQ(Shown("/Canvas/RemoveAdsPanel"), c.message);
        EXPECT_EQ(Shown("/Canvas/Home/RemoveAds"), c.removeAds == 0);
    }
}

TEST_F(MenuMangerTest, ErasingTheProfileAsksFirstAndStartsTheMenuAfresh) {
    ProfileStore store = profile();
    store.SetInt(keys::kCoins, 900);
    store.SetInt(keys::kLevelsCleared, 6);
    EnterMenu();
    ASSERT_TRUE(Press("/Canvas/Home/Settings"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Erase"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/ClearConfirm/Window/Keep"));
    EXPECT_EQ(store.GetInt(keys::kCoins), 900);
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Erase"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/ClearConfirm/Window/Erase"));
    EXPECT_TRUE(RunUntil([&] { return ComponentAt<MenuManger>("/Canvas/Manager") != manager; }, 1.0f));
    Frames(1);
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_FALSE(store.HasKey(keys::kCoins));
    EXPECT_FALSE(store.HasKey(keys::kLevelsCleared));
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kSliderSensitivity), 1.0f);
    EXPECT_TRUE(Shown("/Canvas/Home"));
    EXPECT_FALSE(Shown("/Canvas/Settings"));
}

TEST_F(MenuMangerTest, TheRateRequestComesBackAfterLaterButNotAfterRating) {
    Enter(2);
    ASSERT_TRUE(Press("/Canvas/Home/RatePopup/Later"));
    EXPECT_FALSE(Shown("/Canvas/Home/RatePopup"));
    Enter(2);
    EXPECT_TRUE(Shown("/Canvas/Home/RatePopup"));
    ASSERT_TRUE(Press("/Canvas/Home/RatePopup/Rate"));
    Frames(1);
    EXPECT_FALSE(Shown("/Canvas/Home/RatePopup"));
    Enter(2);
    EXPECT_FALSE(Shown("/Canvas/Home/RatePopup"));
}

TEST_F(MenuMangerTest, ShareAddressesCarryTheStorePageAsOneEscapedValue) {
    runtime->platform().SetApplicationIdentifier("com.valkoreth.drone");
    EXPECT_EQ(GameStorePageAddress(*runtime),
              "https://play.google.com/store/apps/details?id=com.valkoreth.drone");
    EXPECT_EQ(ShareAddress(*runtime, ShareService::Facebook),
              "https://www.facebook.com/sharer/sharer.php?u="
              "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.valkoreth.drone");
    runtime->platform().SetApplicationIdentifier("");
    EXPECT_EQ(GameStorePageAddress(*runtime), "");
    EXPECT_EQ(ShareAddress(*runtime, ShareService::Twitter), "");
}

TEST_F(MenuMangerTest, LinksWithoutAnAddressAreHiddenNotDead) {
    const fs::path assets = fs::temp_directory_path() / ("valkoreth-links-" + std::to_string(::getpid()));
    fs::create_directories(assets);
    const fs::path source = fs::path(VALKORETH_SOURCE_DIR) / "assets";
    for (const char* folder : {"scenes", "templates", "resources"})
        fs::create_directory_symlink(source / folder, assets / folder);
    std::ofstream(assets / "settings.json")
        << R"({"storePage": "", "publisherPage": "https://example.com/games",
                                                 "applicationIdentifier": "com.valkoreth.drone", "twitterShare": "",
                                                 "facebookShare": "https://www.facebook.com/sharer/sharer.php?u="})";
    OpenWithAssets(assets);
    runtime->platform().SetApplicationIdentifier("com.valkoreth.drone");
    EnterMenu();
    EXPECT_TRUE(At("/Canvas/Settings/Window/MoreApps")->activeSelf());
    // Without a store page there is nothing to rate or share.
    EXPECT_FALSE(At("/Canvas/Settings/Window/RateUs")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Settings/Window/Twitter")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Settings/Window/Facebook")->activeSelf());
    CloseRuntime();
    fs::remove_all(assets);
}

TEST_F(MenuMangerTest, StartingAMissionShowsTheLoadingPanelThenLoadsItsScene) {
    Enter(2);
    ASSERT_TRUE(Press("/Canvas/Home/Play"));
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Missions/Start"));
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    EXPECT_FALSE(Shown("/Canvas/Missions"));
    EXPECT_FALSE(Shown("/Canvas/Home"));
    Frames(1);
    EXPECT_EQ(ComponentAt<engine::Text>("/Canvas/Loading/MissionName")->text, "Basic Training");
    Seconds(1.9f);
    EXPECT_EQ(MenuManger::async2, nullptr);
    EXPECT_EQ(profile().GetInt(keys::kTutorialLevel), 0);
    EXPECT_TRUE(RunUntil([&] { return MenuManger::async2 != nullptr; }, 0.2f));
    EXPECT_EQ(profile().GetInt(keys::kTutorialLevel), 1);
    EXPECT_TRUE(RunUntil([&] { return ActiveBuildIndex() == 3; }, 2.0f));
    EXPECT_EQ(ErrorsInLog(), "");
}

TEST_F(MenuMangerTest, AMissionTheBuildDoesNotHoldSaysSoAndTheMenuStaysUsable) {
    // The shipped campaign is whole: a copy of its data whose catalogue lacks Helicopter Hunt (build 17)
    // stands in for a build that does not hold every mission yet.
    const fs::path assets = fs::temp_directory_path() / ("valkoreth-partial-" + std::to_string(::getpid()));
    const fs::path source = fs::path(VALKORETH_SOURCE_DIR) / "assets";
    fs::create_directories(assets);
    for (const char* folder : {"templates", "resources"})
        fs::create_directory_symlink(source / folder, assets / folder);
    fs::copy_file(source / "settings.json", assets / "settings.json");
    fs::copy(source / "scenes", assets / "scenes");
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(source / "scenes" / "catalogue.json"));
    nlohmann::json& scenes = catalogue["scenes"];
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(),
                                [](const nlohmann::json& scene) { return scene["index"] == 17; }),
                 scenes.end());
    std::ofstream(assets / "scenes" / "catalogue.json") << catalogue.dump(1);
    OpenWithAssets(assets);
    // The first mission of the campaign whose scene is not built yet.
    int missing = 0;
    while (missing < 25 && runtime->scenes().FindScene(missing + 3))
        ++missing;
    ASSERT_LT(missing, 25) << "every mission has its scene: this test needs a catalogue of its own";
    profile().SetInt(keys::kLevelsCleared, missing);
    EnterMenu();
    ASSERT_TRUE(Press("/Canvas/Home/Play"));
    Frames(1);
    ASSERT_EQ(profile().GetInt(keys::kMissionSelected), missing);
    ASSERT_TRUE(Press("/Canvas/Missions/Start"));
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/MissionMissing"));
    EXPECT_TRUE(Shown("/Canvas/Missions"));
    EXPECT_FALSE(Shown("/Canvas/Loading"));
    Seconds(3.0f);
    EXPECT_EQ(MenuManger::async2, nullptr);
    EXPECT_EQ(ActiveBuildIndex(), 2);
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/MissionMissing/Window/Ok"));
    ASSERT_TRUE(Press("/Canvas/Missions/List/Pages/Page0/Mission0"));
    ASSERT_TRUE(Press("/Canvas/Missions/Start"));
    EXPECT_TRUE(RunUntil([&] { return ActiveBuildIndex() == 3; }, 4.0f));
    CloseRuntime();
    fs::remove_all(assets);
}

}  // namespace
