#include "frontend/energy.h"

#include <algorithm>

#include "core/profile_keys.h"
#include "core/profile_store.h"

namespace keys = profile_keys;

namespace {

// Five missions take a full meter to a few float steps from 0; within this it counts as whole missions.
constexpr float kRoundingSlack = 1e-4f;

bool IsUnlimited(const ProfileStore& profile) {
    return profile.GetInt(keys::kInfiniteEnergy) == 1;
}

}  // namespace

namespace energy {

bool CanFly(const ProfileStore& profile) {
    return IsUnlimited(profile) || profile.GetFloat(keys::kEnergy) + kRoundingSlack >= kMissionCost;
}

void SpendOnMission(ProfileStore& profile) {
    if (IsUnlimited(profile)) return;
    float left = profile.GetFloat(keys::kEnergy) - kMissionCost;
    if (left < kRoundingSlack) left = 0.0f;
    profile.SetFloat(keys::kEnergy, std::min(left, 1.0f));
}

void StartFullWhenNew(ProfileStore& profile) {
    if (!profile.HasKey(keys::kEnergy)) profile.SetFloat(keys::kEnergy, 1.0f);
}

}  // namespace energy
