#pragma once
// The animation controller: a playback speed and named parameters (bools, floats, triggers) that choose a
// state by simple data rules, each state playing one of the controller's clips, and procedural motions (a
// walk swing of named parts, a rotor spin) that run at the playback speed. Everything runs on the game clock,
// so a paused game freezes it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_state.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {

class Registry;

enum class ConditionTest {
    IsTrue,   // the bool parameter is set
    IsFalse,  // the bool parameter is clear
    Greater,  // the float parameter is above the threshold
    Less,     // the float parameter is below the threshold
    Trigger,  // the trigger is set; entering the state uses it up
};

struct AnimatorCondition {
    std::string parameter;
    ConditionTest test = ConditionTest::IsTrue;
    float threshold = 0.0f;
};

/// A state of the controller: the first state in the list whose conditions all hold is the current one.
struct AnimatorState {
    std::string name;
    /// One of the controller's clips; empty for a state that plays nothing.
    std::string clip;
    /// Play rate of the clip, times the controller's speed.
    float speed = 1.0f;
    std::vector<AnimatorCondition> conditions;
};

enum class MotionKind {
    Swing,  // to and fro about the axis: amplitude × sin(2π × cycles + phase)
    Spin,   // round and round about the axis
};

/// Motion computed rather than keyed, applied on top of the part's rotation when the motion first ran.
struct ProceduralMotion {
    MotionKind kind = MotionKind::Swing;
    /// Child path from the animated object; empty for the object itself.
    std::string path;
    /// Local axis of the turn.
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float amplitude = 30.0f;  // degrees either way (swing)
    float frequency = 1.0f;   // swings per second at playback speed 1
    float phase = 0.0f;       // degrees into the swing at its start
    float rate = 360.0f;      // degrees per second at playback speed 1 (spin)
    /// A bool parameter that gates the motion; empty: always on.
    std::string whileBool;
    /// The value of `whileBool` that lets the motion run. A gated-off swing rests at its start pose and
    /// begins again from its phase; a gated-off spin holds its angle.
    bool whileValue = true;
};

class Animator : public Behaviour {
  public:
    /// Playback speed of the states' clips and of the procedural motions; 1 is normal, 0 (or below) freezes.
    float speed = 1.0f;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<ProceduralMotion> motions;

    /// Unset parameters read false and 0; setting one creates it.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;
    /// Sets a trigger until a state that tests it is entered (or it is reset).
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    /// The name of the current state; empty before the first evaluation or with no states.
    const std::string& currentState() const;
    /// The clip the current state plays, or null.
    const AnimationState* currentClip() const;

    void OnEnable() override;
    /// Evaluated after the frame's updates, so parameters set in Update this frame take effect this frame.
    void LateUpdate() override;

  private:
    struct Parameter {
        bool boolValue = false;
        float floatValue = 0.0f;
        bool trigger = false;
    };
    struct MotionRuntime {
        Ref<Transform> part;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
        double cycles = 0.0;  // swing
        float angle = 0.0f;   // spin, degrees
        bool resting = true;
        // The part was looked for; a missing part is not looked for again until `motions` changes.
        bool bound = false;
    };

    const Parameter* FindParameter(std::string_view name) const;
    Parameter& GetParameter(std::string_view name);
    bool Holds(const AnimatorState& state) const;
    void Enter(int index);
    void SyncClips();
    void RunMotions(float deltaTime);

    std::map<std::string, Parameter, std::less<>> parameters_;
    int current_ = -1;
    // Entered through a trigger: held until its clip ends, unless a state earlier in the list takes over.
    bool heldByTrigger_ = false;
    std::vector<AnimationState> clipStates_;
    int currentClip_ = -1;
    const AnimationClip* syncedData_ = nullptr;
    size_t syncedSize_ = 0;
    std::vector<MotionRuntime> motionRuntimes_;
    const ProceduralMotion* motionsData_ = nullptr;
    size_t motionsSize_ = 0;
    std::vector<const AnimationEvent*> fired_;
};

}  // namespace engine
