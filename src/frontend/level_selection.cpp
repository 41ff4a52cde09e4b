/*
 * Runs the mission-selection screen from the number of cleared missions in the profile. Start
 * picks the opening mission, fills the button texts, unlocks buttons, draws stars and ticks, and
 * then selects the mission. MissionSelected is the one path for choosing a mission, used by Start
 * and by the button clicks; it saves the mission's texts and counts to the profile as well as
 * showing them. Mission numbers are zero-based indexes into Buttons_Textures, and the other
 * mission lists are read with the same index.
 */
#include "frontend/level_selection.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace keys = profile_keys;

namespace {

const std::string& TextAt(const std::vector<std::string>& texts, int index) {
    // The empty string is static so that the returned reference stays valid after the call when
    // the index is out of range.
    static const std::string kNone;
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)] : kNone;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (engine::Image* i = image.get()) i->fillAmount = fill;
}

// A mission without challenges has nothing left to do: its gauges read empty rather than dividing by zero.
float CompletedShare(int completed, int total) {
    // The cast comes before the division, so 2 of 4 gives 0.5 and not 0.
    return total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f;
}

int ChallengeCount(const LevelSelection::ButtonElements& mission) {
    return static_cast<int>(mission.TotalChellenges.size());
}

}  // namespace

void LevelSelection::Awake() {
    spdlog::info("Levels Cleared ===== {}", ProfileStore(runtime().store()).GetInt(keys::kLevelsCleared));
}

void LevelSelection::Start() {
    ProfileStore profile(runtime().store());
    if (profile.GetInt(keys::kLevelsCleared) < 0) profile.SetInt(keys::kLevelsCleared, 0);
    // Also picks the opening mission: with 10 missions, 3 cleared opens index 3 and 10 cleared
    // opens index 9. With no missions the index is 0, which MissionSelected ignores.
    const int levelsCleared = profile.GetInt(keys::kLevelsCleared);
    // With every mission cleared there is no button for the next one: the screen opens on the last.
    profile.SetInt(keys::kMissionSelected, std::clamp(levelsCleared, 0, std::max(0, MissionCount() - 1)));
    // Must run before MissionSelected, which copies LevelName and MissionObjective from the button
    // records into the profile and labels.
    FillButtonTexts();
    UnlockButtons(levelsCleared);
    InitializeStarsandTicks();
    MissionSelected(profile.GetInt(keys::kMissionSelected));
}

void LevelSelection::FillButtonTexts() {
    for (int m = 0; m < MissionCount(); ++m) {
        ButtonElements& mission = Buttons_Textures[static_cast<size_t>(m)];
        mission.LevelName = TextAt(MissionNames, m);
        mission.MissionObjective = TextAt(MissionDetails, m);
        engine::GameObject* button = mission.myBtn.get();
        // The label is found by the child name "Name"; a button without that child keeps its text,
        // but the record is still filled.
        engine::Transform* nameLabel = button ? button->transform().Find("Name") : nullptr;
        if (auto* text = nameLabel ? nameLabel->gameObject().FindComponent<engine::Text>() : nullptr) {
            text->text = mission.LevelName;
        }
    }
}

void LevelSelection::UnlockButtons(int levelsCleared) {
    for (int m = 0; m < MissionCount(); ++m) {
        const ButtonElements& mission = Buttons_Textures[static_cast<size_t>(m)];
        // With 3 missions cleared, indexes 0 to 3 are unlocked: the cleared ones and the next.
        const bool unlocked = levelsCleared >= m;
        SetShown(mission.LockTexture, !unlocked);
        engine::Button* button = mission.myBtn ? mission.myBtn->FindComponent<engine::Button>() : nullptr;
        // A locked button gets no click handler, so a later rise in the count does not open it
        // until Start runs again.
        if (!unlocked || !button) continue;
        // The handler holds a Ref instead of a bare pointer, so a click after the screen is gone
        // finds null and does nothing.
        engine::Ref<LevelSelection> self(this);
        button->clicked.Add(this, [self, m] {
            if (LevelSelection* screen = self.get()) screen->MissionSelected(m);
        });
    }
}

void LevelSelection::InitializeStarsandTicks() {
    ProfileStore profile(runtime().store());
    // The count can exceed the number of missions, as SkipTutorials adds to it without a limit;
    // the cap keeps the index in range.
    const int cleared = std::min(profile.GetInt(keys::kLevelsCleared), MissionCount());
    for (int i = 0; i < cleared; ++i) {
        const ButtonElements& mission = Buttons_Textures[static_cast<size_t>(i)];
        // Overwritten on each pass, so it ends as the last cleared index: 3 cleared leaves 2. With
        // none cleared it is not written.
        profile.SetInt(keys::kMissionSelected1, i);
        profile.SetInt(keys::TotalChallenges(i), ChallengeCount(mission));
        SetFill(mission.StarsLevelBtn,
                CompletedShare(profile.GetInt(keys::CompletedChallenges(i)), ChallengeCount(mission)));
        SetShown(mission.Tick, true);
    }
}

void LevelSelection::MissionSelected(int k) {
    // An index outside the list leaves both the profile and the screen unchanged.
    if (k < 0 || k >= MissionCount()) return;
    ProfileStore profile(runtime().store());
    const ButtonElements& mission = Buttons_Textures[static_cast<size_t>(k)];
    profile.SetInt(keys::kMissionSelected, k);
    profile.SetString(keys::kClearMessage, TextAt(clearMessages, k));
    profile.SetString(keys::kFailedMessage, TextAt(failedMessages, k));
    profile.SetString(keys::kLevelName, mission.LevelName);
    profile.SetString(keys::kLevelObjective, mission.MissionObjective);
    const int total = ChallengeCount(mission);
    profile.SetInt(keys::TotalChallenges(k), total);
    const int completed = profile.GetInt(keys::CompletedChallenges(k));
    // Reads the completed count saved for this mission, so it comes after that value is fetched;
    // it fills both the rows and the saved descriptions.
    ShowChallenges(mission, completed);
    SetLabel(Level_Name, mission.LevelName);
    SetLabel(Level_Objective, mission.MissionObjective);
    SetFill(TypeFillImage, mission.TypeValue);
    SetLabel(_Type_Text, mission.Type_Text);
    SetFill(mission.StarsLevelBtn, CompletedShare(completed, total));
    SetFill(StarsMain, CompletedShare(completed, total));
    // Visits every button, so the highlight of the mission chosen before is removed as the new one
    // is set.
    for (int m = 0; m < MissionCount(); ++m)
        SetShown(Buttons_Textures[static_cast<size_t>(m)].GraphicsImage, m == k);
}

void LevelSelection::ShowChallenges(const ButtonElements& mission, int completed) {
    ProfileStore profile(runtime().store());
    const int total = ChallengeCount(mission);
    for (int j = 0; j < static_cast<int>(TotalChallengesObjects.size()); ++j) {
        SetShown(TotalChallengesObjects[static_cast<size_t>(j)], j < total);
    }
    for (int j = 0; j < total; ++j) {
        const Challenges& challenge = mission.TotalChellenges[static_cast<size_t>(j)];
        // Progress is a count, not a set: with 2 completed, challenges 0 and 1 show as done, so
        // the list order matters.
        const bool done = j < completed;
        const std::string description(done ? keys::kCompletedChallengeText
                                           : challenge.Challenge_Discription_String);
        profile.SetString(keys::Challenges(j), description);
        // Checked after the profile write, so every description is saved even when the screen has
        // fewer rows than the mission has challenges.
        if (j >= static_cast<int>(Total_Chalenges.size())) continue;
        const TotalChallenges& row = Total_Chalenges[static_cast<size_t>(j)];
        SetLabel(row.Challenge_Discription_Text, description);
        if (done) continue;
        SetLabel(row.Challenge_Money_Text, std::to_string(challenge.Challenge_Money_String));
        SetLabel(row.Challenge_Coins_Text, std::to_string(challenge.Challenge_Coins_String));
    }
}

void LevelSelection::SkipTutorials() {
    ProfileStore profile(runtime().store());
    // Raises only the saved count; ticks and locks already on the screen are not redrawn here.
    profile.SetInt(keys::kLevelsCleared, profile.GetInt(keys::kLevelsCleared) + 1);
    spdlog::info("{}", profile.GetInt(keys::kLevelsCleared));
}
