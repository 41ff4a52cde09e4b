/*
 * Turns JSON data into live objects. A file is read into ObjectSpec trees by SceneReader, and a
 * SceneBuilder then creates the objects, applies their field values and awakens them. Blocking and
 * background scene loads build under a fresh scene id while the current scene stays up, and both
 * end in SwitchTo, which destroys the old scene before the new one awakens. Templates and
 * resources are cached by name after a trial build has checked them. FinishFrame performs the
 * pending switch first and then moves each background load one step on.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/audio/audio.h"
#include "engine/base/heap.h"
#include "engine/base/parallel.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/object_spec.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"

namespace engine {

// Defined here, not in the header, because the header only forward-declares SceneBuilder and
// destroying a unique_ptr to it needs the complete type. The same holds for Scenes.
SceneLoadOperation::SceneLoadOperation() = default;
SceneLoadOperation::~SceneLoadOperation() = default;

using Json = nlohmann::json;

Scenes::Scenes(Runtime& runtime) : runtime_(runtime) {}
Scenes::~Scenes() = default;

// ---- catalogue -------------------------------------------------------------------------------------------

std::string Scenes::LoadCatalogue() {
    const std::filesystem::path file = runtime_.options().assets / "scenes" / "catalogue.json";
    std::string error;
    const std::optional<Json> data = ReadDataFile(file, error);
    if (!data) return file.string() + ": " + error;
    if (!data->is_object() || !data->contains("scenes") || !(*data)["scenes"].is_array() ||
        data->size() != 1) {
        return file.string() + ": expected {\"scenes\": [{\"index\": 0, \"name\": ..., \"file\": ...}, ...]}";
    }
    // Entries gather in a local list and replace catalogue_ only after the last one passes, so a
    // failed reload keeps the earlier catalogue. A successful one invalidates pointers that
    // FindScene returned before.
    std::vector<SceneEntry> entries;
    for (const Json& item : (*data)["scenes"]) {
        // Three keys in total plus the three named ones present means that an entry with an extra
        // or misspelt key is refused.
        const bool wellFormed = item.is_object() && item.size() == 3 && item.contains("index") &&
                                item["index"].is_number_integer() && item.contains("name") &&
                                item["name"].is_string() && item.contains("file") && item["file"].is_string();
        if (!wellFormed)
            return file.string() + ": a scene entry needs exactly index, name and file: " + item.dump();
        // The JSON integer may be wider than int, so its range is checked before get<int>() could
        // narrow it to another index.
        if (!IsWholeInRange(item["index"], 0, std::numeric_limits<int>::max())) {
            return file.string() + ": a build index is a whole number from 0 to " +
                   std::to_string(std::numeric_limits<int>::max()) + ": " + item.dump();
        }
        SceneEntry entry{item["index"].get<int>(), item["name"].get<std::string>(),
                         item["file"].get<std::string>()};
        // Scene files sit beside the catalogue; a path that climbs out of the folder is refused.
        const std::filesystem::path relative(entry.file);
        // Normalising first exposes a climb in the middle of a path: "a/../../b.json" becomes
        // "../b.json" and is refused, while "a/../b.json" becomes "b.json" and passes.
        if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
            return file.string() + ": scene file '" + entry.file + "' must lie inside the scenes folder";
        }
        // The lookups return the first match, so a repeated index or name would make the later
        // entry unreachable by it.
        const bool duplicate = std::any_of(entries.begin(), entries.end(), [&](const SceneEntry& e) {
            return e.index == entry.index || e.name == entry.name;
        });
        if (duplicate) return file.string() + ": scene index or name listed twice: " + item.dump();
        entries.push_back(std::move(entry));
    }
    catalogue_ = std::move(entries);
    return {};
}

const SceneEntry* Scenes::FindScene(int buildIndex) const {
    for (const SceneEntry& entry : catalogue_) {
        if (entry.index == buildIndex) return &entry;
    }
    return nullptr;
}

const SceneEntry* Scenes::FindScene(std::string_view name) const {
    for (const SceneEntry& entry : catalogue_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// The text counts as an index only if the number uses up all of it. "3" looks up build index 3,
// while "3rd" stops after the digit and is looked up as a name. Empty text and numbers too large
// for int also fall back to the name lookup.
const SceneEntry* Scenes::FindSceneByText(std::string_view indexOrName) const {
    int index = 0;
    const auto [end, status] =
        std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    if (status == std::errc() && end == indexOrName.data() + indexOrName.size()) return FindScene(index);
    return FindScene(indexOrName);
}

// Joining with an absolute scene.file yields that file alone, since the path operator drops its
// left side then. Catalogue entries are relative, so they resolve inside the scenes folder.
std::filesystem::path Scenes::ScenePath(const SceneEntry& scene) const {
    return runtime_.options().assets / "scenes" / scene.file;
}

// ---- templates -------------------------------------------------------------------------------------------

namespace {
// A name that reads a file inside its folder, never beside or above it.
bool IsTemplateName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}
}  // namespace

// Returns a newly allocated Template that the caller must take into a unique_ptr, or null with the
// error filled in. It neither caches nor trial-builds the result; FindTemplate and LoadResource do
// that.
const Template* Scenes::ReadTemplate(const std::filesystem::path& file, std::string name, int depth,
                                     LoadError& error) {
    std::string readError;
    const std::optional<Json> data = ReadDataFile(file, readError);
    if (!data) {
        error = LoadError{file.string(), "", "", readError};
        return nullptr;
    }
    auto loaded = std::make_unique<Template>();
    loaded->name = std::move(name);
    loaded->file = file.string();
    // Names the templates around this read, outermost first: with "squad" and "soldier" being
    // read, the chain is "@squad > @soldier".
    std::string chain;
    for (const std::string& outer : templatesBeingRead_)
        chain += (chain.empty() ? "@" : " > @") + outer;
    // The lookup given to the reader closes a recursion: a template nested in this one goes
    // through FindTemplate and, if not cached, back into ReadTemplate with the depth that the
    // reader passes.
    SceneReader reader(
        runtime_.registry(),
        [this](std::string_view n, int d, LoadError& e) { return FindTemplate(n, d, e); }, depth, chain);
    if (!reader.ReadTemplate(*data, loaded->file, loaded->root, error)) return nullptr;
    return loaded.release();
}

const Template* Scenes::FindTemplate(std::string_view name, LoadError& error) {
    return FindTemplate(name, 1, error);
}

// A template still being read is not in templates_ yet, so a cycle misses the cache and is caught
// by the search of templatesBeingRead_. Failures are not cached: the next request tries the file
// again.
const Template* Scenes::FindTemplate(std::string_view name, int depth, LoadError& error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!IsTemplateName(name)) {
        error = LoadError{"", "", "", "'" + std::string(name) + "' is not a template name"};
        return nullptr;
    }
    if (std::find(templatesBeingRead_.begin(), templatesBeingRead_.end(), name) !=
        templatesBeingRead_.end()) {
        error = LoadError{"", "", "", "template '" + std::string(name) + "' contains itself"};
        return nullptr;
    }
    const std::filesystem::path file =
        runtime_.options().assets / "templates" / (std::string(name) + ".json");
    if (!std::filesystem::exists(file)) {
        error = LoadError{"", "", "", "no template '@" + std::string(name) + "' (" + file.string() + ")"};
        return nullptr;
    }
    // Pushed just before the read and popped just after it, whether or not it succeeds, so the
    // list holds only the reads currently nested in one another.
    templatesBeingRead_.emplace_back(name);
    std::unique_ptr<Template> loaded(
        const_cast<Template*>(ReadTemplate(file, std::string(name), depth, error)));
    templatesBeingRead_.pop_back();
    if (!loaded) return nullptr;
    // The map takes over the unique_ptr, but the Template itself stays where it is on the heap, so
    // this pointer remains good as the map grows.
    const Template* result = loaded.get();
    // Cached before the trial build on purpose. The name has already left templatesBeingRead_, so
    // a field that refers to this same template must find it here, or decoding that field would
    // start the read over again.
    templates_.emplace(std::string(name), std::move(loaded));
    // A trial build checks every field value and reference now, so that instantiating later cannot fail.
    SceneBuilder trial(runtime_);
    trial.CreateInstance(*result, nullptr);
    if (!trial.ApplyFields(error)) {
        templates_.erase(templates_.find(name));
        return nullptr;
    }
    trial.Discard();
    return result;
}

// Resources have a cache of their own, so a resource and a template may share a name. Errors are
// logged, not returned, and a failed name is tried again on the next call.
const Template* Scenes::LoadResource(std::string_view name) {
    if (auto it = resources_.find(name); it != resources_.end()) return it->second.get();
    const std::filesystem::path file =
        runtime_.options().assets / "resources" / (std::string(name) + ".json");
    LoadError error;
    // The name check comes first, so the disk is not asked about a refused name.
    if (!IsTemplateName(name) || !std::filesystem::exists(file)) {
        spdlog::error("no resource named '{}'", name);
        return nullptr;
    }
    // The resource's name does not go onto templatesBeingRead_: an "@Dirt" inside resource "Dirt"
    // means the file in the templates folder, not this one.
    std::unique_ptr<Template> loaded(const_cast<Template*>(ReadTemplate(file, std::string(name), 1, error)));
    if (loaded) {
        SceneBuilder trial(runtime_);
        trial.CreateInstance(*loaded, nullptr);
        if (!trial.ApplyFields(error)) loaded.reset();
    }
    if (!loaded) {
        spdlog::error("resource '{}' does not load: {}", name, error.ToString());
        return nullptr;
    }
    const Template* result = loaded.get();
    // Unlike in FindTemplate, the entry is cached only after its trial build has passed.
    resources_.emplace(std::string(name), std::move(loaded));
    return result;
}

GameObject* Scenes::Instantiate(const Template& source, Transform* parent) {
    SceneBuilder builder(runtime_);
    GameObject& root = builder.CreateInstance(source, parent);
    LoadError error;
    if (!builder.ApplyFields(error)) {
        spdlog::error("cannot instantiate '{}': {}", source.name, error.ToString());
        return nullptr;
    }
    builder.Awaken();
    return &root;
}

GameObject* Scenes::Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    SceneBuilder builder(runtime_);
    GameObject& root = builder.CreateInstance(source, parent);
    // Placed before Awaken, so that code run there already sees the requested position and
    // rotation.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    LoadError error;
    if (!builder.ApplyFields(error)) {
        spdlog::error("cannot instantiate '{}': {}", source.name, error.ToString());
        return nullptr;
    }
    builder.Awaken();
    return &root;
}

// ---- library items ---------------------------------------------------------------------------------------

namespace {

// The colon is part of each prefix, as MakeLibraryItem compares it too. A new prefix needs its own
// branch there, or it would be looked up as a mesh.
constexpr std::string_view kLibraryPrefixes[] = {"sfx:", "tex:", "sprite:", "mesh:"};

// The library items ("sfx:alarm") and templates ("@soldier") that a piece of data names anywhere in it.
void CollectNames(const Json& value, std::set<std::string>& items, std::set<std::string>& templates) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // A lone "@" names no template, which agrees with the length check in FieldCodec::Decode.
        if (text.size() > 1 && text[0] == '@') {
            templates.insert(text.substr(1));
            return;
        }
        for (std::string_view prefix : kLibraryPrefixes) {
            if (text.starts_with(prefix)) items.insert(text);
        }
    } else if (value.is_structured()) {
        for (const Json& inner : value)
            CollectNames(inner, items, templates);
    }
}

}  // namespace

// Follows template names until no unread ones are left. If the scene names "@squad", and squad
// names "@soldier" and "sfx:alarm", the first pass adds the sound and queues soldier, and the
// second reads soldier. The seen set ends the loop when templates name each other.
void Scenes::PrepareLibraryItems(const Json& data) {
    std::set<std::string> items;
    std::set<std::string> unread;
    CollectNames(data, items, unread);
    std::set<std::string> seen;
    while (!unread.empty()) {
        const std::string name = unread.extract(unread.begin()).value();
        // A template read before had its items made then.
        if (!seen.insert(name).second || templates_.contains(name) || !IsTemplateName(name)) continue;
        std::string ignored;  // a broken template is reported when the scene reads it
        const std::optional<Json> inner =
            ReadDataFile(runtime_.options().assets / "templates" / (name + ".json"), ignored);
        if (inner) CollectNames(*inner, items, unread);
    }
    // Tasks are picked by index, which a set cannot do. The set has already removed duplicates, so
    // no two tasks make the same item, but the lookups in MakeLibraryItem must still bear being
    // called from several threads at once.
    const std::vector<std::string> names(items.begin(), items.end());
    RunInParallel(names.size(), [&](size_t i) { MakeLibraryItem(names[i]); });
}

// Splits at the first colon and keeps it in the kind: "sfx:alarm" gives "sfx:" and "alarm". The
// results are dropped, as the call is made only so that the library has the item ready.
void Scenes::MakeLibraryItem(std::string_view item) {
    const size_t colon = item.find(':');
    const std::string_view kind = item.substr(0, colon + 1);
    const std::string_view name = item.substr(colon + 1);
    RenderScene& render = runtime_.renderScene();
    if (kind == "sfx:") {
        runtime_.audio().clips().Find(name);
    } else if (kind == "tex:") {
        render.FindTexture(name);
    } else if (kind == "sprite:") {
        render.FindSprite(name);
    } else {
        render.FindMesh(name);
    }
}

// ---- scene loads -----------------------------------------------------------------------------------------

bool Scenes::ReadSceneFile(const std::filesystem::path& file, std::vector<ObjectSpec>& roots,
                           LoadError& error) {
    std::string readError;
    const std::optional<Json> data = ReadDataFile(file, readError);
    if (!data) {
        error = LoadError{file.string(), "", "", readError};
        return false;
    }
    // Pictures and sounds are made in code and take most of a load; made side by side first, the build below
    // finds them ready.
    PrepareLibraryItems(*data);
    SceneReader reader(runtime_.registry(), [this](std::string_view n, int depth, LoadError& e) {
        return FindTemplate(n, depth, e);
    });
    return reader.ReadScene(*data, file.string(), roots, error);
}

// Builds the whole scene during the call but leaves the switch to FinishFrame. A second call
// before then replaces the pending scene, so the last one wins.
bool Scenes::LoadScene(const SceneEntry& scene, LoadError& error, bool switchNow) {
    std::vector<ObjectSpec> roots;
    if (!ReadSceneFile(ScenePath(scene), roots, error)) return false;
    World& world = runtime_.world();
    const int previous = world.currentScene();
    // The world's current scene is the new id only while building. It is put back before the
    // result is checked, so a failed build also leaves the running scene current.
    world.SetCurrentScene(nextSceneId_++);
    auto builder = std::make_unique<SceneBuilder>(runtime_);
    const std::string file = ScenePath(scene).string();
    for (const ObjectSpec& root : roots)
        builder->CreateRoot(root, file);
    const bool applied = builder->ApplyFields(error) && builder->CheckRequirements(error);
    const int built = world.currentScene();
    world.SetCurrentScene(previous);
    if (!applied) return false;
    pendingSwitch_ = std::move(builder);
    pendingScene_ = scene;
    pendingSceneId_ = built;
    // This runs a whole FinishFrame, so background loads also advance by a step.
    if (switchNow) FinishFrame();
    return true;
}

bool Scenes::LoadSceneFile(const std::filesystem::path& file, LoadError& error) {
    // The entry gets index -1 and the file's stem as its name: "levels/test.json" becomes "test".
    SceneEntry entry{-1, file.stem().string(), file.string()};
    std::vector<ObjectSpec> roots;
    if (!ReadSceneFile(file, roots, error)) return false;
    World& world = runtime_.world();
    const int previous = world.currentScene();
    const int built = nextSceneId_++;
    world.SetCurrentScene(built);
    auto builder = std::make_unique<SceneBuilder>(runtime_);
    for (const ObjectSpec& root : roots)
        builder->CreateRoot(root, file.string());
    const bool applied = builder->ApplyFields(error) && builder->CheckRequirements(error);
    world.SetCurrentScene(previous);
    if (!applied) return false;
    // Switches without touching pendingSwitch_, so a scene queued earlier by LoadScene still takes
    // over at the next FinishFrame.
    SwitchTo(std::move(builder), entry, built);
    return true;
}

// Only queues the load; reading starts in a later FinishFrame. loads_ shares ownership, so the
// load continues even if the caller drops the pointer.
std::shared_ptr<SceneLoadOperation> Scenes::LoadSceneAsync(const SceneEntry& scene) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->scene_ = scene;
    loads_.push_back(operation);
    return operation;
}

// One step of a background load. The first step reads the file and makes the library items, the
// following ones create roots, and the step that creates the last root also applies the fields and
// switches.
void Scenes::Advance(SceneLoadOperation& operation) {
    World& world = runtime_.world();
    const std::string file = ScenePath(operation.scene_).string();
    // Marks the operation done as well as failed, so that FinishFrame drops it from loads_.
    auto fail = [&](const LoadError& error) {
        operation.error_ = error.ToString();
        operation.done_ = true;
        operation.builder_.reset();
        spdlog::error("scene '{}' does not load: {}", operation.scene_.name, operation.error_);
    };
    if (!operation.parsed_) {
        LoadError error;
        if (!ReadSceneFile(file, operation.roots_, error)) return fail(error);
        operation.parsed_ = true;
        operation.builder_ = std::make_unique<SceneBuilder>(runtime_);
        operation.sceneId_ = nextSceneId_++;
        operation.progress_ = 0.1f;
        return;
    }
    const int previous = world.currentScene();
    world.SetCurrentScene(operation.sceneId_);
    // The limit is tested between roots, and a root is never split. If roots hold 150 objects
    // each, the count goes 150, 300, 450 and the step ends after three roots, past the 400.
    const size_t budget = operation.builder_->objectCount() + kObjectsPerFrame;
    while (operation.nextRoot_ < operation.roots_.size() && operation.builder_->objectCount() < budget) {
        operation.builder_->CreateRoot(operation.roots_[operation.nextRoot_++], file);
    }
    world.SetCurrentScene(previous);
    // At least 1, so a scene without roots does not divide by zero.
    const size_t total = std::max<size_t>(1, operation.roots_.size());
    // Creating roots covers the range from 0.1 to 0.9: one root of four gives 0.1 + 0.8 * 1 / 4 =
    // 0.3.
    operation.progress_ = 0.1f + 0.8f * static_cast<float>(operation.nextRoot_) / static_cast<float>(total);
    if (operation.nextRoot_ < operation.roots_.size()) return;
    LoadError error;
    if (!operation.builder_->ApplyFields(error) || !operation.builder_->CheckRequirements(error)) {
        return fail(error);
    }
    // Awaken runs inside this call, so code started by it still sees the operation unfinished, at
    // about 0.9.
    SwitchTo(std::move(operation.builder_), operation.scene_, operation.sceneId_);
    operation.roots_.clear();
    operation.progress_ = 1.0f;
    operation.done_ = true;
}

// The order matters: the old scene is destroyed while its id is still the current one, and the id,
// active_ and the clock are all updated before Awaken, so awakening code sees the new scene as
// active.
void Scenes::SwitchTo(std::unique_ptr<SceneBuilder> builder, const SceneEntry& scene, int sceneId) {
    World& world = runtime_.world();
    world.DestroyScene(world.currentScene());
    world.SetCurrentScene(sceneId);
    active_ = scene;
    runtime_.clock().MarkSceneLoaded();
    builder->Awaken();
    // The scene before and the load's scratch are gone now: their pages need not wait for later allocations.
    builder.reset();
    TrimHeap();
}

void Scenes::FinishFrame() {
    if (pendingSwitch_) {
        // Moved out first, so that a LoadScene made by awakening code can queue the next switch
        // without disturbing this one.
        std::unique_ptr<SceneBuilder> builder = std::move(pendingSwitch_);
        SwitchTo(std::move(builder), pendingScene_, pendingSceneId_);
    }
    if (loads_.empty()) return;
    // Iterates over a copy because a finished load awakens objects, and their code may call
    // LoadSceneAsync and grow loads_. Such a new load gets its first step in the next FinishFrame.
    std::vector<std::shared_ptr<SceneLoadOperation>> running = loads_;
    for (const auto& operation : running)
        Advance(*operation);
    std::erase_if(loads_, [](const std::shared_ptr<SceneLoadOperation>& o) { return o->isDone(); });
}

// ---- template fields -------------------------------------------------------------------------------------

bool FieldCodec<const Template*>::Decode(const Json& value, const Template*& out, DecodeContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    // The type test comes first, as get<std::string>() throws on other types. Both "" and "@" are
    // too short.
    if (!value.is_string() || value.get<std::string>().size() < 2 || value.get<std::string>()[0] != '@') {
        return context.Fail("expected a template name such as \"@soldier\", got " + value.dump());
    }
    LoadError error;
    // May read and trial-build the named template right here, if nothing has asked for it before.
    out = context.runtime().scenes().FindTemplate(value.get<std::string>().substr(1), error);
    if (!out) return context.Fail(error.ToString());
    return true;
}

// The inverse of Decode: template "soldier" becomes "@soldier", and a null pointer becomes JSON
// null.
Json FieldCodec<const Template*>::Encode(const Template* value, const Runtime&) {
    return value ? Json("@" + value->name) : Json(nullptr);
}

}  // namespace engine
