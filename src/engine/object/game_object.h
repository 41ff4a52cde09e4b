#pragma once
// A named, tagged node of the scene with a Transform and a list of components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace engine {

class Runtime;
class World;

namespace detail {
// A class overrides a hook when `&T::Hook` no longer names Behaviour's own member.
template <class T>
constexpr uint32_t HooksOf() {
    uint32_t hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            hooks |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            hooks |= kHookLateUpdate;
    }
    return hooks;
}
}  // namespace detail

class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// Exact, case-sensitive comparison.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation changes run OnEnable / OnDisable (and Awake the first time) on this object and below, at
    /// once.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Runtime& runtime() const { return *runtime_; }
    /// Still being built by a loader: no hook has run and searches do not see it.
    bool isDormant() const { return dormant_; }
    /// Destroy was asked for; the object goes away at the end of the frame.
    bool isDestroyRequested() const { return destroyRequested_; }
    /// The scene this object belongs to; 0 for objects that survive scene loads.
    int sceneId() const { return sceneId_; }

    /// Adds a component; on a live, active object its Awake and OnEnable run at once.
    template <class T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& added = *component;
        Attach(std::move(component), detail::HooksOf<T>());
        return added;
    }
    /// Adds a component made elsewhere (the class registry's factories).
    Component& AddComponent(std::unique_ptr<Component> component, uint32_t hooks);

    /// The first component of type T on this object, or null.
    template <class T>
    T* FindComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// Every component of type T on this object, in order of adding.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        CollectComponents<T>(found);
        return found;
    }
    /// This object first, then its descendants depth-first in hierarchy order; inactive ones only on request.
    template <class T>
    T* FindComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = FindComponent<T>()) return found;
        for (const Transform* child : transform_->children()) {
            if (T* found = child->gameObject().FindComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* FindComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().FindComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The path from the root of the scene: "/Canvas/PauseMenu".
    std::string path() const;

  private:
    friend class World;
    friend class Transform;
    GameObject(Runtime& runtime, std::string name);

    void Attach(std::unique_ptr<Component> component, uint32_t hooks);
    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectComponents<T>(found);
        for (const Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren<T>(found, includeInactive);
        }
    }

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = true;
    bool destroyRequested_ = false;
    int sceneId_ = 0;
    size_t worldIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
