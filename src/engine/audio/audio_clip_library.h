#pragma once
// Every sound the game plays, synthesized in code the first time it is asked for (nothing is read from
// files). Names, as data writes them with the "sfx:" prefix:
//   weapons:   machine_gun_shot, machine_gun_loop, rocket_launch, missile_launch
//   blasts:    explosion_large, explosion_small
//   impacts:   impact_metal, impact_dirt, impact_concrete, impact_flesh
//   engines:   heli_rotor_loop, jet_loop, tank_engine_loop
//   interface: ui_click, typing_tick, typing_loop, alarm
//   stings:    mission_accomplished, mission_failed
//   music:     music_menu, music_play, music_clear, music_gameover
// Clips whose names end in "_loop" and the music loop without a seam. All are 44.1 kHz; music is stereo,
// the rest mono.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/recipe_book.h"

namespace engine {

class AudioClipLibrary {
  public:
    AudioClipLibrary();
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    /// The clip called `name` (without the "sfx:" prefix), built on the first request and kept for the
    /// library's lifetime; an empty clip for a name the library does not know. Safe from several threads.
    AudioClip Find(std::string_view name) const;
    /// Every name Find answers, sorted.
    static const std::vector<std::string>& Names();

  private:
    RecipeBook<AudioClip> book_;
};

}  // namespace engine
