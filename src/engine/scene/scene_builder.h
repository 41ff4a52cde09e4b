#pragma once
// Builds ObjectSpecs into live objects in two passes: first every object and component (dormant, no hook
// runs), then every field value, so references may point anywhere in the file. Any error discards everything
// built, so a file is either wholly there or not at all.
#include <deque>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/scene/object_spec.h"

namespace engine {

class Runtime;
class GameObject;
class Component;
class Transform;

class SceneBuilder {
  public:
    explicit SceneBuilder(Runtime& runtime) : runtime_(runtime) {}
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    /// Pass one for a root of a scene file (or the root of a template when `file` names a template).
    GameObject& CreateRoot(const ObjectSpec& spec, const std::string& file, Transform* parent = nullptr);
    /// Pass one for an instance of a template; absolute paths in its fields start at its root.
    GameObject& CreateInstance(const Template& instanceOf, Transform* parent = nullptr);
    /// Pass two: every field of everything created so far.
    bool ApplyFields(LoadError& error);
    /// For a scene file: every reference a class requires is filled, else a load error naming it.
    bool CheckRequirements(LoadError& error) const;
    /// Wakes everything built; the builder lets go of it.
    void Awaken();
    /// Removes everything built without running a hook.
    void Discard();
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }

  private:
    struct FileScope {
        std::string file;
        // For a template: the instance root and the name its file gave it; null for a scene file.
        GameObject* templateRoot = nullptr;
        std::string templateRootName;
    };
    struct PendingFields {
        Ref<Component> component;
        const nlohmann::json* fields;
        const FileScope* scope;
        std::string className;
    };
    struct PendingOverride {
        Ref<GameObject> instanceRoot;
        const FieldOverride* override;
        const FileScope* scope;
    };
    class Context;

    GameObject& Create(const ObjectSpec& spec, Transform* parent, const FileScope* scope);
    bool Apply(const PendingFields& pending, LoadError& error);

    Runtime& runtime_;
    std::deque<FileScope> scopes_;
    std::vector<GameObject*> roots_;
    // The file each root came from, in the order of roots_.
    std::vector<std::string> rootFiles_;
    std::vector<PendingFields> pending_;
    std::vector<PendingOverride> overrides_;
    size_t objectCount_ = 0;
};

}  // namespace engine
