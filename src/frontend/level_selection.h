#pragma once
// The mission-selection screen: one button per mission, locked beyond the player's progress; picking an
// unlocked one writes it and the texts its scene shows into the profile, and shows its name, objective, type
// gauge and challenges with what each pays. The texts of every mission live here, once.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelSelection : public engine::Behaviour {
  public:
    /// One challenge of a mission, with the amounts shown for it (what it really pays is the mission's own).
    struct Challenges {
        std::string Challenge_Discription_String;
        int Challenge_Money_String = 0;
        int Challenge_Coins_String = 0;
    };
    /// The labels of one row of the challenge list.
    struct TotalChallenges {
        engine::Ref<engine::Text> Challenge_Discription_Text;
        engine::Ref<engine::Text> Challenge_Money_Text;
        engine::Ref<engine::Text> Challenge_Coins_Text;
    };
    /// One mission's button and what the screen shows when it is picked.
    struct ButtonElements {
        engine::Ref<engine::GameObject> myBtn;
        /// Highlight shown only while this mission is selected.
        engine::Ref<engine::GameObject> GraphicsImage;
        engine::Ref<engine::GameObject> LockTexture;
        std::string LevelName;
        std::string MissionObjective;
        /// Small gauge on the button: completed / all challenges.
        engine::Ref<engine::Image> StarsLevelBtn;
        /// Fill of the type gauge, 0..1.
        float TypeValue = 0.0f;
        std::string Type_Text;
        /// Shown on a cleared mission.
        engine::Ref<engine::GameObject> Tick;
        /// In the order they must be completed.
        std::vector<Challenges> TotalChellenges;
    };

    std::vector<std::string> MissionNames;
    std::vector<std::string> MissionDetails;
    std::vector<std::string> clearMessages;
    std::vector<std::string> failedMessages;
    /// Row j is shown only when the selected mission has more than j challenges.
    std::vector<engine::Ref<engine::GameObject>> TotalChallengesObjects;
    engine::Ref<engine::Image> StarsMain;
    engine::Ref<engine::Image> TypeFillImage;
    engine::Ref<engine::Text> _Type_Text;
    engine::Ref<engine::Text> Level_Name;
    engine::Ref<engine::Text> Level_Objective;
    std::vector<TotalChallenges> Total_Chalenges;
    /// Index = mission number.
    std::vector<ButtonElements> Buttons_Textures;

    void Awake() override;
    void Start() override;

    /// Selects mission k: writes it and its texts to the profile and shows it.
    void MissionSelected(int k);
    /// Unlocks one more mission the next time the screen starts.
    void SkipTutorials();
    /// Gauges and ticks of the cleared missions.
    void InitializeStarsandTicks();

  private:
    int MissionCount() const { return static_cast<int>(Buttons_Textures.size()); }
    void FillButtonTexts();
    void UnlockButtons(int levelsCleared);
    void ShowChallenges(const ButtonElements& mission, int completed);
};
