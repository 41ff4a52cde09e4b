/*
 * Connects a rigid body component to its Bullet body and converts its constraints to and from
 * data. Enabling adds the body to the physics world and disabling removes it; slot_ is non-null
 * while it is in. The setters store a value first and then push it to the live body, if there is
 * one. Velocities are read from the Bullet body while it exists and from the component's own
 * fields otherwise. Forces act on a live, non-kinematic body and are dropped in other cases.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/physics/physics_access_internal.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/reflect/builtin_codecs.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Decode accepts every name here, the combined ones included. Encode walks the same table, so its
// order is also the order of the names written out.
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 10> kConstraintNames{{
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

// Multiplies per axis, so a factor of 0 removes the component: (3,4,0) with factor (1,0,1) gives
// (3,0,0). Bullet applies the factors itself in its force and impulse calls but not when a
// velocity is set directly, which is where this is needed.
btVector3 Frozen(const btVector3& value, const btVector3& factor) {
    return value * factor;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Leaving always runs through OnDisable first; this only guards against a body freed while in.
    if (slot_) runtime().physics().impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    runtime().physics().impl().AddBody(*this);
}
void Rigidbody::OnDisable() {
    runtime().physics().impl().RemoveBody(*this);
}

// Does nothing while the body is out of the world; the setters have already stored the new value
// by then.
void Rigidbody::SettingsChanged() {
    if (slot_) runtime().physics().impl().ApplyBodySettings(*slot_);
}

void Rigidbody::SetMass(float kilograms) {
    // The lower bound matters because Bullet treats a mass of 0 as a static body. SetMass(0)
    // stores 1e-7.
    mass_ = std::clamp(kilograms, 1e-7f, 1e9f);
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again returns early, which spares a live body the refresh below.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (slot_) runtime().physics().impl().RefreshBody(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    return slot_ ? ToGlm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!slot_) {
        velocity_ = velocity;
        return;
    }
    // A kinematic body in the world takes its motion from its transform, so the value is dropped.
    // Out of the world it is stored above, kinematic or not.
    if (isKinematic_) return;
    btRigidBody& body = *slot_->body;
    body.setLinearVelocity(Frozen(ToBullet(velocity), body.getLinearFactor()));
    // A sleeping body is skipped by the simulation, so without waking it the new velocity would
    // have no effect.
    body.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return slot_ ? ToGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!slot_) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = *slot_->body;
    body.setAngularVelocity(Frozen(ToBullet(velocity), body.getAngularFactor()));
    body.activate(true);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return slot_ ? ToGlm(slot_->body->getCenterOfMassPosition()) : transform().position();
}

// Adding 10 along an axis to a 2 kg body with a 0.02 s step changes its speed by 0.1 m/s as Force,
// 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass during the step, so multiplying by it here
            // cancels the mass out. The clamp is the same range that SetMass uses.
            body.applyCentralForce(f * std::clamp(mass_, 1e-7f, 1e9f));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + Frozen(f, body.getLinearFactor()));
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    const btVector3 t = ToBullet(torque);
    // Used by the Acceleration case: 50 rad/s² with a step of 0.02 s adds 1 rad/s right away.
    const float step = runtime().clock().fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // The same change of spin over the next step as a torque would give, whatever the inertia.
            body.setAngularVelocity(body.getAngularVelocity() + Frozen(t * step, body.getAngularFactor()));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Adds to the spin directly, so the inertia plays no part and frozen axes have to be
            // masked by hand.
            body.setAngularVelocity(body.getAngularVelocity() + Frozen(t, body.getAngularFactor()));
            break;
    }
    body.activate(true);
}

// Works out one push on the centre of mass and hands it to AddForce, so it adds no spin and `mode`
// has the same meaning as there.
void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!slot_ || isKinematic_) return;
    const glm::vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius) return;
    // The falloff uses the distance to the real blast position, not to the lowered source: at 4 m
    // with a radius of 10 m, a force of 500 becomes 300. The radius test above keeps the result
    // from going negative.
    const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Pushing from a point below the blast lifts what it throws.
    const glm::vec3 source = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 direction = centre - source;
    const float length = glm::length(direction);
    // A centre of mass right on the source has no direction to be pushed in, so it goes straight
    // up instead of dividing by zero.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const {
    return slot_ && slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (slot_) slot_->body->activate(true);
}

// Clears both velocities before changing the state; otherwise the body would carry on with its old
// motion when something wakes it.
void Rigidbody::Sleep() {
    if (!slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setActivationState(ISLAND_SLEEPING);
}

bool FieldCodec<RigidbodyConstraints>::Decode(const Json& value, RigidbodyConstraints& out,
                                              DecodeContext& context) {
    // Adds the named flag to what is already in `flags`, so names in a list combine and repeating
    // one changes nothing. Names must match the table exactly, case included.
    auto byName = [&](const Json& item, RigidbodyConstraints& flags) {
        if (!item.is_string()) return context.Fail("expected a constraint name, got " + item.dump());
        for (const auto& [name, flag] : kConstraintNames) {
            if (item.get<std::string>() == name) {
                flags = flags | flag;
                return true;
            }
        }
        return context.Fail("'" + item.get<std::string>() + "' is not a rigid body constraint");
    };
    // Collected in a local, so a bad name part way through a list leaves `out` as it was. An empty
    // list decodes to None.
    RigidbodyConstraints flags = RigidbodyConstraints::None;
    if (value.is_array()) {
        for (const Json& item : value) {
            if (!byName(item, flags)) return false;
        }
    } else if (!byName(value, flags)) {
        return false;
    }
    out = flags;
    return true;
}

Json FieldCodec<RigidbodyConstraints>::Encode(const RigidbodyConstraints& value, const Runtime&) {
    Json names = Json::array();
    // Single axes only, so every combination reads back the same.
    for (const auto& [name, flag] : kConstraintNames) {
        const auto bits = static_cast<uint32_t>(flag);
        // bits & (bits - 1) is zero for a single bit alone: FreezePositionY is 4, and 4 & 3 = 0,
        // while FreezePosition is 14, and 14 & 13 = 12, so it is skipped. None has no bits and is
        // skipped too, which makes an unconstrained body an empty list.
        if (bits != 0 && (bits & (bits - 1)) == 0 && HasConstraints(value, flag)) names.push_back(name);
    }
    return names;
}

}  // namespace engine
