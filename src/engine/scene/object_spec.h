#pragma once
// The parsed form of scene and template files: a tree of objects with their components and field values,
// checked for unknown keys and classes when read, and built into live objects by SceneBuilder.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

struct ClassInfo;

struct ComponentSpec {
    const ClassInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

/// Field values a scene sets on a component of a template instance: "Child/Path:Class" → fields.
struct FieldOverride {
    std::string objectPath;  // relative to the instance root; empty for the root itself
    const ClassInfo* type = nullptr;
    nlohmann::json fields;
};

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

/// What went wrong while reading or building a file, with where.
struct LoadError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    /// "file: /Object/Path: Class.field: message", leaving out the parts that are unknown.
    std::string ToString() const;
};

}  // namespace engine
