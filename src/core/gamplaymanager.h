#pragma once
// The in-mission interface: the current panel, the scope overlays, resuming, and the background loads that
// leave the mission. Its operations are bound to the buttons of the mission's panels.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
class SceneLoadOperation;
struct SceneEntry;
class Slider;
class Text;
}  // namespace engine
class FillReloading;
class LevelArrangment_UI;
class Menu;

class gamplaymanager : public engine::Behaviour {
public:
    static inline engine::Ref<gamplaymanager> instance;
    /// The load started by replay, next mission or main menu; it outlives the scene so the next one's
    /// loading bar can read its progress.
    static inline std::shared_ptr<engine::SceneLoadOperation> async1;

    engine::Ref<Menu> CurrentMenu;
    engine::Ref<Menu> gamplaymenu;
    engine::Ref<Menu> InstructionsMenu;
    engine::Ref<Menu> loadingmenu;
    std::vector<engine::Ref<engine::GameObject>> ScratchEffects;
    engine::Ref<engine::Slider> MySlider;
    /// The ammunition gauge every weapon takes when it is enabled.
    engine::Ref<FillReloading> fillReloading;
    std::vector<engine::Ref<engine::GameObject>> MiniGunScope;
    std::vector<engine::Ref<engine::GameObject>> MissileScope;
    engine::Ref<engine::GameObject> RocketScope;
    /// The challenge board; every ground unit takes it when it starts.
    engine::Ref<LevelArrangment_UI> LevelUI;
    /// The line that tells the player a scene could not be loaded; shown until they leave again.
    engine::Ref<engine::Text> LoadFailedMessage;

    void Awake() override;

    void ShowMenu(Menu* menu);
    void Showothermenu(Menu* menu);
    void OtherMenu(Menu* othermenu);
    void OtherMenuopen(Menu* othermenu);
    void SwitchWeapon(int i);
    void ChangeScopes(int Weapon);
    void GamePause();
    /// The zoom button.
    void ZoomFocus();
    /// The night-vision button.
    void NightVision();
    void Resume(Menu* current_menu);
    void Replay(Menu* current_menu);
    void Next(Menu* current_menu);
    void Mainmenu(Menu* current_menu);
    void loadlevel();
    void loadnextlevel();
    void levelMenu();
    void ContinueToMission();
    void TutorialCompleted();
    void Share();
    void MoreApps();

    /// Waits this long (game time, at time scale 1) on the loading panel before a load starts.
    static constexpr float kLeaveDelaySeconds = 1.0f;

private:
    void RestoreSound();
    void Leave(Menu* current_menu, const char* load);
    void StartLoad(const engine::SceneEntry* scene);
    void ReturnFromFailedLoad(const std::string& sceneName);
    void HideLoadFailedMessage();

    // Where the player was when they left, to go back there should the load fail.
    engine::Ref<Menu> leftMenu_;
    bool leftPaused_ = false;
    bool leftCleared_ = false;
    float leftTimeScale_ = 1.0f;
};
