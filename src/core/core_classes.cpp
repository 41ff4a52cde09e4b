/*
 * Publishes the mission manager, the in-mission menus and the reward labels to the engine's
 * registry under text names. Field and Method pair a name with a member, and Static pairs a dotted
 * name with a static variable. These strings are what automation scripts look up and what the
 * state dump prints, so changing one changes both, even when the C++ member keeps its name.
 * RegisterCoreClasses has to run before anything looks these names up.
 */
#include "core/core_classes.h"

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "missions/level_arrangment_ui.h"
#include "missions/set_value_challeges_com.h"
#include "player/fill_reloading.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"

namespace {

// The strings repeat the members' spelling exactly, odd as some are, and a script must write them
// the same way. Bookkeeping such as checkOnce, CompleteFail and GameOverOnce is not registered, so
// scripts cannot set it and the dump does not show it.
void RegisterGameManager(engine::Registry& registry) {
    using G = GameManager;
    // For example, `at 5 set PATH GameManager.NumbersToKill 3` is split at the dot, finds this
    // class on the object, then the field by its name, and decodes the JSON number 3 into it.
    // P_Controlar and challengesObects are filled again by GameManager::Start, so values set
    // earlier are lost.
    registry.Class<G>("GameManager")
        .Field("LevelCoins", &G::LevelCoins)
        .Field("P_Controlar", &G::P_Controlar)
        .Field("Instructions", &G::Instructions)
        .Field("isKillsLevel", &G::isKillsLevel)
        .Field("NumbersToKill", &G::NumbersToKill)
        .Field("CameraFov", &G::CameraFov)
        .Field("ZoomFov", &G::ZoomFov)
        .Field("CurrentZoom", &G::CurrentZoom)
        .Field("Blocked", &G::Blocked)
        .Field("GamePlay_Music", &G::GamePlay_Music)
        .Field("LevelClearMusic", &G::LevelClearMusic)
        .Field("GameOverMusic", &G::GameOverMusic)
        .Field("StarSound", &G::StarSound)
        .Field("LevelCompleteSound", &G::LevelCompleteSound)
        .Field("GameOverSound", &G::GameOverSound)
        .Field("MusicSource", &G::MusicSource)
        .Field("BomberCount", &G::BomberCount)
        .Field("Levelclear_menu", &G::Levelclear_menu)
        .Field("Pause_Menu", &G::Pause_Menu)
        .Field("GameOver_Menu", &G::GameOver_Menu)
        .Field("gameplaymenu", &G::gameplaymenu)
        .Field("Manager", &G::Manager)
        .Field("SelectorKilled", &G::SelectorKilled)
        .Field("wareHousesDestroyed", &G::wareHousesDestroyed)
        .Field("BothWareHouseAndEnemies", &G::BothWareHouseAndEnemies)
        .Field("challengesObects", &G::challengesObects)
        .Field("ChallengesFillerMissionCompleted", &G::ChallengesFillerMissionCompleted)
        .Field("ChallengesFillerMissionFailed", &G::ChallengesFillerMissionFailed)
        .Method("PlayMissionCompletedSound", &G::PlayMissionCompletedSound)
        .Method("PlayMissionFailedSound", &G::PlayMissionFailedSound)
        .Method("MissionCompleted", &G::MissionCompleted)
        .Method("MissionFailed", &G::MissionFailed)
        .Method("gamepause", &G::gamepause)
        .Method("ZoomFunc", &G::ZoomFunc)
        .Method("SwitchWeapon", &G::SwitchWeapon)
        .Method("StartTimer", &G::StartTimer)
        .Method("High_Quality", &G::High_Quality)
        .Method("Med_Quality", &G::Med_Quality)
        .Method("Low_Quality", &G::Low_Quality)
        .Method("ShareBtn", &G::ShareBtn)
        .Method("Load", &G::Load);
    // The name carries the class and the dot because a script's CLASS.FIELD text is looked up
    // whole. GameManager::Start resets the counters and the outcome flags, so a script should set
    // them after the mission scene has started. Raising GameManager.GameOver then makes the next
    // Update take the failure branch, unless the outcome was already handled.
    registry.Static("GameManager.LevelCash", &G::LevelCash);
    registry.Static("GameManager.Total_Kills", &G::Total_Kills);
    registry.Static("GameManager.GameOver", &G::GameOver);
    registry.Static("GameManager.LevelCleared", &G::LevelCleared);
    registry.Static("GameManager.GamePaused", &G::GamePaused);
    registry.Static("GameManager.PauseOnce", &G::PauseOnce);
    registry.Static("GameManager.Human_killed", &G::Human_killed);
    registry.Static("GameManager.Tanks_destroyed", &G::Tanks_destroyed);
    registry.Static("GameManager.Heli_destroyed", &G::Heli_destroyed);
    registry.Static("GameManager.Jets_destroyed", &G::Jets_destroyed);
    registry.Static("GameManager.HumanRpg_killed", &G::HumanRpg_killed);
    registry.Static("GameManager.Bullet_kills", &G::Bullet_kills);
    registry.Static("GameManager.Messile_Kills", &G::Messile_Kills);
    registry.Static("GameManager.Rocket_Kills", &G::Rocket_Kills);
    registry.Static("GameManager.TMessile_Kills", &G::TMessile_Kills);
    registry.Static("GameManager.friendKilled", &G::friendKilled);
    // Unlike the counters and outcome flags above, this one is not reset by GameManager::Start, so
    // a value set by a script outlives that call.
    registry.Static("GameManager.StartMission", &G::StartMission);
    registry.Static("GameManager.instance", &G::instance);
    // The two reward labels have no members to publish; they do their work in OnEnable.
    // Registering them gives them a class name to be found and dumped by.
    registry.Class<GameManagerCash>("GameManagerCash");
    registry.Class<GameManagerCoins>("GameManagerCoins");
}

// SwitchWeapon exists on both gamplaymanager and GameManager, so the class part of a script's
// member text decides which one is called.
void RegisterMenus(engine::Registry& registry) {
    using M = gamplaymanager;
    registry.Class<Menu>("Menu").Method("PlayAudio", &Menu::PlayAudio);
    registry.Class<M>("gamplaymanager")
        .Field("CurrentMenu", &M::CurrentMenu)
        .Field("gamplaymenu", &M::gamplaymenu)
        .Field("InstructionsMenu", &M::InstructionsMenu)
        .Field("loadingmenu", &M::loadingmenu)
        .Field("ScratchEffects", &M::ScratchEffects)
        .Field("MySlider", &M::MySlider)
        .Field("fillReloading", &M::fillReloading)
        .Field("MiniGunScope", &M::MiniGunScope)
        .Field("MissileScope", &M::MissileScope)
        .Field("RocketScope", &M::RocketScope)
        .Field("LevelUI", &M::LevelUI)
        .Field("LoadFailedMessage", &M::LoadFailedMessage)
        .Method("ShowMenu", &M::ShowMenu)
        .Method("Showothermenu", &M::Showothermenu)
        .Method("OtherMenu", &M::OtherMenu)
        .Method("OtherMenuopen", &M::OtherMenuopen)
        .Method("SwitchWeapon", &M::SwitchWeapon)
        .Method("ChangeScopes", &M::ChangeScopes)
        .Method("GamePause", &M::GamePause)
        .Method("ZoomFocus", &M::ZoomFocus)
        .Method("NightVision", &M::NightVision)
        .Method("Resume", &M::Resume)
        .Method("Replay", &M::Replay)
        .Method("Next", &M::Next)
        .Method("Mainmenu", &M::Mainmenu)
        .Method("loadlevel", &M::loadlevel)
        .Method("loadnextlevel", &M::loadnextlevel)
        .Method("levelMenu", &M::levelMenu)
        .Method("ContinueToMission", &M::ContinueToMission)
        .Method("TutorialCompleted", &M::TutorialCompleted)
        .Method("Share", &M::Share)
        .Method("MoreApps", &M::MoreApps);
    // GameManager shows and hides its panels and resumes from a pause through this reference;
    // while it is empty, those steps do nothing.
    registry.Static("gamplaymanager.instance", &M::instance);
}

}  // namespace

void RegisterCoreClasses(engine::Registry& registry) {
    RegisterGameManager(registry);
    RegisterMenus(registry);
}
