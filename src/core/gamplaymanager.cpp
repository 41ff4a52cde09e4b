/*
 * Runs the mission scene's interface: the current panel, the scope overlay for the weapon in use,
 * pausing and resuming, and the way out of the mission. Replay, Next and Mainmenu all go through
 * Leave, which shows the loading panel and schedules one of the load methods by name. Those end in
 * StartLoad, and a failure found there, or later by Update, goes to LoadFailed. Leave has to come
 * first, because LoadFailed returns the player using the leftFrom and pausedBeforeLeave recorded
 * there.
 */
#include "core/gamplaymanager.h"

#include <spdlog/spdlog.h>

#include "actors/enemy_ai.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "hud/map_manager.h"
#include "missions/campaign_end.h"
#include "missions/set_timer_text.h"
#include "player/player_instance.h"
#include "player/smooth_mouse_look.h"

namespace keys = profile_keys;

void gamplaymanager::Awake() {
    instance = this;
    // The finished load that brought the player here is let go, so Update does not examine an
    // operation from an earlier scene.
    async1.reset();
    if (engine::Slider* slider = MySlider.get()) {
        // A profile that never stored a sensitivity keeps the slider's own starting value.
        ProfileStore profile(runtime().store());
        if (profile.HasKey(keys::kSliderSensitivity))
            slider->SetValue(profile.GetFloat(keys::kSliderSensitivity));
        // Subscribed only after the stored value is in place, so restoring it does not reach
        // SensitivityChanged and get written back to the profile.
        slider->valueChanged.Add(this, &gamplaymanager::SensitivityChanged);
    }
    OtherMenu(loadingmenu.get());
    if (engine::Text* notice = LoadNotice.get()) notice->gameObject().SetActive(false);
    runtime().clock().SetTimeScale(1.0f);
    ShowMenu(CurrentMenu.get());
}

// Undoes the subscription made in Awake, so the slider keeps no callback into a destroyed object.
void gamplaymanager::OnDestroy() {
    if (engine::Slider* slider = MySlider.get())
        slider->valueChanged.Remove(this, &gamplaymanager::SensitivityChanged);
}

void gamplaymanager::SensitivityChanged(float value) {
    ProfileStore(runtime().store()).SetFloat(keys::kSliderSensitivity, value);
}

// A background load that fails leaves this scene standing; the player goes back to where they were.
void gamplaymanager::Update() {
    if (async1 && async1->failed() && leftFrom) LoadFailed(async1->error());
    engine::Text* notice = LoadNotice.get();
    if (notice && notice->gameObject().activeSelf() && runtime().clock().unscaledTime() >= noticeUntil)
        notice->gameObject().SetActive(false);
}

// Copies the gameplay panel's visibility to the weapon controls each frame, so whatever shows or
// hides the panel need not know about them. SetActive is called only when the two differ.
void gamplaymanager::LateUpdate() {
    const Menu* controls = gamplaymenu.get();
    engine::GameObject* weapons = WeaponControls.get();
    if (!controls || !weapons) return;
    const bool shown = controls->gameObject().activeSelf();
    if (weapons->activeSelf() != shown) weapons->SetActive(shown);
}

void gamplaymanager::ShowMenu(Menu* menu) {
    Menu::ShowInstead(CurrentMenu, menu);
}

void gamplaymanager::Showothermenu(Menu* menu) {
    Menu::ShowOver(CurrentMenu, menu);
}

void gamplaymanager::OtherMenu(Menu* othermenu) {
    if (othermenu) othermenu->Hide();
}

void gamplaymanager::OtherMenuopen(Menu* othermenu) {
    if (othermenu) othermenu->Show();
}

void gamplaymanager::SwitchWeapon(int i) {
    if (GameManager* manager = GameManager::instance.get()) manager->SwitchWeapon(i);
    ChangeScopes(i);
}

// Hides every overlay first, then shows at most one. Weapon 0 picks from MiniGunScope and 1 from
// MissileScope by the model stored in the profile, 2 shows RocketScope, and any other number
// leaves all hidden.
void gamplaymanager::ChangeScopes(int Weapon) {
    auto hide = [](const engine::Ref<engine::GameObject>& overlay) {
        if (overlay) overlay->SetActive(false);
    };
    for (const auto& overlay : MiniGunScope)
        hide(overlay);
    for (const auto& overlay : MissileScope)
        hide(overlay);
    hide(RocketScope);
    ProfileStore profile(runtime().store());
    auto showEntry = [](const std::vector<engine::Ref<engine::GameObject>>& overlays, int model) {
        // The stored model may not fit the scene's list: with three overlays, model 2 shows the
        // last one and model 3 shows none.
        if (model >= 0 && model < static_cast<int>(overlays.size()) && overlays[static_cast<size_t>(model)]) {
            overlays[static_cast<size_t>(model)]->SetActive(true);
        }
    };
    if (Weapon == 0) showEntry(MiniGunScope, profile.GetInt(keys::kMiniGunSelected));
    if (Weapon == 1) showEntry(MissileScope, profile.GetInt(keys::kMessileSelected));
    if (Weapon == 2 && RocketScope) RocketScope->SetActive(true);
}

void gamplaymanager::GamePause() {
    if (GameManager* manager = GameManager::instance.get()) manager->gamepause();
}

void gamplaymanager::ZoomFocus() {
    if (GameManager* manager = GameManager::instance.get()) manager->ZoomFunc();
}

void gamplaymanager::NightVision() {
    GameManager* manager = GameManager::instance.get();
    if (SmoothMouseLook* camera = manager ? manager->CameraFov.get() : nullptr) camera->NightVIsionEnable();
}

// Raises the volume only when the profile does not say muted; otherwise the listener is left as it
// is.
void gamplaymanager::RestoreSound() {
    if (ProfileStore(runtime().store()).GetInt(keys::kVol) == 0) runtime().audio().SetListenerVolume(1.0f);
}

void gamplaymanager::Resume(Menu* current_menu) {
    GameManager* manager = GameManager::instance.get();
    OtherMenu(current_menu);
    // Once the mission has its outcome, only the given panel closes; the pause flag, clock and
    // controls stay as they are.
    if (manager && manager->HasOutcome()) return;
    MapManager::SetMarkersAlpha(1.0f);
    // EndPause tells whether the controls were up before the pause. Without a manager there is no
    // such record, so they are shown.
    if (!manager || manager->EndPause()) OtherMenuopen(gamplaymenu.get());
    RestoreSound();
    GameManager::GamePaused = false;
    GameManager::PauseOnce = true;
    runtime().clock().SetTimeScale(1.0f);
}

void gamplaymanager::Leave(Menu* current_menu, const char* load) {
    // Must be read before the next line clears the flag, or a failed load could not restore the
    // pause.
    pausedBeforeLeave = GameManager::GamePaused;
    GameManager::GamePaused = false;
    GameManager::LevelCleared = false;
    // Invoke waits in game time, so the clock has to run again first: at the paused scale of
    // 0.00001 the 1 s delay would last 100,000 real seconds.
    runtime().clock().SetTimeScale(1.0f);
    OtherMenuopen(loadingmenu.get());
    OtherMenu(current_menu);
    leftFrom = current_menu;
    Invoke(load, kLeaveDelaySeconds);
}

void gamplaymanager::Replay(Menu* current_menu) {
    Leave(current_menu, "loadlevel");
    RestoreSound();
}

void gamplaymanager::Next(Menu* current_menu) {
    Leave(current_menu, "loadnextlevel");
    RestoreSound();
}

// The main menu applies the sound setting itself.
void gamplaymanager::Mainmenu(Menu* current_menu) {
    Leave(current_menu, "levelMenu");
}

void gamplaymanager::StartLoad(const engine::SceneEntry* scene, std::string_view what) {
    if (!scene) {
        LoadFailed(std::string(what) + " is not in the game yet");
        return;
    }
    async1 = runtime().scenes().LoadSceneAsync(*scene);
}

// The text is taken by value because Update passes the operation's own error and async1 is
// released below, before the notice is built from it.
void gamplaymanager::LoadFailed(std::string why) {
    spdlog::warn("a load could not start: {}", why);
    async1.reset();
    OtherMenu(loadingmenu.get());
    OtherMenuopen(leftFrom.get());
    leftFrom.reset();
    // Back on the pause panel, the mission is paused again as it was.
    if (pausedBeforeLeave) {
        GameManager::GamePaused = true;
        runtime().clock().SetTimeScale(GameManager::kPausedTimeScale);
    }
    if (engine::Text* notice = LoadNotice.get()) {
        notice->text = "Could not load: " + why;
        notice->gameObject().SetActive(true);
        // Measured in unscaled time, since the clock may just have gone back to the paused scale
        // and game time would hardly advance.
        noticeUntil = runtime().clock().unscaledTime() + kNoticeSeconds;
    }
}

void gamplaymanager::loadlevel() {
    StartLoad(runtime().scenes().FindScene(runtime().scenes().activeScene().index), "this mission");
}

void gamplaymanager::loadnextlevel() {
    const int current = runtime().scenes().activeScene().index;
    // Build indices of missions follow one another, so index 4 leads to 5. The last mission has no
    // successor: it marks the campaign completed and loads the menu instead.
    if (current == CampaignEnd::kLastMissionBuildIndex) {
        CampaignEnd::Completed = true;
        levelMenu();
        return;
    }
    StartLoad(runtime().scenes().FindScene(current + 1), "the next mission");
}

void gamplaymanager::levelMenu() {
    StartLoad(runtime().scenes().FindScene(std::string_view("Menu")), "the main menu");
}

// The shared flags are set even when there is no player instance; only the player's own flag
// depends on one.
void gamplaymanager::ContinueToMission() {
    GameManager::StartMission = true;
    EnemyAI::StopAll = false;
    if (PlayerInstance* player = PlayerInstance::instance.get()) player->DoEnemyStartShoot = true;
    spdlog::debug("Start from here");
    setTimerText::stop = false;
}

void gamplaymanager::TutorialCompleted() {
    ProfileStore(runtime().store()).SetInt(keys::kTutorialLevel, 1);
}

void gamplaymanager::Share() {
    const GameSettings settings = LoadGameSettings(runtime());
    // The two settings are joined with nothing between them, so storePage has to end exactly where
    // the identifier begins.
    runtime().platform().OpenUrl(settings.storePage + settings.applicationIdentifier);
}

void gamplaymanager::MoreApps() {
    runtime().platform().OpenUrl(LoadGameSettings(runtime()).publisherPage);
}
