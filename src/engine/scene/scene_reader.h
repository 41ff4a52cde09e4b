#pragma once
// Reads scene and template files into ObjectSpecs. Strict: an unknown key, class or template is an error, so
// a typo in data is found when the file is read rather than by a player.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/object_spec.h"

namespace engine {

class Registry;

/// Files larger than this are refused before parsing.
inline constexpr size_t kMaxDataFileBytes = 8u * 1024u * 1024u;
/// Deeper nesting is refused while parsing.
inline constexpr int kMaxDataNesting = 64;
/// Objects may nest this deep in a scene, counting the levels inside its templates and theirs.
inline constexpr int kMaxObjectDepth = 64;
/// A scene or template that would build more objects than this, its templates' included, is refused.
inline constexpr size_t kMaxObjectsPerFile = 200000;

/// Parses JSON text within the size and nesting limits; on failure returns nullopt and sets `error`.
std::optional<nlohmann::json> ParseDataText(std::string_view text, std::string& error);
/// Reads and parses a data file within the limits.
std::optional<nlohmann::json> ReadDataFile(const std::filesystem::path& file, std::string& error);

class SceneReader {
  public:
    /// `findTemplate` loads a template by name ("soldier" for "@soldier") for an instance at `depth` (1 for a
    /// root object), or returns null and sets the error.
    using TemplateFinder = std::function<const Template*(std::string_view name, int depth, LoadError& error)>;
    /// A reader of a template instanced at `depth`, reached through the templates `chain` ("@a > @b"), reads
    /// its root at that depth; a scene's reader starts at 0.
    SceneReader(const Registry& registry, TemplateFinder findTemplate, int depth = 0, std::string chain = {})
        : registry_(registry),
          findTemplate_(std::move(findTemplate)),
          baseDepth_(depth),
          chain_(std::move(chain)) {}

    /// A scene: a list of objects.
    bool ReadScene(const nlohmann::json& data, std::string file, std::vector<ObjectSpec>& roots,
                   LoadError& error);
    /// A template: one object.
    bool ReadTemplate(const nlohmann::json& data, std::string file, ObjectSpec& root, LoadError& error);

  private:
    bool ReadObject(const nlohmann::json& data, const std::string& parentPath, int depth, ObjectSpec& spec);
    bool ReadInstance(const nlohmann::json& data, const std::string& parentPath, int depth, ObjectSpec& spec);
    bool ReadChildren(const nlohmann::json& data, const std::string& path, int depth, ObjectSpec& spec);
    bool CountObjects(const std::string& path, size_t count, const std::string& templateName);
    bool NestsTooDeep(const std::string& path, const char* field, int depth, const std::string& templateName);
    std::string Through(const std::string& templateName) const;
    bool ReadTransformKeys(const nlohmann::json& data, const std::string& path, ObjectSpec& spec);
    bool ReadComponent(const nlohmann::json& data, const std::string& path, ComponentSpec& spec);
    bool ReadOverrides(const nlohmann::json& data, const std::string& path, ObjectSpec& spec);
    bool Fail(std::string objectPath, std::string field, std::string message);

    const Registry& registry_;
    TemplateFinder findTemplate_;
    int baseDepth_ = 0;
    std::string chain_;
    std::string file_;
    LoadError* error_ = nullptr;
    size_t objects_ = 0;
};

}  // namespace engine
