/*
 * Turns parsed specs into live objects and remembers, for the files that take part, how paths
 * written in them are resolved. Create walks a spec, adds objects and components, and queues field
 * values and overrides; ApplyFields then works through both queues, decoding with a Context that
 * looks paths up in the finished tree. CheckRequirements belongs after ApplyFields, since it tests
 * what the fields filled in, and Awaken comes last. The queues point into the specs and into
 * scopes_, so the specs must stay alive and unmoved until ApplyFields returns.
 */
#include "engine/scene/scene_builder.h"

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace engine {

// Gives field decoders their view of the tree being built. It holds references to a scope and to
// the builder's root list, so Apply makes a new one per call and it must not outlive that call.
class SceneBuilder::Context : public DecodeContext {
  public:
    Context(Runtime& runtime, const FileScope& scope, const std::vector<GameObject*>& roots)
        : DecodeContext(runtime), scope_(scope), roots_(roots) {}

    // A path without a leading slash, the empty one included, is looked up from self. With one,
    // "/Base/Arm/Gun" splits into first "Base" and rest "Arm/Gun", while "/Base" leaves rest
    // empty. Null means that nothing matched.
    GameObject* ResolvePath(std::string_view path) const override {
        if (path.empty() || path.front() != '/') {
            if (!self) return nullptr;
            Transform* found = self->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // The name compared is the one in the template file, not the object's present name,
        // because the file placing the instance may rename it. Other roots are not searched.
        if (scope_.templateRoot) {
            if (first != scope_.templateRootName) return nullptr;
            Transform* found = scope_.templateRoot->transform().Find(rest);
            return found ? &found->gameObject() : nullptr;
        }
        // Several roots may share a name, so a matching name alone does not end the search: with
        // two roots "Base" of which only the second has a child "Gun", "/Base/Gun" finds the
        // second.
        for (GameObject* root : roots_) {
            if (root->name() != first) continue;
            if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
        }
        return nullptr;
    }

  private:
    const FileScope& scope_;
    const std::vector<GameObject*>& roots_;
};

// A builder dropped before Awaken, for example after ApplyFields failed, takes its dormant objects
// with it. After Awaken roots_ is empty, so nothing is removed.
SceneBuilder::~SceneBuilder() {
    Discard();
}

GameObject& SceneBuilder::CreateRoot(const ObjectSpec& spec, const std::string& file, Transform* parent) {
    // Create keeps pointers to elements of scopes_ while nested instances push more. A deque's
    // push_back leaves references to existing elements valid; a vector could move them.
    scopes_.push_back(FileScope{file, nullptr, {}});
    GameObject& root = Create(spec, parent, &scopes_.back());
    roots_.push_back(&root);
    rootFiles_.push_back(file);
    return root;
}

GameObject& SceneBuilder::CreateInstance(const Template& instanceOf, Transform* parent) {
    scopes_.push_back(FileScope{instanceOf.file, nullptr, instanceOf.root.name});
    FileScope& scope = scopes_.back();
    GameObject& root = Create(instanceOf.root, parent, &scope);
    // The root is known only once Create returns. Setting it this late still works because the
    // queued fields hold a pointer to this scope and read it only in ApplyFields.
    scope.templateRoot = &root;
    roots_.push_back(&root);
    rootFiles_.push_back(instanceOf.file);
    return root;
}

// Builds one object and, by recursion, everything below it, without decoding any field. The scope
// passed down tells which file the queued values belong to.
GameObject& SceneBuilder::Create(const ObjectSpec& spec, Transform* parent, const FileScope* scope) {
    // Overrides are written in the file that places the instance, so they keep its scope even
    // after scope switches to the template's.
    const FileScope* outer = scope;
    GameObject& object = runtime_.world().Create(spec.name, parent, /*dormant=*/true);
    ++objectCount_;
    if (spec.instanceOf) {
        scopes_.push_back(FileScope{spec.instanceOf->file, &object, spec.instanceOf->root.name});
        scope = &scopes_.back();
    }
    object.SetTag(spec.tag);
    object.SetLayer(spec.layer);
    object.SetActive(spec.active);
    Transform& transform = object.transform();
    transform.SetLocalPosition(spec.position);
    transform.SetLocalEulerAngles(spec.rotation);
    transform.SetLocalScale(spec.scale);
    for (const ComponentSpec& component : spec.components) {
        Component& added = object.AddComponent(component.type->create(), component.type->hooks);
        if (!component.enabled) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) behaviour->SetEnabled(false);
        }
        // Only the address of the JSON is queued, not a copy, so the spec must not be moved or
        // destroyed before pass two.
        if (!component.fields.empty()) {
            pending_.push_back(
                PendingFields{Ref<Component>(&added), &component.fields, scope, component.type->name});
        }
    }
    // Children go before this object's own overrides, so overrides of nested instances are queued
    // first. When a template and the scene placing it both set the same field of a nested
    // component, the scene's value is therefore decoded last.
    for (const ObjectSpec& child : spec.children)
        Create(child, &transform, scope);
    for (const FieldOverride& override : spec.overrides) {
        overrides_.push_back(PendingOverride{Ref<GameObject>(&object), &override, outer});
    }
    return object;
}

// Decodes one component's values in turn and stops at the first failure. Values decoded before it
// stay set, so after false the build should be discarded rather than used.
bool SceneBuilder::Apply(const PendingFields& pending, LoadError& error) {
    Component* component = pending.component.get();
    Context context(runtime_, *pending.scope, roots_);
    context.self = &component->gameObject();
    const ClassInfo* type = component->classInfo();
    for (const auto& [name, value] : pending.fields->items()) {
        const FieldInfo* field = type ? type->FindField(name) : nullptr;
        if (!field) {
            error = LoadError{pending.scope->file, component->gameObject().path(),
                              pending.className + "." + name, "unknown field"};
            return false;
        }
        if (!field->decode(component, value, context)) {
            error = LoadError{pending.scope->file, component->gameObject().path(),
                              pending.className + "." + name, context.error};
            return false;
        }
    }
    return true;
}

// Rewrites each override as an ordinary PendingFields entry at the end of the list, then applies
// the list in order. Targets can be looked up here because the whole tree already exists.
bool SceneBuilder::ApplyFields(LoadError& error) {
    // Overrides go after the fields of the template itself, which they replace.
    std::vector<PendingFields> all = std::move(pending_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    pending_.clear();
    for (const PendingOverride& pending : overrides_) {
        GameObject* root = pending.instanceRoot.get();
        Transform* target = root->transform().Find(pending.override->objectPath);
        const std::string where = pending.override->objectPath.empty()
                                      ? pending.override->type->name
                                      : pending.override->objectPath + ":" + pending.override->type->name;
        if (!target) {
            error = LoadError{pending.scope->file, root->path(), where, "no such child in the template"};
            return false;
        }
        Component* component = nullptr;
        // The loop runs on after a match, so if the object has several components of this class,
        // the last one receives the override.
        for (const auto& candidate : target->gameObject().components()) {
            if (candidate->classInfo() == pending.override->type) component = candidate.get();
        }
        if (!component) {
            error = LoadError{pending.scope->file, root->path(), where,
                              "the template has no such component there"};
            return false;
        }
        all.push_back(PendingFields{Ref<Component>(component), &pending.override->fields, pending.scope,
                                    pending.override->type->name});
    }
    // The entries in all point at the FieldOverride inside the spec, not at these queue elements,
    // so the queue can be emptied before they are applied.
    overrides_.clear();
    for (const PendingFields& pending : all) {
        if (!Apply(pending, error)) return false;
    }
    return true;
}

namespace {

bool HoldsName(const Transform& transform, std::string_view name) {
    if (transform.gameObject().name() == name) return true;
    for (const Transform* child : transform.children()) {
        if (HoldsName(*child, name)) return true;
    }
    return false;
}

// Checks this object's components, then its children, and reports the first gap found. Following
// type->base also covers requirements declared by base classes.
bool Check(const Transform& transform, const std::function<bool(std::string_view)>& sceneHolds,
           const std::string& file, LoadError& error) {
    for (const auto& component : transform.gameObject().components()) {
        for (const ClassInfo* type = component->classInfo(); type; type = type->base) {
            for (const RequirementInfo& requirement : type->requirements) {
                if (requirement.present(*component, sceneHolds)) continue;
                error = LoadError{file, transform.gameObject().path(), type->name + "." + requirement.field,
                                  "required but empty"};
                return false;
            }
        }
    }
    for (const Transform* child : transform.children()) {
        if (!Check(*child, sceneHolds, file, error)) return false;
    }
    return true;
}

}  // namespace

// A name counts as held if any object under any root bears it, so a component in one root may be
// satisfied by an object in another.
bool SceneBuilder::CheckRequirements(LoadError& error) const {
    const auto sceneHolds = [this](std::string_view name) {
        for (const GameObject* root : roots_) {
            if (HoldsName(root->transform(), name)) return true;
        }
        return false;
    };
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (!Check(roots_[i]->transform(), sceneHolds, rootFiles_[i], error)) return false;
    }
    return true;
}

void SceneBuilder::Awaken() {
    // The roots leave the builder before any object wakes, so a later Discard or the destructor no
    // longer touches them.
    std::vector<GameObject*> built = std::move(roots_);
    roots_.clear();
    rootFiles_.clear();
    scopes_.clear();
    pending_.clear();
    overrides_.clear();
    for (GameObject* root : built)
        runtime_.world().Awaken(*root);
}

void SceneBuilder::Discard() {
    for (GameObject* root : roots_)
        runtime_.world().Discard(*root);
    roots_.clear();
    rootFiles_.clear();
    pending_.clear();
    overrides_.clear();
    scopes_.clear();
}

}  // namespace engine
