/*
 * Copies profile values into UI components on a timer. Each Start finds the component on its own
 * object and schedules a method, and each tick reads the profile again, so no value is kept
 * between ticks. The schedule names its method by a string, so renaming a method means changing
 * its InvokeRepeating call too.
 */
#include "frontend/wallet_labels.h"

#include <array>
#include <string>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace keys = profile_keys;

namespace {

constexpr float kLabelPeriodSeconds = 2.0f;
constexpr float kBarPeriodSeconds = 3.0f;
constexpr std::array<std::string_view, 6> kRankTitles = {"Pilot Officer",     "Flying Officer",
                                                         "Flight Lieutenant", "Squadron Leader",
                                                         "Wing Commander",    "Air Commodore"};
constexpr std::string_view kHighestTitle = "Air Chief Marshal";

// Resolves the handle at each write, so an empty one is skipped and the timer simply runs on.
void Write(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (engine::Text* found = label.get()) found->text = std::string(text);
}

int ReadInt(engine::Runtime& runtime, std::string_view key) {
    return ProfileStore(runtime.store()).GetInt(key);
}

}  // namespace

void SetCoinsText::Start() {
    myText = gameObject().FindComponent<engine::Text>();
    InvokeRepeating("SetText", 0.0f, kLabelPeriodSeconds);
}
void SetCoinsText::SetText() {
    Write(myText, std::to_string(ReadInt(runtime(), keys::kCoins)));
}

void SetMoneyText::Start() {
    myText = gameObject().FindComponent<engine::Text>();
    InvokeRepeating("SetText", 0.0f, kLabelPeriodSeconds);
}
void SetMoneyText::SetText() {
    Write(myText, std::to_string(ReadInt(runtime(), keys::kMoney)));
}

std::string_view SetRankText::RankTitle(int rank) {
    // The range test must come before the cast, since a negative rank cast to size_t would become
    // a huge index. Rank 5 gives "Air Commodore", while 6 and -1 both give kHighestTitle.
    if (rank < 0 || rank >= static_cast<int>(kRankTitles.size())) return kHighestTitle;
    return kRankTitles[static_cast<size_t>(rank)];
}
void SetRankText::Start() {
    RankText = gameObject().FindComponent<engine::Text>();
    InvokeRepeating("SetText", 0.0f, kLabelPeriodSeconds);
}
void SetRankText::SetText() {
    Write(RankText, RankTitle(ReadInt(runtime(), keys::kRank)));
}

void SetEnergyBar::Start() {
    EnergyBar = gameObject().FindComponent<engine::Image>();
    InvokeRepeating("SetFillAmount", 0.0f, kBarPeriodSeconds);
}
void SetEnergyBar::SetFillAmount() {
    // The stored value goes to the image as it is, with no scaling or clamping on the way.
    if (engine::Image* bar = EnergyBar.get())
        bar->fillAmount = ProfileStore(runtime().store()).GetFloat(keys::kEnergy);
}
