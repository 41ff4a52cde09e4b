// The main menu: panels and overlays, the sound and music settings, advert removal, erasing the profile, the
// outside links and the start of a mission.
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

// The manager belongs to the loaded scene and is replaced when that scene loads again. Tests that
// use it must enter the menu through EnterMenu, not through Enter alone.
class MenuMangerTest : public FrontEndFixture {
  protected:
    /// A returning player without the rate request, so nothing covers the home panel.
    void EnterMenu() {
        ProfileStore store = profile();
        // The tutorial key is filled in only when absent, so a test can store its own value first.
        // The popup key is always overwritten.
        if (!store.HasKey(keys::kTutorialLevel)) store.SetInt(keys::kTutorialLevel, 1);
        store.SetInt(keys::kPopsupmenu, 1);
        Enter(2);
        manager = ComponentAt<MenuManger>("/Canvas/Manager");
        ASSERT_NE(manager, nullptr);
    }
    // The argument is the name of a toggle in the settings window. The alpha read is that of its
    // icon child, which is dimmed while the toggle is off.
    float IconAlpha(const char* toggle) {
        return ComponentAt<engine::Image>(std::string("/Canvas/Settings/Window/") + toggle + "/Icon")
            ->color.a;
    }
    MenuManger* manager = nullptr;
};

TEST_F(MenuMangerTest, AFreshProfileGetsItsStartingValuesAndAStoredZeroSensitivityStays) {
    // The scene is entered directly, because EnterMenu would store two keys first and the profile
    // would no longer be fresh.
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

    // The profile is fetched again after the reset, and the second half works only with the new
    // handle.
    Reset();
    ProfileStore stored = profile();
    stored.SetFloat(keys::kSliderSensitivity, 0.0f);
    // Zero is treated differently for the two keys: it is a valid sensitivity and stays, but a
    // fire rate of 0 is replaced by 1.
    stored.SetFloat(keys::kFireRate, 0.0f);
    Enter(2);
    EXPECT_FLOAT_EQ(stored.GetFloat(keys::kSliderSensitivity), 0.0f);
    EXPECT_FLOAT_EQ(stored.GetFloat(keys::kFireRate), 1.0f);
}

TEST_F(MenuMangerTest, SoundAndMusicToggleBetweenOnAndOffAndTheScreenFollows) {
    EnterMenu();
    ASSERT_TRUE(Press("/Canvas/Home/Settings"));
    // The window slides into place, so the test waits before pressing anything inside it. The same
    // wait appears after other windows open.
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Sound"));
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Music"));
    Frames(1);
    ProfileStore store = profile();
    // The stored values mean off, not on: 1 is silent and 0 is audible. Sound drives the volume of
    // the listener, while music mutes only the source on the manager.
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
    // Sound switches between 0 and 1 only. With 2 stored it must not write either of them, and the
    // icon keeps the full alpha from the last valid state.
    manager->Sound();
    Frames(1);
    EXPECT_EQ(store.GetInt(keys::kVol), 2);
    EXPECT_FLOAT_EQ(IconAlpha("Sound"), 1.0f);
}

TEST_F(MenuMangerTest, PanelsSwitchOnlyFromACurrentPanelAndOverlaysLeaveTheOneBelowShown) {
    EnterMenu();
    Menu* settings = ComponentAt<Menu>("/Canvas/Settings");
    Menu* missions = ComponentAt<Menu>("/Canvas/Missions");
    // An overlay leaves Home visible beneath it. ShowMenu then closes that overlay as it brings up
    // the missions.
    manager->Showothermenu(settings);
    EXPECT_TRUE(Shown("/Canvas/Settings"));
    EXPECT_TRUE(Shown("/Canvas/Home"));
    manager->ShowMenu(missions);
    EXPECT_FALSE(Shown("/Canvas/Settings"));
    EXPECT_TRUE(Shown("/Canvas/Missions"));
    // Index 1 stands for the home panel, and switching by index hides the panel that was open.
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

// Advert removal costs 150 coins and 10000 cash together. The first row holds exactly that and
// ends with two empty wallets; the others are one short in a single wallet, and nothing is taken
// from either.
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
        // The button disappears after the purchase, so it cannot be bought twice from the menu. It
        // stays after a refusal.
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
    // Keeping the profile closes only the question. The settings window is still there, so its
    // erase button can be pressed again straight away.
    EXPECT_EQ(store.GetInt(keys::kCoins), 900);
    ASSERT_TRUE(Press("/Canvas/Settings/Window/Erase"));
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/ClearConfirm/Window/Erase"));
    // The menu reloads into the same build index, so the index cannot show that it happened. A
    // different manager does. The old pointer is only compared here and must not be dereferenced
    // afterwards.
    EXPECT_TRUE(RunUntil([&] { return ComponentAt<MenuManger>("/Canvas/Manager") != manager; }, 1.0f));
    Frames(1);
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_FALSE(store.HasKey(keys::kCoins));
    EXPECT_FALSE(store.HasKey(keys::kLevelsCleared));
    // The erased profile is not left empty: the restarted menu writes its starting values again.
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kSliderSensitivity), 1.0f);
    EXPECT_TRUE(Shown("/Canvas/Home"));
    EXPECT_FALSE(Shown("/Canvas/Settings"));
}

// Entering the scene again keeps the profile. Later only hides the popup, so it returns on the
// next visit, while Rate leaves a mark that keeps it away.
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
    // The store page has a query of its own, so its reserved characters are escaped: the colon
    // becomes %3A, the slash %2F, the question mark %3F and the equals sign %3D. Unescaped, they
    // could be read as part of the outer address.
    EXPECT_EQ(ShareAddress(*runtime, ShareService::Facebook),
              "https://www.facebook.com/sharer/sharer.php?u="
              "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.valkoreth.drone");
    runtime->platform().SetApplicationIdentifier("");
    EXPECT_EQ(GameStorePageAddress(*runtime), "");
    EXPECT_EQ(ShareAddress(*runtime, ShareService::Twitter), "");
}

TEST_F(MenuMangerTest, LinksWithoutAnAddressAreHiddenNotDead) {
    // The process id in the folder name keeps test processes that run at the same time apart.
    const fs::path assets = fs::temp_directory_path() / ("valkoreth-links-" + std::to_string(::getpid()));
    fs::create_directories(assets);
    const fs::path source = fs::path(VALKORETH_SOURCE_DIR) / "assets";
    for (const char* folder : {"scenes", "templates", "resources"})
        fs::create_directory_symlink(source / folder, assets / folder);
    // The three asset folders are links to the real ones, but the settings are written here as a
    // separate file. They have to exist before the runtime opens on this folder.
    std::ofstream(assets / "settings.json")
        << R"({"storePage": "", "publisherPage": "https://example.com/games",
                                                 "applicationIdentifier": "com.valkoreth.drone", "twitterShare": "",
                                                 "facebookShare": "https://www.facebook.com/sharer/sharer.php?u="})";
    OpenRuntime(assets);
    runtime->platform().SetHeadless(true);
    runtime->platform().SetApplicationIdentifier("com.valkoreth.drone");
    EnterMenu();
    // The settings window is closed at this point, so Shown would be false for everything in it.
    // The object's own flag tells whether the link was hidden.
    EXPECT_TRUE(At("/Canvas/Settings/Window/MoreApps")->activeSelf());
    // Without a store page there is nothing to rate or share.
    EXPECT_FALSE(At("/Canvas/Settings/Window/RateUs")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Settings/Window/Twitter")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Settings/Window/Facebook")->activeSelf());
    // The runtime is closed before its assets are deleted. remove_all deletes the links themselves
    // and does not follow them, so the real folders remain.
    CloseRuntime();
    fs::remove_all(assets);
}

TEST_F(MenuMangerTest, StartingAMissionShowsTheLoadingPanelThenLoadsItsScene) {
    // EnterMenu is avoided because it would store the tutorial key, and this test has to see that
    // key go from 0 to 1.
    Enter(2);
    ASSERT_TRUE(Press("/Canvas/Home/Play"));
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Missions/Start"));
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    EXPECT_FALSE(Shown("/Canvas/Missions"));
    EXPECT_FALSE(Shown("/Canvas/Home"));
    Frames(1);
    EXPECT_EQ(ComponentAt<engine::Text>("/Canvas/Loading/MissionName")->text, "Basic Training");
    // Together these checks place the start of the load about two seconds after the press: nothing
    // at 1.9 seconds, then within another 0.2. The tutorial key is written at the same moment, not
    // when the button is pressed.
    Seconds(1.9f);
    EXPECT_EQ(MenuManger::async2, nullptr);
    EXPECT_EQ(profile().GetInt(keys::kTutorialLevel), 0);
    EXPECT_TRUE(RunUntil([&] { return MenuManger::async2 != nullptr; }, 0.2f));
    EXPECT_EQ(profile().GetInt(keys::kTutorialLevel), 1);
    // Mission scenes follow the menu in the build order, so mission 0 has index 3 and mission m
    // has index m + 3.
    EXPECT_TRUE(RunUntil([&] { return ActiveBuildIndex() == 3; }, 2.0f));
    EXPECT_EQ(ErrorsInLog(), "");
}

// The game's assets with a catalogue that lacks one mission, as a partial install would.
class MissingMissionTest : public MenuMangerTest {
  protected:
    // This is a mission number, so the scene removed from the catalogue is build index 13.
    static constexpr int kMissing = 10;
    MissingMissionTest()
        : assets_(fs::temp_directory_path() / ("valkoreth_missing_" + std::to_string(getpid()))) {
        const fs::path game = GameAssets();
        // A folder left from an earlier run with the same process id would make the link calls
        // fail, so it is removed first.
        fs::remove_all(assets_);
        // Scenes is a real folder filled with links, unlike the others, which are linked whole.
        // Only this way can one file in it be replaced.
        fs::create_directories(assets_ / "scenes");
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), assets_ / entry.path().filename());
        // Leaving the catalogue out of the links matters: opening a link for writing would empty
        // the game's own file.
        for (const auto& entry : fs::directory_iterator(game / "scenes"))
            if (entry.path().filename() != "catalogue.json")
                fs::create_symlink(entry.path(), assets_ / "scenes" / entry.path().filename());
        WriteCatalogueWithout(game / "scenes" / "catalogue.json", kMissing + 3);
        // The runtime opens only after the folder is complete, with the shortened catalogue in
        // place.
        OpenRuntime(assets_);
        runtime->platform().SetHeadless(true);
    }
    ~MissingMissionTest() override {
        // As the runtime uses this folder, it is closed before the files go.
        CloseRuntime();
        fs::remove_all(assets_);
    }

  private:
    // The copy drops each line that contains the entry, so an entry has to fit on one line and
    // must not be the last in its list, or the JSON would break. The comma at the end keeps 13
    // from matching 130.
    void WriteCatalogueWithout(const fs::path& catalogue, int buildIndex) {
        std::ifstream in(catalogue);
        std::ofstream out(assets_ / "scenes" / "catalogue.json");
        const std::string entry = "\"index\": " + std::to_string(buildIndex) + ",";
        for (std::string line; std::getline(in, line);)
            if (line.find(entry) == std::string::npos) out << line << '\n';
    }
    fs::path assets_;
};

TEST_F(MissingMissionTest, AMissionTheBuildDoesNotHoldSaysSoAndTheMenuStaysUsable) {
    // If the catalogue were laid out differently, the filter might remove nothing. This check
    // stops the test before it can pass or fail for the wrong reason.
    ASSERT_EQ(runtime->scenes().FindScene(kMissing + 3), nullptr);
    const int missing = kMissing;
    // Ten cleared missions make mission 10 the newest open one, so opening the screen selects it
    // without a press.
    profile().SetInt(keys::kLevelsCleared, missing);
    EnterMenu();
    ASSERT_TRUE(Press("/Canvas/Home/Play"));
    Frames(1);
    ASSERT_EQ(profile().GetInt(keys::kMissionSelected), missing);
    ASSERT_TRUE(Press("/Canvas/Missions/Start"));
    Frames(1);
    // The message lies over the mission list, which stays open, and the loading panel must not
    // appear.
    EXPECT_TRUE(Shown("/Canvas/MissionMissing"));
    EXPECT_TRUE(Shown("/Canvas/Missions"));
    EXPECT_FALSE(Shown("/Canvas/Loading"));
    // Three seconds is longer than the delay before a normal load begins, so a load that was
    // merely postponed would show up here.
    Seconds(3.0f);
    EXPECT_EQ(MenuManger::async2, nullptr);
    EXPECT_EQ(ActiveBuildIndex(), 2);
    Seconds(kSlideIn);
    ASSERT_TRUE(Press("/Canvas/MissionMissing/Window/Ok"));
    // After the message is dismissed, picking and starting another mission must work as usual. The
    // four seconds cover the delay before the load and the load itself.
    ASSERT_TRUE(Press("/Canvas/Missions/List/Pages/Page0/Mission0"));
    ASSERT_TRUE(Press("/Canvas/Missions/Start"));
    EXPECT_TRUE(RunUntil([&] { return ActiveBuildIndex() == 3; }, 4.0f));
}

}  // namespace
