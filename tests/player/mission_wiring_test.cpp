// The drone inside a mission: the menus' weapon, zoom, focus and night-vision buttons, the gauge they hand
// to the weapons, and the mission manager releasing the trigger at a pause and at the end.
#include "core/mission_fixture.h"
#include "engine/ui/image.h"
#include "player/fill_reloading.h"
#include "player/night_vision_image_effect.h"
#include "player/player_controller.h"
#include "player/player_instance.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"
#include "player/weapon_launcher.h"

namespace {

// Opens a mission, adds a camera rig and a four-weapon drone, and checks that the menus' and the
// mission manager's calls reach them. Each test starts with OpenMissionWithDrone, which fills the
// pointers below and runs one frame so that the new components can find each other. The tests then
// call the menu or manager methods directly and read the result from the rack, the launchers, the
// camera or the gauge. The night-vision flag is static, so it is cleared before and after each
// test.
class MissionWiringTest : public MissionFixture {
  protected:
    MissionWiringTest() {
        std::filesystem::create_directories(assets_ / "templates");
        // A minimal projectile, written to the test's own assets folder before the launchers'
        // template is looked up there.
        std::ofstream(assets_ / "templates" / "shot.json") << R"({"name": "Shot", "tag": "Bullet"})";
        SmoothMouseLook::NightVision = false;
    }
    ~MissionWiringTest() override { SmoothMouseLook::NightVision = false; }

    /// The mission at build index 7 with the camera rig, the drone's four weapons, the scopes and the gauge.
    void OpenMissionWithDrone() {
        // Comes first because the lines below fill in the menus and the manager of the opened
        // mission.
        OpenMission(7);
        auto overlay = [&](const std::string& name) {
            engine::GameObject& object = runtime->CreateObject(name);
            // Scopes start hidden, so one found active later was shown by a weapon switch.
            object.SetActive(false);
            return engine::Ref<engine::GameObject>(&object);
        };
        // Two gun scopes but one for the missile, so the switch test can see whether the selected
        // gun decides which is shown.
        menus->MiniGunScope = {overlay("MiniGun0"), overlay("MiniGun1")};
        menus->MissileScope = {overlay("Missile0")};
        menus->RocketScope = overlay("RocketScope");
        engine::GameObject& gaugeObject = runtime->CreateObject("Gauge");
        gaugeFill = &gaugeObject.AddComponent<engine::Image>();
        auto& gauge = gaugeObject.AddComponent<FillReloading>();
        gauge.myTexture = gaugeFill;
        menus->fillReloading = &gauge;

        engine::GameObject& rig = runtime->CreateObject("CameraRig");
        rig.transform().SetPosition({0.0f, 40.0f, 0.0f});
        look = &rig.AddComponent<SmoothMouseLook>();
        nightVision = &rig.AddComponent<NightVisionImageEffect>();
        // The rig serves as its own night-vision camera, as it carries the effect that the button
        // toggles.
        look->NightVisionCam = &rig;
        manager->CameraFov = look;

        fighter = &runtime->CreateObject("Fighter");
        engine::LoadError error;
        const engine::Template* shot = runtime->scenes().FindTemplate("shot", error);
        for (int slot = 0; slot < 4; ++slot) {
            engine::GameObject& weapon =
                runtime->CreateObject("Weapon" + std::to_string(slot), &fighter->transform());
            // Only the first weapon starts active, matching a rack that begins at slot 0.
            weapon.SetActive(slot == 0);
            auto& launcher = weapon.AddComponent<WeaponLauncher>();
            launcher.Missile = shot;
            launchers.push_back(&launcher);
        }
        // Added once all four weapons hang below the fighter, so that the rack finds a complete
        // set when it starts.
        rack = &fighter->AddComponent<WeaponController>();
        drone = &fighter->AddComponent<PlayerController>();
        Frames(1);
    }

    engine::Image* gaugeFill = nullptr;
    SmoothMouseLook* look = nullptr;
    NightVisionImageEffect* nightVision = nullptr;
    engine::GameObject* fighter = nullptr;
    std::vector<WeaponLauncher*> launchers;
    WeaponController* rack = nullptr;
    PlayerController* drone = nullptr;
};

TEST_F(MissionWiringTest, WeaponButtonsSwitchTheRackAndItsScope) {
    OpenMissionWithDrone();
    EXPECT_EQ(manager->P_Controlar.get(), drone) << "the manager finds the drone at start";
    // Stored after the mission has opened, yet MiniGun1 is expected below, so the selection has to
    // be read at the switch and not kept from the start.
    profile().SetInt(profile_keys::kMiniGunSelected, 1);
    struct Case {
        int weapon;
        const char* shownScope;  // null: none
    };
    // Begins with weapon 2 because weapon 0 is already active, which makes the later step to 0 a
    // real change. Weapon 3 comes last and has no scope, so it shows that the previous one is
    // hidden again.
    for (const Case c :
         {Case{2, "RocketScope"}, Case{0, "MiniGun1"}, Case{1, "Missile0"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.weapon);
        menus->SwitchWeapon(c.weapon);
        EXPECT_EQ(rack->CurrentWeapon, c.weapon);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(launchers[static_cast<size_t>(slot)]->gameObject().activeSelf(), slot == c.weapon);
        }
        for (const char* scope : {"MiniGun0", "MiniGun1", "Missile0", "RocketScope"}) {
            // The null check comes first because a std::string must not be compared with a null
            // pointer.
            const bool shown = c.shownScope && std::string(scope) == c.shownScope;
            EXPECT_EQ(runtime->world().FindByPath(std::string("/") + scope)->activeSelf(), shown) << scope;
        }
    }
}

TEST_F(MissionWiringTest, ZoomFocusAndNightVisionButtons) {
    OpenMissionWithDrone();
    EXPECT_FLOAT_EQ(look->FOV, 40.0f);
    // Starting from 40, each press swaps the two heights: down to 15, back to 40, down to 15
    // again.
    const float zoomed[] = {15.0f, 40.0f, 15.0f};
    for (float expected : zoomed) {
        menus->ZoomFocus();
        EXPECT_FLOAT_EQ(look->FOV, expected);
    }
    // From a focus height the zoom goes to the zoomed height first.
    look->Focus();
    // Focus must land strictly between 0 and 15, or the next press would not be starting from a
    // focus height.
    ASSERT_GT(look->FOV, 0.0f);
    ASSERT_LT(look->FOV, 15.0f);
    menus->ZoomFocus();
    EXPECT_FLOAT_EQ(look->FOV, 15.0f);

    // The effect is on once the mission is open, so the first press turns it off and the second
    // brings it back.
    EXPECT_TRUE(nightVision->enabled());
    menus->NightVision();
    EXPECT_FALSE(nightVision->enabled());
    menus->NightVision();
    EXPECT_TRUE(nightVision->enabled());
}

TEST_F(MissionWiringTest, TheMenusHandTheGaugeToEveryWeapon) {
    OpenMissionWithDrone();
    menus->SwitchWeapon(2);
    // Weapon 2 was inactive until the switch, so it gets one frame before its gauge is checked.
    Frames(1);
    EXPECT_EQ(launchers[2]->fillReloading.get(), menus->fillReloading.get());
    // A fifth of the full magazine has to show as a fill of 0.2.
    launchers[2]->Ammo = launchers[2]->AmmoMax / 5;
    launchers[2]->FillAmmoImage();
    EXPECT_FLOAT_EQ(gaugeFill->fillAmount, 0.2f);
}

TEST_F(MissionWiringTest, APauseAndTheEndReleaseTheTrigger) {
    OpenMissionWithDrone();
    drone->ShootDown();
    Frames(1);
    // Confirms that the trigger is really held; without this the check after the pause would pass
    // even if the gun had never fired.
    ASSERT_TRUE(drone->shoot);
    manager->gamepause();
    Frames(1);
    EXPECT_FALSE(drone->shoot) << "paused, the gun stops";
    // Play has to resume before the trigger is pulled again, so that the end of the mission is
    // tested from a running game.
    menus->Resume(pause);
    drone->ShootDown();
    Frames(1);
    ASSERT_TRUE(drone->shoot);
    manager->MissionFailed();
    Frames(1);
    EXPECT_FALSE(drone->shoot) << "the end of the mission stops the gun";
}

TEST_F(MissionWiringTest, ContinuingLetsTheEnemiesOpenFire) {
    OpenMissionWithDrone();
    auto& player = fighter->AddComponent<PlayerInstance>();
    menus->ContinueToMission();
    EXPECT_TRUE(player.DoEnemyStartShoot);
    // The flag is static and would carry over into later tests.
    GameManager::StartMission = false;
}

}  // namespace
