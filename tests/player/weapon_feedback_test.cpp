// What the weapons show and sound: the machine gun's sound, the gauge and the reloading panel, the scope
// animation and the night-vision effect.
#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "player/fill_reloading.h"
#include "player/night_vision_image_effect.h"
#include "player/play_mini_gunsound.h"
#include "player/player_fixture.h"
#include "player/reloading_menu.h"
#include "player/scope_animation.h"
#include "player/weapon_controller.h"

namespace player_test {
namespace {

// Builds small scenes by hand, runs them frame by frame and reads what a player would hear or see:
// which audio sources play, how full the images are, which clips run. BuildGun wires a gun, its
// sounds and its gauge, and one frame runs before a test fires. The drone spends the ammunition,
// and sounds, gauge and panel are checked against the launcher's lock and reload. The scope test
// raises the drone's static events itself, and the night-vision test runs no frames.
class WeaponFeedbackTest : public PlayerFixture {
  protected:
    WeaponFeedbackTest() { WriteTemplate("shot", R"({"name": "Shot", "tag": "Bullet"})"); }

    /// A machine gun of 50 with its sound player and its gauge, on a drone.
    void BuildGun() {
        engine::GameObject& gaugeObject = Create("Gauge");
        gaugeFill = &Create("Fill", {}, &gaugeObject.transform()).AddComponent<engine::Image>();
        gauge = &gaugeObject.AddComponent<FillReloading>();
        gauge->myTexture = gaugeFill;
        // The in-mission menus hand the gauge to every weapon as it is enabled.
        engine::GameObject& menusObject = Create("Menus");
        // Switched off while the manager is added, so that its gauge is assigned before
        // SetActive(true) enables it.
        menusObject.SetActive(false);
        menusObject.AddComponent<gamplaymanager>().fillReloading = gauge;
        menusObject.SetActive(true);

        engine::GameObject& fighter = Create("Fighter");
        engine::GameObject& gunObject = Create("MachineGun", {}, &fighter.transform());
        gun = &gunObject.AddComponent<WeaponLauncher>();
        gun->isMiniGun = true;
        gun->Missile = Template("shot");
        single = &gunObject.AddComponent<engine::AudioSource>();
        // With playOnAwake left on, a source could already be playing and isPlaying() would say
        // nothing about the press.
        single->playOnAwake = false;
        loop = &Create("Loop", {}, &gunObject.transform()).AddComponent<engine::AudioSource>();
        loop->playOnAwake = false;
        sound = &gunObject.AddComponent<PlayMiniGunsound>();
        sound->MyAudio = single;
        sound->audio2 = loop;
        sound->SingleShot = runtime->audio().clips().Find("machine_gun_shot");
        sound->LoopMiniGun = runtime->audio().clips().Find("machine_gun_loop");
        gun->MiniGunSound = sound;
        fighter.AddComponent<WeaponController>();
        drone = &fighter.AddComponent<PlayerController>();
        // This is the magazine upgrade of model 0. Without it the gun would start with half its
        // magazine.
        profile().SetInt(profile_keys::Upgrade(profile_keys::kMiniGunSelected, 4, 0), 1);
    }
    /// The fire button calls both the drone and the sound player.
    void Press() {
        drone->ShootDown();
        sound->OnClickDown();
    }
    void Release() {
        drone->ShootUp();
        sound->OnClickUp();
    }

    engine::Image* gaugeFill = nullptr;
    FillReloading* gauge = nullptr;
    WeaponLauncher* gun = nullptr;
    engine::AudioSource* single = nullptr;
    engine::AudioSource* loop = nullptr;
    PlayMiniGunsound* sound = nullptr;
    PlayerController* drone = nullptr;
};

TEST_F(WeaponFeedbackTest, AShortTapSoundsOnlyTheSingleShot) {
    BuildGun();
    Frames(1);
    Press();
    Frames(1);
    EXPECT_TRUE(single->isPlaying());
    // Four frames after the press, at 60 a second, is about 0.067 s, still short of the tenth of a
    // second that starts the loop.
    Frames(3);
    Release();
    Seconds(0.3f);
    EXPECT_FALSE(loop->isPlaying()) << "a tap under a tenth of a second never starts the loop";
    Press();
    Seconds(0.3f);
    EXPECT_TRUE(loop->isPlaying()) << "held longer, the loop joins in";
    Release();
    Frames(1);
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(WeaponFeedbackTest, AnEmptyMagazineSilencesTheGunUntilItIsRefilled) {
    BuildGun();
    Frames(1);
    gun->Ammo = 3;
    Press();
    // Shots come a little over 0.2 s apart, so three units are gone well within this second, and
    // the loop, which joins after a tenth, has had time to start.
    Seconds(1.0f);
    ASSERT_TRUE(gun->Lock) << "the magazine ran dry and the reload began";
    EXPECT_FALSE(loop->isPlaying()) << "the loop stopped at once";
    // Two seconds after the first press the reload, about 3.3 s long, is still running, so the
    // next press meets a locked gun. No Release is needed before it: the reload has already let go
    // of the drone's trigger.
    Seconds(1.0f);
    Press();
    Frames(1);
    EXPECT_FALSE(single->isPlaying()) << "no single shot while the magazine is empty";
    Release();
    Seconds(3.0f);
    ASSERT_FALSE(gun->Lock);
    Press();
    Frames(1);
    EXPECT_TRUE(single->isPlaying()) << "the refilled gun sounds again";
    Release();
}

TEST_F(WeaponFeedbackTest, TheGaugeAndTheReloadingPanelFollowTheMagazine) {
    BuildGun();
    engine::GameObject& panelObject = Create("ReloadingPanel");
    auto& panel = panelObject.AddComponent<Menu>();
    panelObject.SetActive(false);
    // The watcher is an object of its own because the panel starts inactive and has to be opened
    // from outside.
    engine::GameObject& watcher = Create("ReloadingWatcher");
    auto& bar = watcher.AddComponent<engine::Image>();
    auto& menu = watcher.AddComponent<ReloadingMenu>();
    menu.Reloading_Menu = &panel;
    menu.Bar = &bar;
    Frames(1);
    gun->Ammo = 1;
    drone->ShootDown();
    // Waits at most half a second for the single unit to be fired. The extra frame after the loop
    // is the empty attempt, and that one sets the lock.
    for (int frame = 0; frame < 30 && gun->Ammo > 0; ++frame)
        Frames(1);
    Frames(1);
    ASSERT_TRUE(gun->Lock);
    EXPECT_FLOAT_EQ(gaugeFill->fillAmount, 0.0f) << "the gauge shows the empty magazine";
    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f) << "the first step shows the progress before it";
    // Reload steps end on every fourth frame, so these 36 frames hold about nine of the fifty
    // steps: enough to pass 0.1 and far from the end.
    Seconds(0.6f);
    EXPECT_GT(bar.fillAmount, 0.1f);
    EXPECT_LT(bar.fillAmount, WeaponLauncher::per) << "the bar lags one step behind";
    Seconds(3.0f);
    EXPECT_FALSE(panelObject.activeSelf());
    EXPECT_FLOAT_EQ(WeaponLauncher::per, 0.0f);
    EXPECT_FLOAT_EQ(gaugeFill->fillAmount, 1.0f);
}

TEST_F(WeaponFeedbackTest, TheScopeKicksOnPressAndLoopsOnItsOwnLayerWhileHeld) {
    auto clip = [](const std::string& name, engine::WrapMode wrap) {
        engine::AnimationClip made;
        made.name = name;
        made.length = 0.5f;
        made.wrapMode = wrap;
        engine::AnimationCurve scale;
        scale.property = engine::CurveProperty::LocalScale;
        scale.keys = {{0.0f, glm::vec4(1.0f)}, {0.5f, glm::vec4(1.1f)}};
        made.curves.push_back(scale);
        return made;
    };
    for (bool missile : {false, true}) {
        SCOPED_TRACE(missile ? "missile scope" : "gun scope");
        engine::GameObject& scopeObject = Create("Scope");
        auto& player = scopeObject.AddComponent<engine::Animation>();
        player.playAutomatically = false;
        player.clips = {clip("Kick", engine::WrapMode::Once), clip("Firing", engine::WrapMode::Loop),
                        clip("Settle", engine::WrapMode::Once)};
        auto& scope = scopeObject.AddComponent<ScopeAnimation>();
        scope.ClipNames = {"Kick", "Firing"};
        scope.StopAnim = "Settle";
        scope.isMissile = missile;
        Frames(1);
        // Raised directly, so no drone or gun is needed. The clips are checked without a frame in
        // between, so the scope has to react inside the call.
        PlayerController::OnshootStart.Raise();
        EXPECT_TRUE(player.IsPlaying("Kick"));
        EXPECT_TRUE(player.IsPlaying("Firing")) << "the loop plays beside the kick, on its own layer";
        EXPECT_EQ(player.FindState("Firing")->layer, 1);
        PlayerController::OnshootEnd.Raise();
        if (missile) {
            EXPECT_TRUE(player.IsPlaying("Firing")) << "a missile scope keeps its pose on release";
        } else {
            // Back on layer 0 the loop shares a layer with the settling clip, which is what lets
            // that clip end it.
            EXPECT_EQ(player.FindState("Firing")->layer, 0);
            EXPECT_TRUE(player.IsPlaying("Settle"));
            EXPECT_FALSE(player.IsPlaying("Firing"))
                << "the settling clip replaces the loop on the base layer";
        }
        // The events are static and outlive this pass, so the scope is switched off before the
        // next pass raises them again.
        scopeObject.SetActive(false);
    }
}

TEST_F(WeaponFeedbackTest, NightVisionDrawsThroughItsShaderOrLeavesTheImageAlone) {
    engine::GameObject& camera = Create("Camera");
    auto& effect = camera.AddComponent<NightVisionImageEffect>();
    EXPECT_EQ(effect.EffectMaterial(), nullptr) << "no shader: the image is left unchanged";
    effect.shader = engine::Shader::Find("NightVision");
    effect.luminance = 0.3f;
    const engine::Material* material = effect.EffectMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader().name(), "NightVision");
    EXPECT_EQ(material->GetVector("_Luminance"), glm::vec4(0.3f));
    // The test never sets a lens radius, so this is the value the effect starts with.
    EXPECT_FLOAT_EQ(material->GetFloat("_LensRadius"), 0.622f);
    EXPECT_EQ(effect.EffectMaterial(), material) << "one material, made on first use";
}

}  // namespace
}  // namespace player_test
