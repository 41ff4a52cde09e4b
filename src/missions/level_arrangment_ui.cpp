/*
 * Fills the challenge board from the profile at mission start, then turns kill reports into
 * completed slots. Start resets the per-kind counters; UpdateChallenges raises the one that
 * matches the tag and, when it reaches its value, pays the reward, marks the slot and stores the
 * new total. The profile's completed count doubles as the index of the next open slot, so slots
 * finish in order from 0.
 */
#include "missions/level_arrangment_ui.h"

#include <cstddef>
#include <string>

#include "core/game_manager.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/base/game_math.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace keys = profile_keys;

namespace {

// The scene sizes the four slot arrays; a slot that one of them lacks is skipped rather than read past it.
template <class T>
T* Slot(const std::vector<engine::Ref<T>>& slots, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
    return slots[static_cast<size_t>(slot)].get();
}

}  // namespace

void LevelArrangment_UI::Start() {
    Ch_Human_count = Ch_Tank_count = Ch_Heli_count = Ch_Jet_count = Ch_HumanRpg_count = 0;
    if (Menu* board = ChallengesMenu.get()) board->gameObject().SetActive(true);
    ProfileStore profile(runtime().store());
    const int mission = profile.GetInt(keys::kMissionSelected);
    const int completed = profile.GetInt(keys::CompletedChallenges(mission));
    const int total = profile.GetInt(keys::TotalChallenges(mission));
    const int rows = static_cast<int>(Challenges.size());
    for (int i = 0; i < rows; ++i) {
        if (engine::GameObject* row = Slot(Challenges, i)) row->SetActive(false);
        ShowSlot(i, i < completed);
    }
    // With a total of 3 and five rows, rows 0 to 2 come back on while 3 and 4 stay hidden; a total
    // above the row count stops at the last row.
    for (int i = 0; i < total && i < rows; ++i) {
        if (engine::GameObject* row = Slot(Challenges, i)) row->SetActive(true);
    }
}

void LevelArrangment_UI::UpdateChallenges(const std::string& ObjectTag) {
    ProfileStore profile(runtime().store());
    const int mission = profile.GetInt(keys::kMissionSelected);
    const std::string completedKey = keys::CompletedChallenges(mission);
    const int completed = profile.GetInt(completedKey);
    // Kills after the last completion are not even counted. A mission with a total of 0 also stops
    // here.
    if (completed >= profile.GetInt(keys::TotalChallenges(mission))) return;

    struct Kind {
        std::string_view tag;
        // A reference, so raising it in the loop below changes the member counter itself.
        int& count;
        int value;
    };
    const Kind kinds[] = {
        {tags::kHuman, Ch_Human_count, Ch_Human_value}, {tags::kEnemyRPG, Ch_HumanRpg_count, HumanRpg_value},
        {tags::kTank, Ch_Tank_count, Ch_Tank_value},    {tags::kHeli, Ch_Heli_count, Ch_Heli_value},
        {tags::kJet, Ch_Jet_count, Ch_Jet_value},
    };
    for (const Kind& kind : kinds) {
        // A tag that is not in the table runs through the loop and changes nothing.
        if (kind.tag != ObjectTag) continue;
        // Equality, not "at least": a kind passes its value once per play, so it completes one slot at most.
        if (++kind.count != kind.value || kind.value == 0) return;
        profile.AddInt(keys::kMoney, kChallengeReward);
        // Saturating, so earnings near the int limit stay there instead of overflowing.
        GameManager::LevelCash = engine::SaturatingAdd(GameManager::LevelCash, kChallengeReward);
        // Whichever kind got there, the slot completed is the next open one in slot order.
        ShowSlot(completed, true);
        profile.SetInt(completedKey, completed + 1);
        return;
    }
}

void LevelArrangment_UI::ShowSlot(int slot, bool completed) {
    if (engine::Text* text = Slot(ChallengesText, slot)) {
        text->text = ProfileStore(runtime().store()).GetString(keys::Challenges(slot));
    }
    if (engine::Text* status = Slot(CompletedText, slot)) {
        status->text = completed ? kCompletedWord : kInProgressWord;
    }
    if (engine::Image* icon = Slot(StatusImage, slot))
        icon->sprite = completed ? CompletedImage : InProgressImage;
}
