/*
 * Owns the game objects of a runtime and drives their behaviours through Awake, OnEnable, Start,
 * the update hooks, OnDisable and OnDestroy. Activation flows down the hierarchy through
 * RefreshActivation, which calls Activate or Deactivate on each behaviour whose object changed
 * state. Activate queues a behaviour for RunStarts, and RunStarts enters it in the update lists
 * that RunHook iterates. Destroy only queues a handle; FlushDestroys later runs the hooks and
 * frees the memory. Queues and lists hold handles instead of pointers, so an entry whose object
 * has died simply reads null.
 */
#include "engine/object/world.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace engine {

World::World(Runtime& runtime) : runtime_(runtime) {}

World::~World() {
    DestroyAllNow();
}

void World::DestroyAllNow() {
    // Hooks still run at shutdown so that subsystems see their components leave.
    while (!roots_.empty()) {
        // DestroyNow takes the root out of roots_, which is what ends this loop. Roots that a hook
        // creates meanwhile are picked up by a later pass.
        GameObject* root = roots_.back();
        DestroyNow(*root);
    }
}

GameObject& World::Create(std::string name, Transform* parent, bool dormant) {
    auto object = std::unique_ptr<GameObject>(new GameObject(runtime_, std::move(name)));
    GameObject& created = *object;
    created.sceneId_ = currentScene_;
    created.dormant_ = dormant;
    // Remembers the slot in objects_, so that Delete can remove the object without searching.
    created.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++objectCount_;
    auto transform = std::unique_ptr<Transform>(new Transform());
    created.transform_ = transform.get();
    created.Attach(std::move(transform), 0);
    if (parent) {
        // Linked by hand instead of through SetParent: a new transform has no old parent to leave
        // and starts out dirty, so its matrix is built on first read. The parent's scene replaces
        // the current one, and a dormant parent makes the child dormant too.
        created.transform_->parent_ = parent;
        parent->children_.push_back(created.transform_);
        created.sceneId_ = parent->gameObject().sceneId_;
        if (parent->gameObject().dormant_) created.dormant_ = true;
    } else {
        roots_.push_back(&created);
    }
    RefreshActivation(created);
    return created;
}

// Clears the flag on the whole tree before any hook runs, then activates in a single walk from the
// root. A hook run by that walk therefore never meets a relative that is still dormant. If the
// root is inactive itself or sits under an inactive parent, the hooks wait until that changes.
void World::Awaken(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        object->dormant_ = false;
        for (const Transform* child : object->transform().children())
            stack.push_back(&child->gameObject());
    }
    RefreshActivation(root);
}

// Unlinks the tree from its parent or from the root list, then frees it. DestroyNow ends here as
// well, once it has run the hooks itself.
void World::Discard(GameObject& root) {
    if (Transform* parent = root.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform()));
        root.transform().parent_ = nullptr;
    } else {
        roots_.erase(std::find(roots_.begin(), roots_.end(), &root));
    }
    Delete(root);
}

void World::Destroy(GameObject& object) {
    // The flag keeps an object from being queued twice, and Activate reads it so that no behaviour
    // on the object goes live in the meantime.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.handle());
}

void World::Destroy(Component& component) {
    // An object cannot go on without its transform, so destroying the transform destroys the
    // object.
    if (&component == &component.gameObject().transform()) {
        Destroy(component.gameObject());
        return;
    }
    // Queuing a component twice does no harm: after the first entry has freed it, the second
    // handle reads null.
    componentDestroyQueue_.push_back(component.handle());
}

void World::KeepAcrossLoads(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        // DestroyScene compares scene ids on roots, and 0 differs from the ids counted from the
        // initial 1. The whole tree is stamped, not just the root, because a child detached later
        // becomes a root with its own id and must survive as well.
        current->sceneId_ = 0;
        for (const Transform* child : current->transform().children())
            stack.push_back(&child->gameObject());
    }
}

void World::DestroyScene(int sceneId) {
    // Collected first, because DestroyNow erases from roots_ and would invalidate a loop running
    // over it.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_) {
        if (root->sceneId_ == sceneId) doomed.push_back(root);
    }
    for (GameObject* root : doomed)
        DestroyNow(*root);
}

// ---- lifecycle -------------------------------------------------------------------------------------------

void World::OnComponentAttached(GameObject& owner, Behaviour& behaviour) {
    // On an inactive object nothing runs yet; RefreshActivation reaches the behaviour once the
    // object becomes active.
    if (owner.activeInHierarchy_) Activate(behaviour);
}

void World::Activate(Behaviour& behaviour) {
    GameObject& owner = behaviour.gameObject();
    // Awake runs once, and it runs even for a disabled behaviour as long as its object becomes
    // active. The flag is set before the call so that a nested Activate cannot repeat it.
    if (!behaviour.awoken_) {
        behaviour.awoken_ = true;
        behaviour.Awake();
    }
    // Tested after Awake on purpose: Awake may have disabled the behaviour, deactivated its object
    // or asked for its destruction, and OnEnable must then not run.
    if (behaviour.enabled_ && !behaviour.live_ && owner.activeInHierarchy_ && !owner.destroyRequested_) {
        behaviour.live_ = true;
        behaviour.OnEnable();
        // Enabling, disabling and enabling again before the next RunStarts queues the handle
        // twice. RunStarts starts the behaviour on the first entry and skips the second because
        // started_ is set.
        if (!behaviour.started_) pendingStarts_.push_back(behaviour.handle());
    }
}

void World::Deactivate(Behaviour& behaviour) {
    // A behaviour that never got OnEnable gets no OnDisable, so the two stay paired.
    if (!behaviour.live_) return;
    behaviour.live_ = false;
    runtime_.scheduler().StopRoutines(behaviour);
    behaviour.OnDisable();
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    if (!behaviour.gameObject().activeInHierarchy_) return;
    if (behaviour.enabled_) {
        Activate(behaviour);
    } else {
        Deactivate(behaviour);
    }
}

void World::OnActivationChanged(GameObject& object) {
    RefreshActivation(object);
}

void World::OnParentChanged(GameObject& object, Transform* oldParent) {
    const bool wasRoot = oldParent == nullptr;
    const bool isRoot = object.transform().parent() == nullptr;
    // SetParent has already changed the links, so the old parent comes in as an argument and the
    // new one is read from the transform. A detached object joins the end of roots_, which places
    // it last in searches.
    if (wasRoot && !isRoot) roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    if (!wasRoot && isRoot) roots_.push_back(&object);
    if (!isRoot) object.sceneId_ = object.transform().parent()->gameObject().sceneId_;
    RefreshActivation(object);
}

void World::RefreshActivation(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool active =
        object.activeSelf_ && !object.dormant_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants depend on this object only through this flag, so if it did not change the walk
    // can stop here.
    if (active == object.activeInHierarchy_) return;
    // Set before the hooks run, because Activate checks it, and before the children are visited,
    // because they read it from their parent.
    object.activeInHierarchy_ = active;
    // Components added by a hook during this walk get their hooks from OnComponentAttached instead.
    const size_t componentCount = object.components_.size();
    // Goes by index and checks the size again, since a hook may grow or shrink the vector and
    // would invalidate iterators.
    for (size_t i = 0; i < componentCount && i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!behaviour) continue;
        if (active) {
            Activate(*behaviour);
        } else {
            Deactivate(*behaviour);
        }
    }
    // A copy, because a hook may add or re-parent children during the walk. A child that has moved
    // is still judged correctly, by its current parent.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children)
        RefreshActivation(child->gameObject());
}

// ---- frame phases ----------------------------------------------------------------------------------------

void World::RunStarts() {
    std::vector<Handle> pending;
    // Swapped out so that behaviours activated by a Start wait for the next RunStarts instead of
    // growing the list being walked.
    pending.swap(pendingStarts_);
    for (Handle handle : pending) {
        auto* behaviour = static_cast<Behaviour*>(ObjectTable::Find(handle));
        if (!behaviour || behaviour->started_) continue;
        if (!behaviour->live_) {
            // Disabled again before its first frame: it starts when it next becomes live.
            continue;
        }
        // Set once and not cleared here, so a behaviour enters each update list a single time and
        // hooks run in the order of starting. Disabling does not remove it from the lists; RunHook
        // passes over it while it is not live.
        behaviour->started_ = true;
        if (behaviour->hooks_ & kHookUpdate) updates_.push_back(handle);
        if (behaviour->hooks_ & kHookFixedUpdate) fixedUpdates_.push_back(handle);
        if (behaviour->hooks_ & kHookLateUpdate) lateUpdates_.push_back(handle);
        behaviour->Start();
    }
}

// Works in two passes. The first resolves handles, drops dead ones from the list and gathers the
// live behaviours; it runs no hooks, so the list cannot change under it. The second calls the hook
// on what was gathered.
template <class Hook>
void World::RunHook(std::vector<Handle>& list, Hook hook) {
    snapshot_.clear();
    size_t kept = 0;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Whether a behaviour is live is read from the behaviour itself; ask for it a few entries ahead.
        constexpr size_t kAhead = 32;
        if (i + kAhead < count) {
            if (auto* ahead = static_cast<Behaviour*>(ObjectTable::Find(list[i + kAhead])))
                __builtin_prefetch(&ahead->live_);
        }
        const Handle handle = list[i];
        auto* behaviour = static_cast<Behaviour*>(ObjectTable::Find(handle));
        if (!behaviour) continue;
        // Compacts in place and keeps the order: A, dead, C becomes A, C with kept at 2. Since
        // kept never passes i, no unread entry is overwritten. Behaviours that are not live stay
        // listed, so they resume at their old position when enabled again.
        list[kept++] = handle;
        if (behaviour->live_) snapshot_.push_back(behaviour);
    }
    list.resize(kept);
    // A hook may run another phase's loop (a blocking call); iterate a private copy.
    std::vector<Behaviour*> running;
    // Leaves snapshot_ empty for a nested phase. The buffer is handed back at the end, so its
    // capacity is reused from phase to phase.
    running.swap(snapshot_);
    const size_t live = running.size();
    for (size_t i = 0; i < live; ++i) {
        // With thousands of behaviours, each hook's behaviour, object and transform come from memory rather
        // than cache. Ask for them some calls ahead, each link of that chain once the one it is read from has
        // arrived, so the waits overlap instead of adding up.
        constexpr size_t kBehaviourAhead = 24;
        // The distances must shrink along the chain. Behaviour 24 is asked for at i = 0, its
        // object at i = 8, its transform at i = 16, and its hook runs at i = 24.
        constexpr size_t kObjectAhead = 16;
        constexpr size_t kTransformAhead = 8;
        if (i + kBehaviourAhead < live) {
            // Its class's own fields follow the base's: the first few lines hold most behaviours whole.
            const auto* behaviour = reinterpret_cast<const char*>(running[i + kBehaviourAhead]);
            __builtin_prefetch(behaviour);
            __builtin_prefetch(behaviour + 64);
            __builtin_prefetch(behaviour + 128);
        }
        // The object and the transform are asked for whole, wherever their lines begin.
        if (i + kObjectAhead < live) {
            const auto* object = reinterpret_cast<const char*>(&running[i + kObjectAhead]->gameObject());
            for (size_t line = 0; line < sizeof(GameObject); line += 64)
                __builtin_prefetch(object + line);
            // An object that does not start on a 64-byte boundary can spill into one more line
            // than the loop covers; its last byte reaches that line.
            __builtin_prefetch(object + sizeof(GameObject) - 1);
        }
        if (i + kTransformAhead < live) {
            const auto* transform =
                reinterpret_cast<const char*>(&running[i + kTransformAhead]->gameObject().transform());
            // The second argument asks for the line with intent to write: setters change the
            // transform, and even reading a dirty one writes its cached matrix.
            for (size_t line = 0; line < sizeof(Transform); line += 64)
                __builtin_prefetch(transform + line, 1);
            __builtin_prefetch(transform + sizeof(Transform) - 1, 1);
        }
        hook(*running[i]);
    }
    running.clear();
    snapshot_.swap(running);
}

void World::RunFixedUpdates() {
    RunHook(fixedUpdates_, [](Behaviour& b) { b.FixedUpdate(); });
}
void World::RunUpdates() {
    RunHook(updates_, [](Behaviour& b) { b.Update(); });
}
void World::RunLateUpdates() {
    RunHook(lateUpdates_, [](Behaviour& b) { b.LateUpdate(); });
}

void World::FlushDestroys() {
    // Hooks run here may ask for more destroys; they are served in the same flush.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Components go before objects, so a component queued together with its owner is removed
        // singly first. Each queue is swapped out because the hooks may append to it.
        std::vector<Handle> components;
        components.swap(componentDestroyQueue_);
        for (Handle handle : components) {
            if (auto* component = static_cast<Component*>(ObjectTable::Find(handle)))
                DestroyComponentNow(*component);
        }
        std::vector<Handle> objects;
        objects.swap(destroyQueue_);
        for (Handle handle : objects) {
            // With a parent and its child both queued, destroying the parent frees the child,
            // whose own handle then reads null.
            if (auto* object = static_cast<GameObject*>(ObjectTable::Find(handle))) DestroyNow(*object);
        }
    }
}

void World::DestroyNow(GameObject& object) {
    object.destroyRequested_ = true;
    // Disable first, the whole tree, so that OnDestroy never sees a half-live neighbour.
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        RefreshActivation(object);
    }
    // Gathered before OnDestroy runs, with each parent ahead of its children.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        tree.push_back(current);
        for (const Transform* child : current->transform().children())
            stack.push_back(&child->gameObject());
    }
    for (GameObject* member : tree) {
        for (size_t i = 0; i < member->components_.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(member->components_[i].get());
            // Only behaviours that had Awake get OnDestroy, including those on objects that are
            // inactive by now. Clearing the flag before the call keeps a nested destroy from
            // running the hook again.
            if (behaviour && behaviour->awoken_) {
                behaviour->awoken_ = false;
                runtime_.scheduler().Forget(*behaviour);
                behaviour->OnDestroy();
            }
        }
    }
    // OnDestroy may have destroyed this object's parent already; look the object up again.
    if (!ObjectTable::Find(object.handle())) return;
    Discard(object);
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // Gives OnDisable before OnDestroy, the same order as when a whole object goes.
        Deactivate(*behaviour);
        if (behaviour->awoken_) {
            behaviour->awoken_ = false;
            runtime_.scheduler().Forget(*behaviour);
            behaviour->OnDestroy();
        }
    }
    auto& components = owner.components_;
    // Looked up only after the hooks, which may have added or removed components and shifted
    // positions. Erasing frees the component, and RunHook drops its handle on the next pass.
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it != components.end()) components.erase(it);
}

// Expects the caller to have unlinked the object from its parent or from roots_, as Discard does
// and as the loop below does for each child.
void World::Delete(GameObject& object) {
    // Children first, so that no deleted parent is reachable from a child while it goes.
    while (!object.transform().children().empty()) {
        Transform* child = object.transform().children_.back();
        object.transform().children_.pop_back();
        child->parent_ = nullptr;
        Delete(child->gameObject());
    }
    // Read only after the children are gone, since deleting them may have moved this very object
    // to another slot.
    const size_t index = object.worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap: removing slot 1 of 5 moves slot 4 into 1 and updates its
    // worldIndex_. When the object is itself last there is nothing to move, and its slot already
    // holds null.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    --objectCount_;
    // Freed last, so destructors run when objects_ and the count are consistent again.
    owned.reset();
}

// ---- searches --------------------------------------------------------------------------------------------

namespace {

// Depth first, an object before its children. An inactive object ends the branch, since nothing
// below it can be active; this leaves out dormant trees too.
template <class Match>
GameObject* FindInTree(GameObject& object, const Match& match) {
    if (!object.activeInHierarchy()) return nullptr;
    if (match(object)) return &object;
    for (const Transform* child : object.transform().children()) {
        if (GameObject* found = FindInTree(child->gameObject(), match)) return found;
    }
    return nullptr;
}

template <class Match>
void CollectInTree(GameObject& object, const Match& match, std::vector<GameObject*>& found) {
    if (!object.activeInHierarchy()) return;
    if (match(object)) found.push_back(&object);
    for (const Transform* child : object.transform().children())
        CollectInTree(child->gameObject(), match, found);
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
    for (GameObject* root : roots_) {
        if (GameObject* found = FindInTree(*root, [&](const GameObject& o) { return o.name() == name; })) {
            return found;
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* root : roots_) {
        if (GameObject* found = FindInTree(*root, [&](const GameObject& o) { return o.CompareTag(tag); })) {
            return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* root : roots_)
        CollectInTree(
            *root, [&](const GameObject& o) { return o.CompareTag(tag); }, found);
    return found;
}

GameObject* World::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // "/Canvas/PauseMenu" splits into the root name "Canvas" and the rest "PauseMenu". For
    // "/Canvas" the rest is empty, and Transform::Find then returns the root itself.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : roots_) {
        if (root->isDormant() || root->name() != rootName) continue;
        // If this root lacks the rest of the path, the loop goes on to the next root of the same
        // name.
        if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
    }
    return nullptr;
}

}  // namespace engine
