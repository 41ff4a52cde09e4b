/*
 * Maps clip names to the functions that synthesize them. The constructor hands the table to the
 * recipe book, and Find asks the book for a clip and turns its pointer into a handle the caller
 * owns. Names reads the same table, so a recipe added there is both findable and listed.
 */
#include "engine/audio/audio_clip_library.h"

#include <array>

#include "engine/audio/clip_synthesis_internal.h"

namespace engine {

namespace {

using ClipRecipe = Recipe<AudioClip>;

// Each string here must match the name its function gives the clip, because encoding writes the
// clip's own name and decoding looks that up in this table.
constexpr std::array kRecipes = {
    ClipRecipe{"machine_gun_shot", synth::MakeMachineGunShot},
    ClipRecipe{"machine_gun_loop", synth::MakeMachineGunLoop},
    ClipRecipe{"rocket_launch", synth::MakeRocketLaunch},
    ClipRecipe{"missile_launch", synth::MakeMissileLaunch},
    ClipRecipe{"explosion_large", synth::MakeExplosionLarge},
    ClipRecipe{"explosion_small", synth::MakeExplosionSmall},
    ClipRecipe{"impact_metal", synth::MakeImpactMetal},
    ClipRecipe{"impact_dirt", synth::MakeImpactDirt},
    ClipRecipe{"impact_concrete", synth::MakeImpactConcrete},
    ClipRecipe{"impact_flesh", synth::MakeImpactFlesh},
    ClipRecipe{"heli_rotor_loop", synth::MakeHeliRotorLoop},
    ClipRecipe{"jet_loop", synth::MakeJetLoop},
    ClipRecipe{"tank_engine_loop", synth::MakeTankEngineLoop},
    ClipRecipe{"ui_click", synth::MakeUiClick},
    ClipRecipe{"typing_tick", synth::MakeTypingTick},
    ClipRecipe{"typing_loop", synth::MakeTypingLoop},
    ClipRecipe{"alarm", synth::MakeAlarm},
    ClipRecipe{"mission_accomplished", synth::MakeMissionAccomplished},
    ClipRecipe{"mission_failed", synth::MakeMissionFailed},
    ClipRecipe{"music_menu", synth::MakeMusicMenu},
    ClipRecipe{"music_play", synth::MakeMusicPlay},
    ClipRecipe{"music_clear", synth::MakeMusicClear},
    ClipRecipe{"music_gameover", synth::MakeMusicGameOver},
};

}  // namespace

AudioClipLibrary::AudioClipLibrary() : book_(kRecipes) {}

AudioClip AudioClipLibrary::Find(std::string_view name) const {
    // A null pointer means an unknown name; otherwise the copy shares the samples with the book's
    // clip.
    const AudioClip* clip = book_.Find(name);
    return clip ? *clip : AudioClip{};
}

const std::vector<std::string>& AudioClipLibrary::Names() {
    static const std::vector<std::string> names = SortedNames<AudioClip>(kRecipes);
    return names;
}

}  // namespace engine
