#pragma once
// Scenes from data: the build catalogue, blocking and background loads with progress, templates by name
// ("@soldier"), named resources, and instantiation. A scene that fails to load is never half-shown: the error
// names file, object path and field, and the current scene stays.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/field_codec.h"
#include "engine/scene/load_error.h"
#include "engine/scene/template.h"

namespace engine {

class Runtime;
class GameObject;
class Transform;
class SceneBuilder;

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;
};

/// A background load. The game keeps it to show progress; it stays valid after the switch.
class SceneLoadOperation {
  public:
    SceneLoadOperation();
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    /// 0 when asked for, 1 once the new scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const SceneEntry& scene() const { return scene_; }

  private:
    friend class Scenes;
    SceneEntry scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
    // Work in progress.
    std::vector<ObjectSpec> roots_;
    size_t nextRoot_ = 0;
    bool parsed_ = false;
    int sceneId_ = 0;
    std::unique_ptr<SceneBuilder> builder_;
};

class Scenes {
  public:
    explicit Scenes(Runtime& runtime);
    ~Scenes();

    /// Reads `<assets>/scenes/catalogue.json`. Returns an error text, empty on success.
    std::string LoadCatalogue();
    const std::vector<SceneEntry>& catalogue() const { return catalogue_; }
    /// A catalogue entry by build index or by name; null when there is none.
    const SceneEntry* FindScene(int buildIndex) const;
    const SceneEntry* FindScene(std::string_view name) const;
    /// An entry from a command-line or script text: a build index or a name.
    const SceneEntry* FindSceneByText(std::string_view indexOrName) const;

    /// Builds the scene now; it replaces the current one at the end of the frame (at once with `switchNow`).
    /// On failure nothing changes and the error says where.
    bool LoadScene(const SceneEntry& scene, LoadError& error, bool switchNow = false);
    /// Starts a background load: it advances over the next frames and switches at the end of a frame. When it
    /// fails, the current scene stays and the operation reads failed, with its error.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const SceneEntry& scene);
    /// Builds a scene from a file outside the catalogue (tests, tools), switching at once.
    bool LoadSceneFile(const std::filesystem::path& file, LoadError& error);

    /// The active scene; build index -1 before any load.
    const SceneEntry& activeScene() const { return active_; }

    /// A template by name ("soldier" for "@soldier"), read and checked on first use.
    const Template* FindTemplate(std::string_view name, LoadError& error);
    /// A template of the resources folder, loaded by name ("Dirt"); null and a logged error when missing.
    const Template* LoadResource(std::string_view name);
    /// Creates a live copy of a template; on creation hooks run at once. Null (and a logged error) on
    /// failure.
    GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

    /// End of frame: advances background loads and performs a pending switch.
    void FinishFrame();

    /// Objects built per frame by a background load.
    static constexpr size_t kObjectsPerFrame = 400;

  private:
    const Template* FindTemplate(std::string_view name, int depth, LoadError& error);
    const Template* ReadTemplate(const std::filesystem::path& file, std::string name, int depth,
                                 LoadError& error);
    /// Makes every library item (sounds, pictures, models) that the data and the templates it names use,
    /// on several threads, so that building the objects finds them made.
    void PrepareLibraryItems(const Json& data);
    void MakeLibraryItem(std::string_view item);
    bool ReadSceneFile(const std::filesystem::path& file, std::vector<ObjectSpec>& roots, LoadError& error);
    void Advance(SceneLoadOperation& operation);
    void SwitchTo(std::unique_ptr<SceneBuilder> builder, const SceneEntry& scene, int sceneId);
    std::filesystem::path ScenePath(const SceneEntry& scene) const;

    Runtime& runtime_;
    std::vector<SceneEntry> catalogue_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> resources_;
    SceneEntry active_{-1, "", ""};
    int nextSceneId_ = 2;
    std::unique_ptr<SceneBuilder> pendingSwitch_;
    SceneEntry pendingScene_;
    int pendingSceneId_ = 0;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
    std::vector<std::string> templatesBeingRead_;
};

}  // namespace engine

namespace engine {

/// Template fields in data: "@name", or null.
template <>
struct FieldCodec<const Template*> {
    static bool Decode(const Json& value, const Template*& out, DecodeContext& context);
    static Json Encode(const Template* value, const Runtime& runtime);
};

}  // namespace engine
