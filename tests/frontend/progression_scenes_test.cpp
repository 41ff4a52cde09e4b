// The first-run scene as a player meets it: the guided tour from a fresh profile to the first mission, and a
// purchase in its hangar that the next mission feels, through the real scenes and their buttons.
#include <map>
#include <optional>
#include <tuple>

#include "actors/enemy_ai.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frontend/tutorial_manager.h"
#include "player/weapon_launcher.h"
#include "scenes/scene_fixture.h"
#include "services/advert_card.h"

namespace {

// These tests open the real scenes by index, press buttons by their path in the scene, and then
// read the outcome from the profile, the scene's objects and the error log. The profile is the
// thread between scenes: what a hangar purchase or a menu button writes there is what the next
// mission reads when it opens. Tests that need a certain starting state therefore write their
// profile keys before they open the scene, and tables of cases start a new runtime for each row.
constexpr int kMenu = 2;
constexpr int kFirstRun = 28;
constexpr int kBasicTraining = 3;
constexpr const char* kHangar = "/Canvas/Hangar";
// Ends in a slash so that a weapon's name can be appended directly; kHangar has none, so paths
// built on it add their own.
constexpr const char* kFighter = "/Mission/Drone/CameraRig/Main Camera/Fighter/";

class ProgressionScenesTest : public SceneFixture {
  protected:
    // The flag is static and outlives a test's runtime. Clearing it here keeps a tour that stopped
    // halfway, for example at a failed tap, from changing how the next test starts.
    ~ProgressionScenesTest() override { TutorialManager::GoToOtherPoint = false; }

    /// Presses a button and lets the frame that follows run; fails the test when no finger could press it.
    void Tap(const std::string& path) {
        // A fatal assertion leaves only this helper, not the test that called it. After a failed
        // press the test goes on to its next line, so the first failure in the log is the one to
        // look at.
        ASSERT_TRUE(Press(path)) << path << " cannot be pressed";
        Frames(2);
    }
    std::string Category(const std::string& name) const {
        return std::string(kHangar) + "/Categories/" + name;
    }
    // Reads one soldier of the open mission as a sample. A missing soldier or component gives -1,
    // which matches no expected damage, so the test fails on the comparison instead of crashing.
    float SoldierBulletDamage() {
        engine::GameObject* soldier = At("/Group1/Soldier0");
        EnemyAI* enemy = soldier ? soldier->FindComponent<EnemyAI>() : nullptr;
        return enemy ? enemy->Health_bullet : -1.0f;
    }
    // Null when the fighter has no such object or the object has no launcher, so callers assert
    // the pointer before they use it.
    WeaponLauncher* Weapon(const std::string& name) {
        engine::GameObject* object = At(kFighter + name);
        return object ? object->FindComponent<WeaponLauncher>() : nullptr;
    }
};

// Follows the tour's own order: drone, mini-gun, launcher, loadout summary, start button. Tap
// fails on a button that cannot be pressed, so the sequence also checks that the tour leaves the
// next button within reach at each stop.
TEST_F(ProgressionScenesTest, TheTourRunsFromAFreshProfileToTheFirstMissionKeepingWhatItBought) {
    Open(kFirstRun);
    Frames(3);
    const std::string drones = Category("Drones");
    const std::string guns = Category("MiniGuns");
    const std::string launchers = Category("Launchers");
    Tap("/Canvas/Home/Hangar");
    Tap(drones + "/Next");
    Tap(drones + "/Unlock");
    Tap(drones + "/BuyDialog/Window/PayCash");
    Tap(drones + "/Done");
    Tap(guns + "/Next");
    Tap(guns + "/Unlock");
    Tap(guns + "/BuyDialog/Window/PayCoins");
    for (int spec = 1; spec <= 4; ++spec)
        Tap(guns + "/Cards/M135MiniGun/Specs/Spec" + std::to_string(spec) + "/Upgrade");
    Tap(guns + "/Done");
    Tap(launchers + "/Next");
    Tap(launchers + "/Unlock");
    Tap(launchers + "/BuyDialog/Window/PayCash");
    // Read before the upgrades below are tapped, while the tour still stands at the launcher's
    // damage step.
    EXPECT_EQ(At("/Canvas/Tour/Penal4/Text")->FindComponent<engine::Text>()->text,
              "Want to Upgrade Damage of Launcher Rocket");
    for (int spec = 1; spec <= 4; ++spec) {
        Tap(launchers + "/Cards/LauncherRocket/Specs/Spec" + std::to_string(spec) + "/Upgrade");
    }
    Tap(launchers + "/Done");
    Tap(std::string(kHangar) + "/Loadout");
    Tap(std::string(kHangar) + "/Summary/Window/Close");
    EXPECT_TRUE(Shown("/Canvas/Home"));
    // The start button carries a canvas of its own, and its sorting override is the visible sign
    // that the tour has raised it above the rest.
    EXPECT_TRUE(At("/Canvas/Home/Start")->FindComponent<engine::Canvas>()->overrideSorting)
        << "the tour ends pointing at the start button";
    ProfileStore store = profile();
    const char* owned[] = {"HeavyDrone", "M135MiniGun", "LauncherRocket"};
    for (const char* model : owned)
        EXPECT_EQ(store.GetInt(model), 1) << model;
    for (int spec = 1; spec <= 4; ++spec) {
        // An upgrade key ends in the spec number and then the model's index: spec 3 of model 1 is
        // stored under "MiniGunSelectedUpgrade31". The index is the one the selection keys below
        // hold.
        EXPECT_EQ(store.GetInt("MiniGunSelectedUpgrade" + std::to_string(spec) + "1"), 1);
        EXPECT_EQ(store.GetInt("MessileSelectedUpgrade" + std::to_string(spec) + "1"), 1);
    }
    EXPECT_EQ(store.GetInt("DroneSelected"), 1);
    EXPECT_EQ(store.GetInt("MiniGunSelected"), 1);
    EXPECT_EQ(store.GetInt("MessileSelected"), 1);
    EXPECT_GE(store.GetInt("Coins"), 0);
    EXPECT_GE(store.GetInt("Money"), 0);
    EXPECT_FALSE(Shown(std::string(kHangar) + "/Store")) << "the first-run purse paid for everything";
    Tap("/Canvas/Home/Start");
    // The change of scene takes a number of frames, so the active index is polled for up to ten
    // seconds. The assertion is fatal because the checks after it only mean something once the
    // mission is open.
    ASSERT_TRUE(RunUntil([&] { return runtime->scenes().activeScene().index == kBasicTraining; }, 10.0f));
    EXPECT_EQ(profile().GetInt("MissionSelected"), 0);
    EXPECT_EQ(profile().GetInt("TutorialLevel"), 1);
    EXPECT_EQ(profile().GetInt("M135MiniGun"), 1);
    EXPECT_EQ(ErrorsInLog(), "");
}

// Measures the same soldier in the same mission before and after the purchase, so the difference
// can come only from the profile that the hangar changed in between.
TEST_F(ProgressionScenesTest, AMiniGunBoughtWithCashAndItsDamageSpecHitHarderInTheNextMission) {
    Open(kBasicTraining);
    Frames(2);
    // Basic Training's soldiers take 0.1 of their health a bullet, times the equipped gun's damage.
    constexpr float kSoldierBullet = 0.1f;
    const float standard = SoldierBulletDamage();
    // The standard gun's factor is 1.3, so a bullet takes 0.1 * 1.3 = 0.13.
    EXPECT_FLOAT_EQ(standard, kSoldierBullet * 1.3f);

    Open(kFirstRun);
    Frames(3);
    const std::string guns = Category("MiniGuns");
    Tap("/Canvas/Home/Hangar");
    Tap(std::string(kHangar) + "/MiniGunsTab");
    Tap(guns + "/Next");
    Tap(guns + "/Unlock");
    Tap(guns + "/BuyDialog/Window/PayCash");
    Tap(guns + "/Cards/M135MiniGun/Specs/Spec1/Upgrade");
    EXPECT_EQ(profile().GetInt("MiniGunSelected"), 1);
    EXPECT_EQ(profile().GetInt("MiniGunSelectedUpgrade11"), 1);
    // 6000 less the two payments of 700 and 350 leaves 4950, which also shows that neither the gun
    // nor its spec was charged twice.
    EXPECT_EQ(profile().GetInt("Money"), 6000 - 700 - 350);

    Open(kBasicTraining);
    Frames(2);
    // The factors of the new gun and its damage spec multiply: 0.1 * 1.6 * 1.2 = 0.192, against
    // 0.13 with the standard gun.
    EXPECT_FLOAT_EQ(SoldierBulletDamage(), kSoldierBullet * 1.6f * 1.2f);
    EXPECT_EQ(ErrorsInLog(), "");
}

// Writes the purchases straight into the profile instead of tapping through the hangar, so a row
// can combine a selection and upgrades freely, even a spec that belongs to a model the player has
// not selected.
TEST_F(ProgressionScenesTest, TheOtherSpecsChangeTheWeaponsOfTheNextMission) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> keys;
        float gunFireRate, missileSpread, missileReload;
        int missileMagazine;
    };
    // The first row gives the base values the others are measured against. The drone row scales
    // them: fire rate 0.05 * 0.85 = 0.0425, spread halved to 1.5, reload speed up a quarter to
    // 6.25, magazine 10 to 12. In the last row launcher 1 is selected but the upgrade key ends in
    // 32, spec 3 of model 2, so the base values must stay.
    const Case cases[] = {
        {"nothing bought", {}, 0.05f, 3.0f, 5.0f, 10},
        {"mini-gun fire rate",
         {{"MiniGunSelected", 1}, {"MiniGunSelectedUpgrade21", 1}},
         0.035f,
         3.0f,
         5.0f,
         10},
        {"launcher accuracy and reloading",
         {{"MessileSelected", 2}, {"MessileSelectedUpgrade32", 1}, {"MessileSelectedUpgrade42", 1}},
         0.05f,
         0.0f,
         10.0f,
         10},
        {"drone stabiliser, cooling, ammo bay, autoloader",
         {{"DroneSelected", 3},
          {"DroneSelectedUpgrade13", 1},
          {"DroneSelectedUpgrade23", 1},
          {"DroneSelectedUpgrade33", 1},
          {"DroneSelectedUpgrade43", 1}},
         0.05f * 0.85f,
         1.5f,
         6.25f,
         12},
        {"a spec of another model than the selected one",
         {{"MessileSelected", 1}, {"MessileSelectedUpgrade32", 1}},
         0.05f,
         3.0f,
         5.0f,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row with a new profile; upgrades left from the row before would otherwise add
        // to this one.
        OpenRuntime();
        for (const auto& [key, value] : c.keys)
            profile().SetInt(key, value);
        Open(kBasicTraining);
        Frames(2);
        WeaponLauncher* gun = Weapon("MachineGun");
        WeaponLauncher* missile = Weapon("Missile");
        ASSERT_TRUE(gun && missile);
        // A weapon takes its upgrades when it first comes into play.
        missile->gameObject().SetActive(true);
        // Gives the launcher just switched on a frame to take its upgrades before its values are
        // read.
        Frames(1);
        EXPECT_FLOAT_EQ(gun->FireRate, c.gunFireRate);
        EXPECT_FLOAT_EQ(missile->spread(), c.missileSpread);
        EXPECT_FLOAT_EQ(missile->reloadSpeed(), c.missileReload);
        EXPECT_EQ(missile->AmmoMax, c.missileMagazine);
    }
}

TEST_F(ProgressionScenesTest, TheStoresVideoButtonShowsWhileAVideoIsReadyAndOnlyAWatchedVideoPays) {
    profile().SetInt("TutorialLevel", 1);
    profile().SetInt("Coins", 10);
    profile().SetInt("Money", 100);
    Open(kMenu);
    Frames(3);
    const std::string video = "/Canvas/Store/Video";
    // Looks the card up anew at each call, since it appears with a video and is gone after it; a
    // pointer kept across frames could outlive the card. Null means that no video is showing.
    auto card = [&]() -> AdvertCard* {
        const auto cards = runtime->world().FindObjectsOfType<AdvertCard>();
        return cards.empty() ? nullptr : cards.front();
    };
    auto wallets = [&] { return std::pair(profile().GetInt("Coins"), profile().GetInt("Money")); };
    Tap("/Canvas/Home/Store");
    ASSERT_TRUE(Shown(video));

    Tap(video);
    ASSERT_NE(card(), nullptr);
    EXPECT_FALSE(Shown(video)) << "no second video while one is showing";
    Seconds(2.5f);
    card()->Skip();
    Frames(2);
    EXPECT_EQ(wallets(), std::pair(10, 100)) << "a skipped video pays nothing";
    EXPECT_FALSE(Shown(video)) << "the service needs time to fill the placement again";

    // The button returns by itself once another video is ready, so the test waits for it, at most
    // 12 seconds, instead of reopening the store.
    ASSERT_TRUE(RunUntil([&] { return Shown(video); }, 12.0f));
    Tap(video);
    // This time nothing calls Skip: the card has to close by itself, which is what counts as
    // watched.
    ASSERT_TRUE(RunUntil([&] { return card() == nullptr; }, 8.0f));
    Frames(1);
    // The reward is 3 coins and 300 cash on top of the starting 10 and 100.
    EXPECT_EQ(wallets(), std::pair(13, 400));
    EXPECT_EQ(At("/Canvas/Store/Wallet/Coins")->FindComponent<engine::Text>()->text, "13");
    EXPECT_EQ(At("/Canvas/Store/Wallet/Cash")->FindComponent<engine::Text>()->text, "400");
    EXPECT_EQ(ErrorsInLog(), "");
}

TEST_F(ProgressionScenesTest, AMissionTakesAFifthOfTheMeterAndAnEmptyMeterIsOfferedARefill) {
    struct Case {
        const char* name;
        std::optional<float> energy;
        bool unlimited;
        bool flies;
        float energyAfter;
    };
    // A mission costs 0.2: a full meter drops to 0.8, and exactly 0.2 is still enough and leaves
    // 0. With 0.1 the flight is refused and nothing is taken. Unlimited energy flies without
    // touching the meter. No value at all means the key is never written, which tests the default.
    const Case cases[] = {
        {"a full meter", 1.0f, false, true, 0.8f},
        {"the last fifth", 0.2f, false, true, 0.0f},
        {"too little for a mission", 0.1f, false, false, 0.1f},
        {"unlimited energy with an empty meter", 0.0f, true, true, 0.0f},
        {"a new pilot's meter starts full", std::nullopt, false, true, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the rows makes this necessary: the last one needs a profile without an
        // energy value and without the unlimited flag that the row before it sets.
        OpenRuntime();
        profile().SetInt("TutorialLevel", 1);
        if (c.energy) profile().SetFloat("Energy", *c.energy);
        if (c.unlimited) profile().SetInt("InfiniteEnergy", 1);
        Open(kMenu);
        Frames(3);
        Tap("/Canvas/Home/Play");
        Tap("/Canvas/Missions/Start");
        if (c.flies) {
            EXPECT_TRUE(
                RunUntil([&] { return runtime->scenes().activeScene().index == kBasicTraining; }, 10.0f));
        } else {
            // That a mission does not start cannot be polled for, so the test lets three seconds
            // pass and then checks that the menu is still the active scene.
            Seconds(3.0f);
            EXPECT_EQ(runtime->scenes().activeScene().index, kMenu);
            EXPECT_TRUE(Shown("/Canvas/EnergyOffer/Window/Empty")) << "the player is told why";
        }
        // An absolute tolerance, because 0.2 has no exact float form and a relative comparison
        // becomes too strict around the expected 0.
        EXPECT_NEAR(profile().GetFloat("Energy"), c.energyAfter, 1e-6f);
    }
}

TEST_F(ProgressionScenesTest, TheRefillOfferedForAnEmptyMeterSendsAShortWalletToTheStoreAndBack) {
    profile().SetInt("TutorialLevel", 1);
    profile().SetFloat("Energy", 0.1f);
    profile().SetInt("Coins", 15);
    Open(kMenu);
    Frames(3);
    const std::string offer = "/Canvas/EnergyOffer";
    Tap("/Canvas/Home/Play");
    Tap("/Canvas/Missions/Start");
    Tap(offer + "/Window/Refill");
    EXPECT_TRUE(Shown("/Canvas/Store")) << "20 coins do not fit in 15";
    EXPECT_EQ(profile().GetInt("Coins"), 15);
    // Stands in for a purchase: the wallet is topped up directly while the store is open.
    profile().SetInt("Coins", 25);
    Tap("/Canvas/Store/Back");
    ASSERT_TRUE(Shown(offer)) << "back from the store, the offer is still there";
    Tap(offer + "/Window/Refill");
    EXPECT_FALSE(Shown(offer));
    EXPECT_TRUE(Shown("/Canvas/Missions"));
    // The refill costs 20, so 25 coins leave 5; the failed attempt before it left the 15
    // untouched.
    EXPECT_EQ(profile().GetInt("Coins"), 5);
    EXPECT_FLOAT_EQ(profile().GetFloat("Energy"), 1.0f);
    Tap("/Canvas/Missions/Start");
    EXPECT_TRUE(RunUntil([&] { return runtime->scenes().activeScene().index == kBasicTraining; }, 10.0f));
    EXPECT_EQ(ErrorsInLog(), "");
}

TEST_F(ProgressionScenesTest, ModelsSharingAMeshLookDifferentAndTheSummaryTurnsTheSelectedDrone) {
    profile().SetInt("TutorialLevel", 1);
    profile().SetInt("TitanDrone", 1);
    profile().SetInt("DroneSelected", 4);
    Open(kMenu);
    Frames(3);
    // A card's look: its mesh, its tint, the size its lens gives it and its accent part.
    using Look = std::tuple<float, float, float, float, std::string>;
    for (const char* category : {"Drones", "MiniGuns", "Launchers"}) {
        engine::GameObject* cards = At(Category(category) + "/Cards");
        ASSERT_NE(cards, nullptr);
        // Cards are grouped by mesh because only those that share one could be mistaken for each
        // other; a mesh used by a single card yields no pairs to compare.
        std::map<std::string, std::vector<std::pair<std::string, Look>>> byMesh;
        for (int i = 0; i < cards->transform().childCount(); ++i) {
            engine::GameObject& card = cards->transform().GetChild(i).gameObject();
            const std::string path = Category(category) + "/Cards/" + card.name() + "/Preview/";
            const auto* model = At(path + "Model")->FindComponent<engine::MeshRenderer>();
            const auto* accent = At(path + "Model/Accent")->FindComponent<engine::MeshRenderer>();
            // A model without a material counts as white, so it can still be compared with a
            // tinted one.
            const glm::vec4 tint = model->material ? model->material->color() : glm::vec4(1.0f);
            // The field of view belongs to the look: the same mesh seen through a narrower lens
            // fills more of the picture.
            const float lens = At(path + "Lens")->FindComponent<engine::Camera>()->fieldOfView;
            byMesh[model->mesh.name()].emplace_back(
                card.name(), Look(tint.r, tint.g, tint.b, lens, accent->mesh ? accent->mesh.name() : ""));
        }
        for (const auto& [mesh, looks] : byMesh) {
            for (size_t a = 0; a < looks.size(); ++a) {
                // Starts after a, so a look is never compared with itself and a pair is checked
                // once.
                for (size_t b = a + 1; b < looks.size(); ++b)
                    EXPECT_NE(looks[a].second, looks[b].second)
                        << looks[a].first << " and " << looks[b].first;
            }
        }
    }
    Tap("/Canvas/Home/Hangar");
    Tap(std::string(kHangar) + "/Loadout");
    const std::string previews = std::string(kHangar) + "/Summary/Previews/";
    EXPECT_TRUE(Shown(previews + "TitanDrone"));
    EXPECT_FALSE(Shown(previews + "HeavyDrone"))
        << "Heavy and Titan share a mesh; only the selected one turns";
    EXPECT_FALSE(Shown(Category("Drones"))) << "the hangar's own preview and buttons are put away under it";
    Tap(std::string(kHangar) + "/Summary/Window/Close");
    EXPECT_FALSE(Shown(previews + "TitanDrone"));
    EXPECT_TRUE(Shown(Category("Drones")));
    EXPECT_EQ(ErrorsInLog(), "");
}

}  // namespace
