#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. The world matrix is cached and
// recomputed only after something on the path to the root changed.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/component.h"

namespace engine {

class Transform final : public Component {
  public:
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    /// Local Euler angles in degrees (Z, then X, then Y), each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    /// The world scale, ignoring shear.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    /// Turns forward toward a world point, with up leaning to worldUp.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    /// Rotates by Euler degrees about the local axes (or the world axes when `inWorld`).
    void Rotate(const glm::vec3& eulerDegrees, bool inWorld = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Moves by a vector in local axes (or world axes when `inWorld`).
    void Translate(const glm::vec3& delta, bool inWorld = false);

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one. Null detaches.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    /// A descendant by a path of child names separated by '/', or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    /// Counts changes of the world pose of this transform, for caches that follow it.
    uint64_t worldVersion() const;

  private:
    friend class World;
    void MarkDirty();
    void Recompute() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 0;
};

}  // namespace engine
