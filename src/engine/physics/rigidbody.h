#pragma once
// A body that the physics world moves: gravity, forces, contacts, continuous collision for fast ones; and
// how forces and constraints are given.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/reflect/field_codec.h"

namespace engine {

class Registry;
struct BodySlot;

/// How AddForce and AddTorque treat their vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next physics step; heavier bodies gain less speed
    Acceleration,    ///< metres per second², over the next step, whatever the mass
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< metres per second, at once, whatever the mass
};

/// Axes along or about which a body does not move, in world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// True when every axis of `part` is frozen in `set`.
constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints part) {
    return (set & part) == part;
}

/// Takes its shape from the colliders on its own object and writes its pose back to the object's transform
/// after every physics step; a body that moves farther than its own inner radius in one step is swept, so it
/// does not pass through thin walls. A kinematic body is moved by behaviours instead and pushes dynamic
/// bodies out of its way with its speed (a collider without a body only pushes them out of itself).
class Rigidbody final : public Behaviour {
  public:
    ~Rigidbody() override;

    /// Kilograms, clamped to [1e-7, 1e9]; default 1.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    /// Linear drag per second (0 none; 1 loses about 2% of speed per 0.02 s step); default 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag per second; default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// A kinematic body ignores forces and follows its transform.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    /// Freezing an axis also stops the motion along or about it at once.
    void SetConstraints(RigidbodyConstraints constraints);

    /// Metres per second, world axes.
    glm::vec3 velocity() const;
    /// Components along frozen axes are dropped; wakes the body.
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about the world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    /// The world position of the centre of mass (the centre of a single collider, else the object's origin).
    glm::vec3 worldCenterOfMass() const;

    /// Pushes the centre of mass; ignored by kinematic bodies and bodies out of the world. Wakes the body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// A blast at `position`: pushes away from a point `upwardsModifier` metres below it, with `force`
    /// falling off linearly to 0 at `radius` from the centre of mass (a radius of 0 does not fall off);
    /// a body whose centre of mass is beyond the radius gets nothing.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Asleep: at rest, skipped by the simulation until something touches or pushes it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterPhysicsClasses(Registry& registry);
    friend struct PhysicsAccess;
    void SettingsChanged();

    BodySlot* slot_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is out of the world, so a re-enabled body carries on.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

/// Data writes constraints as one name ("FreezeRotation") or a list of names (["FreezePositionY",
/// "FreezeRotation"]).
template <>
struct FieldCodec<RigidbodyConstraints> {
    static bool Decode(const Json& value, RigidbodyConstraints& out, DecodeContext& context);
    static Json Encode(const RigidbodyConstraints& value, const Runtime& runtime);
};

}  // namespace engine
