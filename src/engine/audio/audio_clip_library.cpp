#include "engine/audio/audio_clip_library.h"

#include <algorithm>
#include <array>

#include "engine/audio/clip_synthesis_internal.h"

namespace engine {

namespace {

struct Recipe {
    std::string_view name;
    AudioClip (*make)();
};

constexpr std::array kRecipes = {
    Recipe{"machine_gun_shot", synth::MakeMachineGunShot},
    Recipe{"machine_gun_loop", synth::MakeMachineGunLoop},
    Recipe{"rocket_launch", synth::MakeRocketLaunch},
    Recipe{"missile_launch", synth::MakeMissileLaunch},
    Recipe{"explosion_large", synth::MakeExplosionLarge},
    Recipe{"explosion_small", synth::MakeExplosionSmall},
    Recipe{"impact_metal", synth::MakeImpactMetal},
    Recipe{"impact_dirt", synth::MakeImpactDirt},
    Recipe{"impact_concrete", synth::MakeImpactConcrete},
    Recipe{"impact_flesh", synth::MakeImpactFlesh},
    Recipe{"heli_rotor_loop", synth::MakeHeliRotorLoop},
    Recipe{"jet_loop", synth::MakeJetLoop},
    Recipe{"tank_engine_loop", synth::MakeTankEngineLoop},
    Recipe{"ui_click", synth::MakeUiClick},
    Recipe{"typing_tick", synth::MakeTypingTick},
    Recipe{"typing_loop", synth::MakeTypingLoop},
    Recipe{"alarm", synth::MakeAlarm},
    Recipe{"mission_accomplished", synth::MakeMissionAccomplished},
    Recipe{"mission_failed", synth::MakeMissionFailed},
    Recipe{"music_menu", synth::MakeMusicMenu},
    Recipe{"music_play", synth::MakeMusicPlay},
    Recipe{"music_clear", synth::MakeMusicClear},
    Recipe{"music_gameover", synth::MakeMusicGameOver},
};

}  // namespace

AudioClip AudioClipLibrary::Find(std::string_view name) const {
    const auto recipe =
        std::find_if(kRecipes.begin(), kRecipes.end(), [&](const Recipe& r) { return r.name == name; });
    if (recipe == kRecipes.end()) return {};
    std::lock_guard lock(mutex_);
    auto it = built_.find(name);
    if (it == built_.end()) it = built_.emplace(std::string(name), recipe->make()).first;
    return it->second;
}

const std::vector<std::string>& AudioClipLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> sorted;
        for (const Recipe& recipe : kRecipes)
            sorted.emplace_back(recipe.name);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return names;
}

}  // namespace engine
