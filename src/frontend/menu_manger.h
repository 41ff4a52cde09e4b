#pragma once
// The main menu: one panel shown at a time with overlays opened on top, the sound and music buttons kept in
// step with the profile, the settings, advert removal, erasing the profile, the outside links, and the start
// of the selected mission by a background load. Menus[0] is the loading panel, Menus[1] the home panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
class Image;
class SceneLoadOperation;
class Slider;
class Text;
}  // namespace engine
class EnergyRefillManager;
class Menu;
class Sound_Manager;

class MenuManger : public engine::Behaviour {
  public:
    /// The menu's panels: 0 loading, 1 home (shown first), then the screens the home panel opens.
    std::vector<engine::Ref<Menu>> Menus;
    /// The mission load started by LoadLevel; empty until then. Watched by LoadingPercentage.
    static inline std::shared_ptr<engine::SceneLoadOperation> async2;
    engine::Ref<engine::Image> SoundImage;
    engine::Ref<engine::Image> MusicImg;
    /// The remove-adverts button, shown while adverts are on.
    engine::Ref<engine::GameObject> RemoveAds;
    /// Says the wallet cannot pay for advert removal.
    engine::Ref<engine::GameObject> RemoveAdsPanel;
    /// Developer switch: every start of the menu adds Coins and Money to the wallets.
    bool isTesting = false;
    int Coins = 0;
    int Money = 0;
    /// The menu music; muted and unmuted with the music setting.
    engine::Ref<Sound_Manager> MenuMusic;
    /// The settings' aiming sensitivity, kept in step with "SliderSensitivity".
    engine::Ref<engine::Slider> SensitivitySlider;
    /// Shows the name of the quality level.
    engine::Ref<engine::Text> QualityText;
    /// Asked when the back key finds no panel to close.
    engine::Ref<Menu> QuitPanel;
    /// Says the picked mission cannot be loaded; the player stays in the menu.
    engine::Ref<engine::GameObject> MissionMissingPanel;
    /// Offered instead of a mission start when the energy meter cannot pay for one.
    engine::Ref<EnergyRefillManager> EnergyOffer;
    /// Link buttons, each hidden when its address is not set.
    engine::Ref<engine::GameObject> MoreAppsButton;
    engine::Ref<engine::GameObject> RateUsButton;
    engine::Ref<engine::GameObject> TwitterButton;
    engine::Ref<engine::GameObject> FacebookButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void ShowMenu(Menu* menu);
    void Showothermenu(Menu* menu);
    void othermenuopen(Menu* menu);
    void OtherMenu(Menu* othermenu);
    void LoadMenubyIndex(int index);
    /// Shows the loading panel and loads the selected mission after kStartDelaySeconds; a mission the build
    /// does not hold shows MissionMissingPanel instead, and a meter without a mission's energy the
    /// EnergyOffer.
    void StartMission();
    /// Loads the selected mission; a load that starts takes the mission's energy.
    void LoadLevel();
    /// Starts the first mission after kLevel1DelaySeconds.
    void Load_Level1();
    void level1load();
    void Sound();
    void Music();
    void Remove_Ads();
    void Disable_RemoveAdsPanel();
    void ClearSaveOk();
    void Quit();
    void MoreApps();
    void RateUs();
    void Twitter();
    void Facebook();
    void Achievement() {}
    void LeaderBoard() {}
    void HelpButton() {}
    /// The settings slider moved: the new aiming sensitivity.
    void SetSensitivity(float value);
    /// Steps to the next quality level (Low, Medium, High, then Low again).
    void ChangeQuality();

    static constexpr float kStartDelaySeconds = 2.0f;
    static constexpr float kLevel1DelaySeconds = 3.0f;
    static constexpr int kRemoveAdsCoins = 150;
    static constexpr int kRemoveAdsMoney = 10000;
    static constexpr float kMutedButtonAlpha = 0.4f;

  private:
    Menu* MenuAt(int index) const;
    void ShowLinkButtons();
    void ShowQuality();
    void ApplySoundSetting();
    void ApplyMusicSetting();
    void LeaveLoadingPanel();

    engine::Ref<Menu> CurrentMenu;
    // The panels shown when the mission load began, shown again if it cannot go on.
    std::vector<engine::Ref<Menu>> shownBeforeLoading_;
    bool loadingMission_ = false;
};
