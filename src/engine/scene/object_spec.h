#pragma once
// The parsed form of scene and template files: a tree of objects (template.h) with their components and field
// values, checked for unknown keys and classes when read, and built into live objects by SceneBuilder.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/load_error.h"
#include "engine/scene/template.h"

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

}  // namespace engine
