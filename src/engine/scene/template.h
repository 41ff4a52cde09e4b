#pragma once
// A template as the game sees it: the tree of objects that instantiation copies, with each object's name,
// tag, layer and transform. The components' field values are data that only the scene loader reads
// (object_spec.h), so this header needs no JSON.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ComponentSpec;
struct FieldOverride;
struct Template;

struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    /// Set when this object is an instance of a template; components and children above come from it.
    const Template* instanceOf = nullptr;
    std::vector<FieldOverride> overrides;
};

/// A template file: one object tree that the game instantiates by name.
struct Template {
    std::string name;
    std::string file;
    ObjectSpec root;
};

}  // namespace engine
