/*
 * Converts between the local pose each transform stores and the world pose that callers work with.
 * World setters translate their argument into the parent's space and end in the local setters,
 * which mark this transform and its subtree dirty. No matrix is built at that point: the next read
 * of localToWorld() or worldVersion() rebuilds it, bringing the parent's up to date first. World
 * rotation skips the matrix and is composed from the quaternions up the chain. SetParent also
 * reports the move to the World, which keeps the root list and activation in step.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/game_math.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {

// A dirty transform always has dirty descendants, so marking can stop at the first dirty one. Setters clear
// the flag first to force the walk.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

// Const because it only fills the mutable cache. Asking the parent through localToWorld() cleans
// dirty ancestors first, so a clean transform never sits below a dirty one, which is what the
// early stop in MarkDirty relies on.
void Transform::Recompute() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
    ++version_;
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) Recompute();
    return localToWorld_;
}

// Recomputes first so that a pending change is counted. Three setters between two reads raise the
// number by one, not three, so followers should only test whether it differs.
uint64_t Transform::worldVersion() const {
    if (dirty_) Recompute();
    return version_;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Kept at unit length, so rounding from repeated products, as in Rotate, does not build up.
    localRotation_ = glm::normalize(rotation);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    dirty_ = false;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return RotationToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToRotation(degrees));
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(position, 1.0f)) : position);
}

// Built from quaternions rather than the matrix, so scale and shear cannot leak in. The result is
// not cached: each call walks to the root.
glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Takes the parent's turn out: under a parent yawed 90 degrees, a world yaw of 120 is stored
    // as a local yaw of 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return RotationToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToRotation(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    // Each of the first three columns is a local axis in world space, and its length is the scale
    // along it. Lengths carry no sign, so a scale of -2 reads as 2.
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Transform::forward() const {
    return rotation() * kWorldForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kWorldRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kWorldUp;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Rotation only, so the vector keeps its length whatever the scale.
    return rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorld) {
    const glm::quat delta = EulerToRotation(eulerDegrees);
    if (inWorld) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // transform's own.
        SetRotation(delta * rotation());
    } else {
        SetLocalRotation(localRotation_ * delta);
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point: 90 degrees about +Y around the origin takes (1, 0, 0) to
    // (0, 0, -1).
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::Translate(const glm::vec3& delta, bool inWorld) {
    SetPosition(position() + (inWorld ? delta : rotation() * delta));
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_)
        top = top->parent_;
    return *top;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this transform's own subtree would close a loop, and walks to the root would
    // never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Transform* const oldParent = parent_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    runtime().world().OnParentChanged(gameObject(), oldParent);
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5. The floor of 1e-9
        // avoids a division by zero.
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-9f)));
    }
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Empty segments are skipped, so "a//b" equals "a/b", and an empty path gives this transform
// itself. A ".." at a root gives null. Among children of the same name only the first is followed,
// with no backtracking into a later twin.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        if (name == "..") {
            next = current->parent_;
        } else {
            for (const Transform* child : current->children_) {
                if (child->gameObject().name() == name) {
                    next = child;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// for its subtree test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
