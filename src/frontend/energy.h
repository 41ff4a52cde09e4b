#pragma once
// The energy meter as missions spend it: every mission started from the menu takes a fifth of a full meter,
// unless the player bought unlimited energy. The meter never goes below empty, and a new pilot starts full.
class ProfileStore;

namespace energy {

/// Share of the meter one mission takes.
inline constexpr float kMissionCost = 0.2f;

/// True when unlimited energy was bought or the meter holds one mission.
bool CanFly(const ProfileStore& profile);
/// Takes one mission's energy unless it is unlimited; never below 0.
void SpendOnMission(ProfileStore& profile);
/// Fills the meter of a profile that has never had one.
void StartFullWhenNew(ProfileStore& profile);

}  // namespace energy
