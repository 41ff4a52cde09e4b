#pragma once
// The mission's challenge board. It shows the selected mission's challenge slots with their status, counts
// kills by kind during one play, and completes the next open slot (paying 100 cash) when a kind's count
// reaches its value. Completions live in the profile and are never paid twice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/texture.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Menu;

class LevelArrangment_UI : public engine::Behaviour {
  public:
    /// The board panel, shown when the mission starts.
    engine::Ref<Menu> ChallengesMenu;
    /// Per slot, parallel: the row, its challenge text, its status word and its status icon.
    std::vector<engine::Ref<engine::GameObject>> Challenges;
    std::vector<engine::Ref<engine::Text>> ChallengesText;
    std::vector<engine::Ref<engine::Text>> CompletedText;
    std::vector<engine::Ref<engine::Image>> StatusImage;
    engine::Sprite CompletedImage;
    engine::Sprite InProgressImage;
    /// Per kind: kills in one play that complete a challenge; 0 is no challenge for that kind.
    int Ch_Human_value = 0;
    int Ch_Tank_value = 0;
    int Ch_Heli_value = 0;
    int Ch_Jet_value = 0;
    int HumanRpg_value = 0;

    void Start() override;

    /// Counts one kill of the actor with this tag; completes the next open slot when its kind's count
    /// reaches that kind's value exactly. Does nothing once every challenge of the mission is done.
    void UpdateChallenges(const std::string& ObjectTag);

    /// The status words of a slot.
    static constexpr std::string_view kCompletedWord = "COMPLETED";
    static constexpr std::string_view kInProgressWord = "IN PROGRESS";
    /// Cash paid into the profile and the mission's earnings per completed challenge.
    static constexpr int kChallengeReward = 100;

  private:
    /// Shows slot `slot` as completed or in progress; slots past the arrays are skipped.
    void ShowSlot(int slot, bool completed);

    int Ch_Human_count = 0;
    int Ch_Tank_count = 0;
    int Ch_Heli_count = 0;
    int Ch_Jet_count = 0;
    int Ch_HumanRpg_count = 0;
};
