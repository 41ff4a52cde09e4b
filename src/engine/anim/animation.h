#pragma once
// The animation player: plays the object's clips by name, on layers, on the game clock. Clips on one layer
// replace each other; clips on different layers play at once, the higher layer applied last.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_state.h"
#include "engine/object/behaviour.h"

namespace engine {

class Animation : public Behaviour {
  public:
    /// The default clip, played on enable when `playAutomatically` is set.
    std::string clip;
    /// The clips this player knows, by name.
    std::vector<AnimationClip> clips;
    bool playAutomatically = true;

    /// Plays a clip from its start (restarting it when it plays already) and stops the other clips of its
    /// layer. An empty name plays the default clip. An unknown name is logged and changes nothing.
    void Play(const std::string& name);
    /// Stops every clip; the object keeps its pose.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    /// Any clip is playing.
    bool isPlaying() const;
    /// The play state of a clip (speed, layer, time), or null for an unknown name. Valid until `clips`
    /// changes.
    AnimationState* FindState(std::string_view name);
    /// Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip added);

    void OnEnable() override;
    /// Clips are sampled after the frame's updates, so the pose a behaviour sets in Update is what a clip
    /// overrides, and late behaviours see the animated pose.
    void LateUpdate() override;

  private:
    // Rebuilds the play states when the clip list was replaced (by data or automation), keeping them by name.
    void SyncStates();

    struct Slot {
        AnimationState state;
        // When it was last played: of two clips on one layer, the later one is applied last.
        uint64_t playedAt = 0;
    };
    std::vector<Slot> slots_;
    uint64_t plays_ = 0;
    const AnimationClip* syncedData_ = nullptr;
    size_t syncedSize_ = 0;
    std::vector<const AnimationEvent*> fired_;
};

}  // namespace engine
