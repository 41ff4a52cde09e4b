#pragma once
// The graphics quality the player picks in a menu, kept in the profile so the next launch draws as chosen
// instead of starting again at the device's default.
namespace engine {
class Runtime;
}

/// Sets the quality level (clamped to the known levels) and keeps it in the profile.
void ChooseQuality(engine::Runtime& runtime, int level);
/// Applies the level kept by ChooseQuality; a profile that never chose leaves the device's default.
void RestoreChosenQuality(engine::Runtime& runtime);
