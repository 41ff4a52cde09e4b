/*
 * Gives the engine's registry the string names of the frontend classes, with the fields and
 * methods that can be reached by name. RegisterFrontendClasses runs four groups: boot, menu,
 * mission selection and paged views. Within a group, records come before the class that holds them
 * and base classes before those derived from them. Overrides such as Start and Update are not
 * listed, nor are private members. The strings are separate from the C++ names, so renaming a
 * member does not change the name it is registered under.
 */
#include "frontend/frontend_classes.h"

#include "core/menu.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/reflect/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/audio_play.h"
#include "frontend/button_click_sound_effect.h"
#include "frontend/energy_refill_manager.h"
#include "frontend/escape_recieve_msg.h"
#include "frontend/level_selection.h"
#include "frontend/loading_game_name.h"
#include "frontend/loading_percentage.h"
#include "frontend/menu_manger.h"
#include "frontend/model_selection.h"
#include "frontend/popups_script.h"
#include "frontend/rotate_ui.h"
#include "frontend/scroll_snap_rect.h"
#include "frontend/set_level_name.h"
#include "frontend/sound_manager.h"
#include "frontend/splash_scene.h"
#include "frontend/tapto_continue.h"

namespace {

// Covers the splash and loading classes and the back key handler, which mostly expose one entry
// point or none.
void RegisterBoot(engine::Registry& registry) {
    registry.Class<SplashScene>("SplashScene").Method("LoadScene", &SplashScene::LoadScene);
    registry.Class<TaptoContinue>("TaptoContinue").Method("LoadMenu", &TaptoContinue::LoadMenu);
    // A static member belongs to no instance, so it is registered under a full "Class.member" name
    // instead of as a field.
    registry.Static("TaptoContinue.async1", &TaptoContinue::async1);
    // The text field is registered once on this base; the three loading classes below name it as
    // their base and list no fields of their own.
    registry.Class<LoadProgressDisplay>("LoadProgressDisplay")
        .Field("_MyText", &LoadProgressDisplay::_MyText);
    registry.Class<LoadingPercentage, LoadProgressDisplay>("LoadingPercentage");
    registry.Class<LoadingPercentage1, LoadProgressDisplay>("LoadingPercentage1");
    registry.Class<LoadingPercentage2, LoadProgressDisplay>("LoadingPercentage2");
    // Registered by name alone, because it exposes no fields or methods here.
    registry.Class<LoadingGameName>("LoadingGameName");
    // EscapeIsClicked is listed because a close control calls it by name; the key itself is
    // handled in Update.
    registry.Class<Escape_RecieveMsg>("Escape_RecieveMsg")
        .Method("EscapeIsClicked", &Escape_RecieveMsg::EscapeIsClicked);
}

void RegisterMenu(engine::Registry& registry) {
    using M = MenuManger;
    // Fields come first, then the methods controls can call. A new control action must be added to
    // this list before it can be found by name.
    registry.Class<M>("MenuManger")
        .Field("Menus", &M::Menus)
        .Field("SoundImage", &M::SoundImage)
        .Field("MusicImg", &M::MusicImg)
        .Field("RemoveAds", &M::RemoveAds)
        .Field("RemoveAdsPanel", &M::RemoveAdsPanel)
        .Field("isTesting", &M::isTesting)
        .Field("Coins", &M::Coins)
        .Field("Money", &M::Money)
        .Field("MenuMusic", &M::MenuMusic)
        .Field("SensitivitySlider", &M::SensitivitySlider)
        .Field("QualityText", &M::QualityText)
        .Field("QuitPanel", &M::QuitPanel)
        .Field("MissionMissingPanel", &M::MissionMissingPanel)
        .Field("EnergyOffer", &M::EnergyOffer)
        .Field("MoreAppsButton", &M::MoreAppsButton)
        .Field("RateUsButton", &M::RateUsButton)
        .Field("TwitterButton", &M::TwitterButton)
        .Field("FacebookButton", &M::FacebookButton)
        .Method("ShowMenu", &M::ShowMenu)
        .Method("Showothermenu", &M::Showothermenu)
        .Method("othermenuopen", &M::othermenuopen)
        .Method("OtherMenu", &M::OtherMenu)
        .Method("LoadMenubyIndex", &M::LoadMenubyIndex)
        .Method("StartMission", &M::StartMission)
        .Method("LoadLevel", &M::LoadLevel)
        .Method("Load_Level1", &M::Load_Level1)
        .Method("level1load", &M::level1load)
        .Method("Sound", &M::Sound)
        .Method("Music", &M::Music)
        .Method("Remove_Ads", &M::Remove_Ads)
        .Method("Disable_RemoveAdsPanel", &M::Disable_RemoveAdsPanel)
        .Method("ClearSaveOk", &M::ClearSaveOk)
        .Method("Quit", &M::Quit)
        .Method("MoreApps", &M::MoreApps)
        .Method("RateUs", &M::RateUs)
        .Method("Twitter", &M::Twitter)
        .Method("Facebook", &M::Facebook)
        .Method("Achievement", &M::Achievement)
        .Method("LeaderBoard", &M::LeaderBoard)
        .Method("HelpButton", &M::HelpButton)
        .Method("SetSensitivity", &M::SetSensitivity)
        .Method("ChangeQuality", &M::ChangeQuality);
    // Registered apart from the chain above because the chain takes members of an instance, while
    // this one is static.
    registry.Static("MenuManger.async2", &M::async2);
    registry.Class<PopupsScript>("PopupsScript")
        .Field("Popsuppanel", &PopupsScript::Popsuppanel)
        .Method("DisablePopsuppanel", &PopupsScript::DisablePopsuppanel)
        .Method("RateUs", &PopupsScript::RateUs);
    // The clip is a field here, set on the object, so Audio_Play needs no argument. The audio
    // source is left out because Start finds it.
    registry.Class<AudioPlay>("AudioPlay")
        .Field("Audio_Clip", &AudioPlay::Audio_Clip)
        .Method("Audio_Play", &AudioPlay::Audio_Play);
    registry.Class<Sound_Manager>("Sound_Manager")
        .Method("Sound_OFF", &Sound_Manager::Sound_OFF)
        .Method("Sound_on", &Sound_Manager::Sound_on);
    // Here the clip is an argument of the method, so one object can play a different clip for each
    // control that calls it.
    registry.Class<ButtonClickSoundEffect>("ButtonClickSoundEffect")
        .Method("PlayClip", &ButtonClickSoundEffect::PlayClip);
}

// Registers the mission data from the inside out: the challenge records, then the button record
// that holds a list of them, then the screen that holds the buttons.
void RegisterMissionSelection(engine::Registry& registry) {
    using L = LevelSelection;
    // Holds the data of one challenge: its description and its money and coin amounts. The slash
    // in the name marks a type nested in LevelSelection.
    registry.Record<L::Challenges>("LevelSelection/Challenges")
        .Field("Challenge_Discription_String", &L::Challenges::Challenge_Discription_String)
        .Field("Challenge_Money_String", &L::Challenges::Challenge_Money_String)
        .Field("Challenge_Coins_String", &L::Challenges::Challenge_Coins_String);
    // Holds the labels of one row on the screen, into which ShowChallenges writes the data of a
    // challenge.
    registry.Record<L::TotalChallenges>("LevelSelection/TotalChallenges")
        .Field("Challenge_Discription_Text", &L::TotalChallenges::Challenge_Discription_Text)
        .Field("Challenge_Money_Text", &L::TotalChallenges::Challenge_Money_Text)
        .Field("Challenge_Coins_Text", &L::TotalChallenges::Challenge_Coins_Text);
    // One record per mission. LevelName and MissionObjective are overwritten from MissionNames and
    // MissionDetails when the screen starts, so values set here do not last.
    registry.Record<L::ButtonElements>("LevelSelection/ButtonElements")
        .Field("myBtn", &L::ButtonElements::myBtn)
        .Field("GraphicsImage", &L::ButtonElements::GraphicsImage)
        .Field("LockTexture", &L::ButtonElements::LockTexture)
        .Field("LevelName", &L::ButtonElements::LevelName)
        .Field("MissionObjective", &L::ButtonElements::MissionObjective)
        .Field("StarsLevelBtn", &L::ButtonElements::StarsLevelBtn)
        .Field("TypeValue", &L::ButtonElements::TypeValue)
        .Field("Type_Text", &L::ButtonElements::Type_Text)
        .Field("Tick", &L::ButtonElements::Tick)
        .Field("TotalChellenges", &L::ButtonElements::TotalChellenges);
    // MissionNames, MissionDetails, clearMessages and failedMessages are read with the same index
    // as Buttons_Textures, so their entries must stay in the same order.
    registry.Class<L>("LevelSelection")
        .Field("MissionNames", &L::MissionNames)
        .Field("MissionDetails", &L::MissionDetails)
        .Field("clearMessages", &L::clearMessages)
        .Field("failedMessages", &L::failedMessages)
        .Field("TotalChallengesObjects", &L::TotalChallengesObjects)
        .Field("StarsMain", &L::StarsMain)
        .Field("TypeFillImage", &L::TypeFillImage)
        .Field("_Type_Text", &L::_Type_Text)
        .Field("Level_Name", &L::Level_Name)
        .Field("Level_Objective", &L::Level_Objective)
        .Field("Total_Chalenges", &L::Total_Chalenges)
        .Field("Buttons_Textures", &L::Buttons_Textures)
        .Method("MissionSelected", &L::MissionSelected)
        .Method("SkipTutorials", &L::SkipTutorials)
        .Method("InitializeStarsandTicks", &L::InitializeStarsandTicks);
    registry.Class<SetLevelName>("SetLevelName");
}

// Registers the shared paging class with all its settings, then the lists built on it.
void RegisterPagedViews(engine::Registry& registry) {
    using P = PagedScrollView;
    registry.Class<P>("PagedScrollView")
        .Field("startingPage", &P::startingPage)
        .Field("fastSwipeThresholdTime", &P::fastSwipeThresholdTime)
        .Field("fastSwipeThresholdDistance", &P::fastSwipeThresholdDistance)
        .Field("decelerationRate", &P::decelerationRate)
        .Field("prevButton", &P::prevButton)
        .Field("nextButton", &P::nextButton)
        .Field("unselectedPage", &P::unselectedPage)
        .Field("selectedPage", &P::selectedPage)
        .Field("pageSelectionIcons", &P::pageSelectionIcons)
        .Field("Model_Selection", &P::Model_Selection)
        .Field("_currentPage", &P::_currentPage)
        .Method("NextScreen", &P::NextScreen)
        .Method("PreviousScreen", &P::PreviousScreen)
        .Method("SetPage", &P::SetPage)
        .Method("LerpToPage", &P::LerpToPage);
    // Adds only its own changeSound; paging fields and methods come from the base named as the
    // second template argument.
    registry.Class<ScrollSnapRect, P>("ScrollSnapRect").Field("changeSound", &ScrollSnapRect::changeSound);
    // This class and the next two add no members of their own, but each needs its own name to be
    // found by.
    registry.Class<ScrollSnapRect1, P>("ScrollSnapRect1");
    registry.Class<ScrollSnapRect2, P>("ScrollSnapRect2");
    registry.Class<ScrollSnapRect3, P>("ScrollSnapRect3");
    registry.Class<RotateUI>("RotateUI");
}

}  // namespace

// The single entry point; a class left out of all four groups is not registered from here.
void RegisterFrontendClasses(engine::Registry& registry) {
    RegisterBoot(registry);
    RegisterMenu(registry);
    RegisterMissionSelection(registry);
    RegisterPagedViews(registry);
}
