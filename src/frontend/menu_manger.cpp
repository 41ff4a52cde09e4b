/*
 * Runs the main menu on top of the stored profile: button presses write settings there, and Update
 * reads them back each frame and applies them to volume, music and button colours. A mission start
 * goes through StartMission, which checks the build and the energy and shows the loading panel,
 * then after a delay through LoadLevel, which begins the background load and takes the energy.
 * Update watches that load, and LeaveLoadingPanel undoes the panel change if it fails. The flag
 * loadingMission_ ties these steps together and blocks a second start and the back key meanwhile.
 */
#include "frontend/menu_manger.h"

#include <spdlog/spdlog.h>

#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/quality_choice.h"
#include "engine/audio/audio.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/energy.h"
#include "frontend/energy_refill_manager.h"
#include "frontend/escape_recieve_msg.h"
#include "frontend/outside_links.h"
#include "frontend/scene_loads.h"
#include "frontend/sound_manager.h"

namespace keys = profile_keys;

namespace {

constexpr int kLoadingPanel = 0;
constexpr int kHomePanel = 1;
// Build index of mission 0; mission m is at m + 3.
constexpr int kFirstMissionBuildIndex = 3;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Setting 0 means on and gives an opaque button, 1 means muted and fades it to kMutedButtonAlpha;
// other values leave the colour alone.
void ColourButton(engine::Image* image, int setting) {
    if (!image) return;
    if (setting == 0) image->color = glm::vec4(1.0f);
    if (setting == 1) image->color = glm::vec4(1.0f, 1.0f, 1.0f, MenuManger::kMutedButtonAlpha);
}

void Toggle(ProfileStore& profile, std::string_view key) {
    const int value = profile.GetInt(key);
    // Swaps 0 and 1 by subtraction; a stored value outside that pair is left unchanged.
    if (value == 0 || value == 1) profile.SetInt(key, 1 - value);
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------------

void MenuManger::Awake() {
    ProfileStore profile(runtime().store());
    if (!profile.HasKey(keys::kSliderSensitivity)) profile.SetFloat(keys::kSliderSensitivity, 1.0f);
    CurrentMenu = MenuAt(kHomePanel);
    // A multiplier of 0 is replaced by 1 here, whereas the sensitivity above is tested by key, so
    // a sensitivity the player set to 0 survives.
    if (profile.GetFloat(keys::kFireRate) == 0.0f) profile.SetFloat(keys::kFireRate, 1.0f);
    if (profile.GetFloat(keys::kAmmoMult) == 0.0f) profile.SetFloat(keys::kAmmoMult, 1.0f);
    energy::StartFullWhenNew(profile);
    spdlog::info("Slider: {}", profile.GetFloat(keys::kSliderSensitivity));
}

void MenuManger::Start() {
    ProfileStore profile(runtime().store());
    SetShown(RemoveAdsPanel, false);
    SetShown(MissionMissingPanel, false);
    if (isTesting) {
        profile.SetInt(keys::kCoins, profile.GetInt(keys::kCoins) + Coins);
        profile.SetInt(keys::kMoney, profile.GetInt(keys::kMoney) + Money);
    }
    // Time scale belongs to the runtime, not to this scene, so the menu sets normal speed itself
    // instead of relying on what ran before.
    runtime().clock().SetTimeScale(1.0f);
    ShowMenu(MenuAt(kHomePanel));
    runtime().platform().SetKeepScreenAwake(true);
    if (engine::Slider* slider = SensitivitySlider.get()) {
        // Set without notifying, so that showing the stored value is not taken for the player
        // moving the slider.
        slider->SetValueWithoutNotify(profile.GetFloat(keys::kSliderSensitivity));
    }
    ShowLinkButtons();
    ShowQuality();
}

void MenuManger::Update() {
    ProfileStore profile(runtime().store());
    SetShown(RemoveAds, profile.GetInt(keys::kRemoveAds) < 1);
    ApplySoundSetting();
    ApplyMusicSetting();
    if (loadingMission_ && async2 && async2->failed()) LeaveLoadingPanel();
}

// The back key closes the top popup first (Escape_RecieveMsg); with none open it asks before quitting.
void MenuManger::LateUpdate() {
    if (!runtime().input().GetKeyDown("Escape")) return;
    // One key press must not both close a popup and ask about quitting, and during a mission load
    // it does nothing here.
    if (Escape_RecieveMsg::ClosedAPanelThisFrame(runtime()) || loadingMission_) return;
    othermenuopen(QuitPanel.get());
}

void MenuManger::ApplySoundSetting() {
    const int vol = ProfileStore(runtime().store()).GetInt(keys::kVol);
    ColourButton(SoundImage.get(), vol);
    if (vol == 0) runtime().audio().SetListenerVolume(1.0f);
    if (vol == 1) runtime().audio().SetListenerVolume(0.0f);
}

void MenuManger::ApplyMusicSetting() {
    const int music = ProfileStore(runtime().store()).GetInt(keys::kMusic);
    ColourButton(MusicImg.get(), music);
    Sound_Manager* source = MenuMusic.get();
    if (source && music == 0) source->Sound_on();
    if (source && music == 1) source->Sound_OFF();
}

// ---- panels ----------------------------------------------------------------------------------------------

Menu* MenuManger::MenuAt(int index) const {
    // An index outside the list gives null, which othermenuopen accepts, so a menu with few panels
    // needs no special case.
    if (index < 0 || index >= static_cast<int>(Menus.size())) return nullptr;
    return Menus[static_cast<size_t>(index)].get();
}

void MenuManger::ShowMenu(Menu* menu) {
    Menu::ShowInstead(CurrentMenu, menu);
}

void MenuManger::Showothermenu(Menu* menu) {
    Menu::ShowOver(CurrentMenu, menu);
}

void MenuManger::othermenuopen(Menu* menu) {
    // Opens the panel on top without touching CurrentMenu, so the panel underneath remains the
    // current one.
    if (menu) menu->Show();
}

void MenuManger::OtherMenu(Menu* othermenu) {
    if (othermenu) othermenu->Hide();
}

void MenuManger::LoadMenubyIndex(int index) {
    // Switches the panels' objects directly and leaves CurrentMenu as it is. An index that matches
    // no panel, such as -1, hides them all.
    for (size_t i = 0; i < Menus.size(); ++i) {
        if (Menu* panel = Menus[i].get()) panel->gameObject().SetActive(static_cast<int>(i) == index);
    }
}

// ---- starting a mission ----------------------------------------------------------------------------------

void MenuManger::StartMission() {
    // A second press during the delay would schedule LoadLevel again and charge the energy twice.
    if (loadingMission_) return;
    const int mission = ProfileStore(runtime().store()).GetInt(keys::kMissionSelected);
    // Mission 4 is looked up at build index 7. This test comes before the energy test, so a
    // mission that cannot be loaded does not lead to a refill offer.
    if (!HasBuildIndex(runtime(), mission + kFirstMissionBuildIndex)) {
        spdlog::warn("mission {} is not in this build", mission);
        SetShown(MissionMissingPanel, true);
        return;
    }
    // Only a check: the energy is taken in LoadLevel, once a load has begun.
    if (!energy::CanFly(ProfileStore(runtime().store()))) {
        if (EnergyRefillManager* offer = EnergyOffer.get()) offer->OfferForAnEmptyMeter();
        return;
    }
    // The visible panels must be noted before LoadMenubyIndex hides them, or there would be
    // nothing to return to but the loading panel.
    shownBeforeLoading_.clear();
    for (const engine::Ref<Menu>& panel : Menus) {
        if (panel && panel->gameObject().activeSelf()) shownBeforeLoading_.push_back(panel);
    }
    loadingMission_ = true;
    LoadMenubyIndex(kLoadingPanel);
    Invoke("LoadLevel", kStartDelaySeconds);
}

void MenuManger::LoadLevel() {
    ProfileStore profile(runtime().store());
    // The mission is read from the profile again rather than passed in, which is how level1load
    // chooses mission 0: it writes the selection first.
    async2 = LoadBuildIndexAsync(runtime(), profile.GetInt(keys::kMissionSelected) + kFirstMissionBuildIndex);
    if (!async2) {
        LeaveLoadingPanel();
        return;
    }
    // Set again because level1load gets here without passing through StartMission.
    loadingMission_ = true;
    // Placed after the null test, so a load that could not be started costs no energy.
    energy::SpendOnMission(profile);
    // Moves the tutorial level from 0 to 1 on the first mission load; higher values are kept.
    if (profile.GetInt(keys::kTutorialLevel) == 0) profile.SetInt(keys::kTutorialLevel, 1);
}

// Back to the panels the player left, with the message: the menu stays usable whatever went wrong.
void MenuManger::LeaveLoadingPanel() {
    loadingMission_ = false;
    // No panel has index -1, so this hides the loading panel along with the rest before the noted
    // ones are shown again.
    LoadMenubyIndex(-1);
    for (const engine::Ref<Menu>& panel : shownBeforeLoading_) {
        if (panel) panel->Show();
    }
    // The list is empty when level1load ran with no StartMission before it; the home panel then
    // keeps the screen from staying blank.
    if (shownBeforeLoading_.empty()) othermenuopen(MenuAt(kHomePanel));
    SetShown(MissionMissingPanel, true);
}

void MenuManger::Load_Level1() {
    Invoke("level1load", kLevel1DelaySeconds);
}

void MenuManger::level1load() {
    ProfileStore(runtime().store()).SetInt(keys::kMissionSelected, 0);
    LoadLevel();
}

// ---- settings --------------------------------------------------------------------------------------------

void MenuManger::Sound() {
    ProfileStore profile(runtime().store());
    Toggle(profile, keys::kVol);
}

void MenuManger::Music() {
    ProfileStore profile(runtime().store());
    Toggle(profile, keys::kMusic);
}

void MenuManger::SetSensitivity(float value) {
    ProfileStore(runtime().store()).SetFloat(keys::kSliderSensitivity, value);
}

void MenuManger::ChangeQuality() {
    const int level = runtime().platform().quality().level();
    // The remainder wraps the last level round to level 0.
    ChooseQuality(runtime(), (level + 1) % engine::QualitySettings::kLevelCount);
    ShowQuality();
}

void MenuManger::ShowQuality() {
    if (engine::Text* label = QualityText.get()) {
        label->text = std::string(runtime().platform().quality().current().name);
    }
}

void MenuManger::Remove_Ads() {
    ProfileStore profile(runtime().store());
    const int coins = profile.GetInt(keys::kCoins);
    const int money = profile.GetInt(keys::kMoney);
    // Both prices are due together: 200 coins with 9000 money is refused, because the money is
    // below 10000.
    if (coins < kRemoveAdsCoins || money < kRemoveAdsMoney) {
        SetShown(RemoveAdsPanel, true);
        profile.SetInt(keys::kRemoveAds, 0);
        return;
    }
    profile.SetInt(keys::kRemoveAds, 1);
    profile.SetInt(keys::kCoins, coins - kRemoveAdsCoins);
    profile.SetInt(keys::kMoney, money - kRemoveAdsMoney);
}

void MenuManger::Disable_RemoveAdsPanel() {
    SetShown(RemoveAdsPanel, false);
}

void MenuManger::ClearSaveOk() {
    ProfileStore(runtime().store()).DeleteAll();
    // The active scene is loaded again so that Awake and Start run against the emptied profile and
    // write the defaults back.
    const engine::SceneEntry* scene = runtime().scenes().FindScene(runtime().scenes().activeScene().name);
    if (scene) runtime().scenes().LoadSceneAsync(*scene);
}

void MenuManger::Quit() {
    runtime().platform().Quit();
}

// ---- outside links ---------------------------------------------------------------------------------------

void MenuManger::ShowLinkButtons() {
    SetShown(MoreAppsButton, !PublisherPageAddress(runtime()).empty());
    SetShown(RateUsButton, !GameStorePageAddress(runtime()).empty());
    SetShown(TwitterButton, !ShareAddress(runtime(), ShareService::Twitter).empty());
    SetShown(FacebookButton, !ShareAddress(runtime(), ShareService::Facebook).empty());
}

void MenuManger::MoreApps() {
    OpenAddress(runtime(), PublisherPageAddress(runtime()));
}
void MenuManger::RateUs() {
    OpenAddress(runtime(), GameStorePageAddress(runtime()));
}
void MenuManger::Twitter() {
    OpenAddress(runtime(), ShareAddress(runtime(), ShareService::Twitter));
}
void MenuManger::Facebook() {
    OpenAddress(runtime(), ShareAddress(runtime(), ShareService::Facebook));
}
