#pragma once
// One clip as it plays on one object: its play time, speed and layer, and its curves bound to the transforms
// and components they drive. Both the animation player and the controller play clips through it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/object/ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct FieldInfo;

class AnimationState {
  public:
    /// The clip must outlive the state (the owning component keeps both).
    explicit AnimationState(const AnimationClip& clip) : clip_(&clip), name_(clip.name) {}

    const AnimationClip& clip() const { return *clip_; }
    /// The clip's name, kept by the state so that it can be found again after its clip list was replaced.
    const std::string& name() const { return name_; }
    bool isPlaying() const { return playing_; }
    /// Seconds played since the last Play, scaled by speed and not wrapped.
    double time() const { return elapsed_; }

    /// Play rate; 1 is the clip's own pace. Clips only play forward: below 0 counts as 0.
    float speed = 1.0f;
    /// Clips on different layers play at once; a higher layer's curves are applied after a lower one's.
    int layer = 0;

    /// Starts from the beginning: the next Advance shows the first frame and fires the events at time 0.
    /// Targets are looked up again under `root`, so parts added since the last play are found.
    void Play(GameObject& root);
    /// Follows the clip to a new address (its list was replaced), keeping time and play; targets are bound
    /// again.
    void Retarget(const AnimationClip& clip);
    /// Stops where it is; the pose stays.
    void Stop() { playing_ = false; }
    /// Moves play on by `seconds` (times speed), poses the targets, and appends the events passed to `fired`.
    /// A clip that wraps "once" stops after showing its last frame.
    void Advance(float seconds, std::vector<const AnimationEvent*>& fired);

  private:
    struct Target {
        Ref<Transform> transform;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        // An alpha curve on a component that has only a colour.
        bool alphaOfColor = false;
    };
    void Bind(GameObject& root);
    void Pose(float clipTime);
    void CollectEvents(double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& fired) const;

    const AnimationClip* clip_;
    std::string name_;
    std::vector<Target> targets_;
    Ref<GameObject> root_;
    double elapsed_ = 0.0;
    bool playing_ = false;
    // Play was asked for and the first frame has not been shown yet.
    bool fresh_ = false;
};

/// Calls an event's function by name on every behaviour of `target` that registered it, with the event's
/// argument decoded for that method; nobody answering is fine, a bad argument is logged.
void SendAnimationEvent(GameObject& target, const AnimationEvent& event);

}  // namespace engine
