/*
 * Moves the quality level between the platform's settings and one profile key: choosing writes it,
 * restoring reads it back.
 */
#include "core/quality_choice.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"

namespace keys = profile_keys;

void ChooseQuality(engine::Runtime& runtime, int level) {
    engine::QualitySettings& quality = runtime.platform().quality();
    quality.SetLevel(level);
    // Reads the level back after SetLevel has clamped it, so the profile keeps the level in force.
    ProfileStore(runtime.store()).SetInt(keys::kQualityLevel, quality.level());
}

void RestoreChosenQuality(engine::Runtime& runtime) {
    const ProfileStore profile(runtime.store());
    // A missing key would read as 0 and pass for a chosen level 0.
    if (profile.HasKey(keys::kQualityLevel))
        runtime.platform().quality().SetLevel(profile.GetInt(keys::kQualityLevel));
}
