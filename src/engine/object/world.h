#pragma once
// The live objects of a runtime and their lifecycle: creation, activation, the per-hook lists, the deferred
// destroy queue and searches. Structural change asked for inside a hook takes effect at a flush point, never
// in the middle of the loop that asked.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"

namespace engine {

class World {
  public:
    explicit World(Runtime& runtime);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Destroys every object at once, running their hooks; the runtime's shutdown.
    void DestroyAllNow();

    /// A new object under `parent` (a root when null). A dormant object waits for Awaken before any hook
    /// runs.
    GameObject& Create(std::string name, Transform* parent = nullptr, bool dormant = false);
    /// Brings a dormant tree to life: Awake and OnEnable run in hierarchy order on what is active.
    void Awaken(GameObject& root);
    /// Removes a tree at once without running hooks; only for trees that never woke (a failed load).
    void Discard(GameObject& root);

    /// Asks for the object (and its children) to go at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Keeps a root object across scene loads.
    void KeepAcrossLoads(GameObject& object);

    /// Objects created from now on belong to this scene.
    void SetCurrentScene(int sceneId) { currentScene_ = sceneId; }
    int currentScene() const { return currentScene_; }
    /// Destroys, with their hooks, every root of the scene.
    void DestroyScene(int sceneId);

    // Frame phases (see Runtime::Frame).
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();

    /// The first live, active object with exactly this name, in hierarchy order; or null.
    GameObject* Find(std::string_view name) const;
    /// The first live, active object carrying this tag; or null.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    /// An object by absolute path ("/Canvas/PauseMenu"), active or not; or null.
    GameObject* FindByPath(std::string_view path) const;
    /// Every live behaviour of type T on active objects, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (GameObject* root : roots_) {
            if (root->isDormant()) continue;
            for (T* component : root->FindComponentsInChildren<T>(includeInactive))
                found.push_back(component);
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots_) {
            if (root->isDormant()) continue;
            if (T* found = root->FindComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    /// Root objects in creation order (dormant ones included).
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }

    // Lifecycle plumbing used by GameObject and Behaviour.
    void OnComponentAttached(GameObject& owner, Behaviour& behaviour);
    void OnActivationChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);
    void OnParentChanged(GameObject& object, Transform* oldParent);

  private:
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    void RefreshActivation(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Delete(GameObject& object);
    template <class Hook>
    void RunHook(std::vector<Handle>& list, Hook hook);

    Runtime& runtime_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    size_t objectCount_ = 0;
    int currentScene_ = 1;
    std::vector<Handle> pendingStarts_;
    std::vector<Handle> updates_;
    std::vector<Handle> fixedUpdates_;
    std::vector<Handle> lateUpdates_;
    std::vector<Behaviour*> snapshot_;
    std::vector<Handle> destroyQueue_;
    std::vector<Handle> componentDestroyQueue_;
};

}  // namespace engine
