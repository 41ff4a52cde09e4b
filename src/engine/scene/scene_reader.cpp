/*
 * Checks parsed JSON against the known keys and registered classes and turns it into ObjectSpecs,
 * without creating live objects. Text passes through ReadDataFile or ParseDataText first;
 * ReadScene or ReadTemplate then sets file_ and error_, which the other methods rely on, and
 * descends through ReadObject. An object with a "template" key goes to ReadInstance, which copies
 * the template's finished tree and lays the instance's own keys over it. Depth is passed down as
 * an argument, while objects_ is a running total, and the first failure ends the read.
 */
#include "engine/scene/scene_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/reflect/field_codec.h"
#include "engine/reflect/registry.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Thrown from the parser callback to stop the parse. It does not derive from Json::exception, so
// it can be caught apart from syntax errors.
struct NestingTooDeep {};

// Components are written as they are checked, so a failure can leave out half changed: [1, "x", 3]
// sets the first one and then returns false. Callers give up on the whole read in that case.
bool ReadVec3(const Json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) return false;
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    return true;
}

std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath + "/" + name;
}

struct TreeShape {
    int height = 0;
    size_t objects = 0;
};

// The levels and objects of an already read tree; its height is within kMaxObjectDepth.
TreeShape Measure(const ObjectSpec& spec) {
    // An object without children is one level and one object; a root with two such children gives
    // height 2 and 3 objects. Nested instances need no special case, because their template's tree
    // was copied into children.
    TreeShape shape{1, 1};
    for (const ObjectSpec& child : spec.children) {
        const TreeShape below = Measure(child);
        shape.height = std::max(shape.height, below.height + 1);
        shape.objects += below.objects;
    }
    return shape;
}

}  // namespace

// Each known part brings its own ": ", so with only a file and a message the result is "file:
// message".
std::string LoadError::ToString() const {
    std::string text = file.empty() ? std::string() : file + ": ";
    if (!objectPath.empty()) text += objectPath + ": ";
    if (!field.empty()) text += field + ": ";
    return text + message;
}

// The limit is inclusive: text of exactly kMaxDataFileBytes is still parsed. No exception of the
// JSON library leaves this function; its message goes into error instead.
std::optional<Json> ParseDataText(std::string_view text, std::string& error) {
    if (text.size() > kMaxDataFileBytes) {
        error = "the file is larger than 8 MiB";
        return std::nullopt;
    }
    try {
        // The callback sees every nesting level as it opens, before the parser goes deeper.
        Json::parser_callback_t limitNesting = [](int depth, Json::parse_event_t event, Json&) {
            // The outermost container opens at depth 0, so 64 nested levels reach depth 63 and
            // pass, and the 65th opens at 64 and is refused.
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                depth >= kMaxDataNesting) {
                // Returning false here would only drop the value while the parser carried on into
                // it, so an exception is needed to stop the descent.
                throw NestingTooDeep{};
            }
            return true;
        };
        return Json::parse(text.begin(), text.end(), limitNesting);
    } catch (const NestingTooDeep&) {
        error = "the data nests deeper than 64 levels";
    } catch (const Json::exception& parseError) {
        // Parse errors, and numbers too large for any type, which the parser reports separately.
        error = std::string("not valid JSON: ") + parseError.what();
    }
    return std::nullopt;
}

// The size is asked for first, so an oversized file is refused without being loaded. ParseDataText
// measures the text again, which also covers a file that grew in between.
std::optional<Json> ReadDataFile(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        error = "cannot read the file (" + code.message() + ")";
        return std::nullopt;
    }
    if (size > kMaxDataFileBytes) {
        error = "the file is larger than 8 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file puts nothing into the buffer, and the parser then reports the empty text as
    // invalid JSON.
    buffer << in.rdbuf();
    return ParseDataText(buffer.str(), error);
}

// Returns false every time, so a caller can record the error and leave in one statement. error_
// must already point at the caller's LoadError.
bool SceneReader::Fail(std::string objectPath, std::string field, std::string message) {
    *error_ = LoadError{file_, std::move(objectPath), std::move(field), std::move(message)};
    return false;
}

bool SceneReader::ReadScene(const Json& data, std::string file, std::vector<ObjectSpec>& roots,
                            LoadError& error) {
    file_ = std::move(file);
    error_ = &error;
    if (!data.is_array()) return Fail("", "", "a scene is a list of objects");
    // Objects are read into a local list that replaces roots only at the end, so a failed read
    // leaves the caller's list as it was.
    std::vector<ObjectSpec> read(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        if (!ReadObject(data[i], "", baseDepth_ + 1, read[i])) return false;
    }
    roots = std::move(read);
    return true;
}

bool SceneReader::ReadTemplate(const Json& data, std::string file, ObjectSpec& root, LoadError& error) {
    file_ = std::move(file);
    error_ = &error;
    // With the default depth of 0 the root is read at level 1, like a root object of a scene.
    // Unlike ReadScene, this fills root directly, so after a failure it may be partly written.
    return ReadObject(data, "", std::max(baseDepth_, 1), root);
}

// " (through @a > @b)": the templates that led here, for errors about the whole tree.
std::string SceneReader::Through(const std::string& templateName) const {
    // With chain_ "@a" and the template name "b" this gives " (through @a > @b)"; with no chain, "
    // (through @b)". If both are empty the result is empty, so messages about a scene's own
    // objects get no suffix.
    std::string chain = chain_;
    if (!templateName.empty()) chain += (chain.empty() ? "@" : " > @") + templateName;
    return chain.empty() ? std::string() : " (through " + chain + ")";
}

// Adds before comparing, so a total of exactly kMaxObjectsPerFile is accepted. The total belongs
// to the reader and is not reset by ReadScene or ReadTemplate, so a second file read with the same
// reader starts from the first one's count.
bool SceneReader::CountObjects(const std::string& path, size_t count, const std::string& templateName) {
    objects_ += count;
    if (objects_ <= kMaxObjectsPerFile) return true;
    return Fail(
        path, "",
        "would make more than " + std::to_string(kMaxObjectsPerFile) + " objects" + Through(templateName));
}

// True means failure here, the reverse of the other helpers, and the error has then already been
// recorded.
bool SceneReader::NestsTooDeep(const std::string& path, const char* field, int depth,
                               const std::string& templateName) {
    if (depth <= kMaxObjectDepth) return false;
    Fail(path, field,
         "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels" + Through(templateName));
    return true;
}

// Appends to spec.children instead of replacing it, so children listed on an instance come after
// those copied from its template.
bool SceneReader::ReadChildren(const Json& data, const std::string& path, int depth, ObjectSpec& spec) {
    if (!data.contains("children")) return true;
    const Json& children = data["children"];
    if (!children.is_array()) return Fail(path, "children", "expected a list of objects");
    for (const Json& child : children) {
        ObjectSpec childSpec;
        if (!ReadObject(child, path, depth + 1, childSpec)) return false;
        spec.children.push_back(std::move(childSpec));
    }
    return true;
}

bool SceneReader::ReadObject(const Json& data, const std::string& parentPath, int depth, ObjectSpec& spec) {
    if (!data.is_object()) return Fail(parentPath, "", "an object must be a JSON object, got " + data.dump());
    // Checked before anything below is read, which bounds the recursion through ReadChildren.
    if (NestsTooDeep(parentPath, "", depth, "")) return false;
    if (data.contains("template")) return ReadInstance(data, parentPath, depth, spec);
    // contains must come first: operator[] on a const JSON object is undefined for a missing key.
    // The same pattern guards the other lookups.
    if (!data.contains("name") || !data["name"].is_string() || data["name"].get<std::string>().empty()) {
        return Fail(parentPath, "name", "every object needs a non-empty name");
    }
    spec.name = data["name"].get<std::string>();
    const std::string path = ChildPath(parentPath, spec.name);
    // The object is counted before its components and children are read, so an oversized file
    // stops at the object that crosses the limit.
    if (!CountObjects(path, 1, "")) return false;
    static const char* const kKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                        "rotation", "scale", "components", "children"};
    for (const auto& [key, value] : data.items()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            return Fail(path, key, "unknown key");
        }
    }
    if (!ReadTransformKeys(data, path, spec)) return false;
    if (data.contains("components")) {
        const Json& components = data["components"];
        if (!components.is_array()) return Fail(path, "components", "expected a list of components");
        for (const Json& component : components) {
            ComponentSpec componentSpec;
            if (!ReadComponent(component, path, componentSpec)) return false;
            spec.components.push_back(std::move(componentSpec));
        }
    }
    return ReadChildren(data, path, depth, spec);
}

bool SceneReader::ReadInstance(const Json& data, const std::string& parentPath, int depth, ObjectSpec& spec) {
    const Json& reference = data["template"];
    // The minimum of two characters refuses a bare "@", which would leave an empty template name.
    if (!reference.is_string() || reference.get<std::string>().size() < 2 ||
        reference.get<std::string>()[0] != '@') {
        return Fail(parentPath, "template", "expected a template name such as \"@soldier\"");
    }
    const std::string templateName = reference.get<std::string>().substr(1);
    LoadError templateError;
    const Template* found = findTemplate_(templateName, depth, templateError);
    if (!found) {
        *error_ = templateError;
        if (error_->file.empty()) error_->file = file_;
        if (error_->objectPath.empty()) error_->objectPath = parentPath;
        return false;
    }
    // A template read before for a shallower place may not fit here.
    const TreeShape shape = Measure(found->root);
    // The template's root takes the instance's own level, hence the minus one: at depth 63 a
    // template of height 2 ends at level 64 and fits, while height 3 would reach 65 and is
    // refused.
    if (NestsTooDeep(parentPath, "template", depth + shape.height - 1, templateName)) return false;
    // The whole template tree is counted at once, since its objects are copied and never pass
    // through ReadObject in this reader.
    if (!CountObjects(ChildPath(parentPath, found->root.name), shape.objects, templateName)) return false;
    spec = found->root;
    // Only a pointer to the template is kept, and SceneBuilder reads its file and root name
    // through it, so the template must outlive the spec.
    spec.instanceOf = found;
    spec.overrides.clear();
    // "components" is not among these keys: an instance cannot list components of its own, only
    // set values on the template's through "fields".
    static const char* const kKeys[] = {"template", "name",     "tag",   "layer",  "active",
                                        "position", "rotation", "scale", "fields", "children"};
    for (const auto& [key, value] : data.items()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            return Fail(ChildPath(parentPath, spec.name), key, "unknown key for a template instance");
        }
    }
    if (data.contains("name")) {
        if (!data["name"].is_string() || data["name"].get<std::string>().empty()) {
            return Fail(parentPath, "name", "expected a non-empty name");
        }
        // Only the copy is renamed. The template's own root keeps its name, which absolute paths
        // inside the template are matched against.
        spec.name = data["name"].get<std::string>();
    }
    const std::string path = ChildPath(parentPath, spec.name);
    if (!ReadTransformKeys(data, path, spec)) return false;
    if (data.contains("fields") && !ReadOverrides(data["fields"], path, spec)) return false;
    return ReadChildren(data, path, depth, spec);
}

// A missing key leaves the spec's value alone: the default for a plain object, the template's
// value for an instance. That is why both kinds of object can share this method.
bool SceneReader::ReadTransformKeys(const Json& data, const std::string& path, ObjectSpec& spec) {
    if (data.contains("tag")) {
        if (!data["tag"].is_string()) return Fail(path, "tag", "expected a text");
        spec.tag = data["tag"].get<std::string>();
    }
    if (data.contains("layer")) {
        if (!IsWholeInRange(data["layer"], 0, 31)) {
            return Fail(path, "layer", "expected a layer number from 0 to 31");
        }
        spec.layer = data["layer"].get<int>();
    }
    if (data.contains("active")) {
        if (!data["active"].is_boolean()) return Fail(path, "active", "expected true or false");
        spec.active = data["active"].get<bool>();
    }
    // Pairs each key with the member it fills, so the three vectors share one check and one
    // message.
    const std::pair<const char*, glm::vec3*> vectors[] = {
        {"position", &spec.position}, {"rotation", &spec.rotation}, {"scale", &spec.scale}};
    for (const auto& [key, target] : vectors) {
        if (data.contains(key) && !ReadVec3(data[key], *target)) {
            return Fail(path, key, "expected a list of 3 numbers, got " + data[key].dump());
        }
    }
    return true;
}

bool SceneReader::ReadComponent(const Json& data, const std::string& path, ComponentSpec& spec) {
    if (!data.is_object() || !data.contains("class") || !data["class"].is_string()) {
        return Fail(path, "components", "each component is {\"class\": NAME, \"fields\": {...}}");
    }
    const std::string className = data["class"].get<std::string>();
    for (const auto& [key, value] : data.items()) {
        if (key != "class" && key != "fields" && key != "enabled")
            return Fail(path, className, "unknown key '" + key + "'");
    }
    spec.type = registry_.FindClass(className);
    if (!spec.type) return Fail(path, className, "unknown class");
    // SceneBuilder calls create without testing it, so a class that has none must be stopped here.
    if (!spec.type->create) return Fail(path, className, "the class cannot be added from data");
    if (data.contains("enabled")) {
        if (!data["enabled"].is_boolean())
            return Fail(path, className + ".enabled", "expected true or false");
        spec.enabled = data["enabled"].get<bool>();
    }
    if (data.contains("fields")) {
        if (!data["fields"].is_object()) return Fail(path, className, "fields must be an object");
        // Only field names are checked at this point. Values are decoded later by SceneBuilder,
        // when the objects they may refer to exist.
        for (const auto& [key, value] : data["fields"].items()) {
            if (!spec.type->FindField(key)) return Fail(path, className + "." + key, "unknown field");
        }
        spec.fields = data["fields"];
    }
    return true;
}

// Checks the class and field names but not the child path or whether the component is there;
// SceneBuilder::ApplyFields finds that out on the built tree.
bool SceneReader::ReadOverrides(const Json& data, const std::string& path, ObjectSpec& spec) {
    if (!data.is_object())
        return Fail(path, "fields", "expected {\"Class\": {...}} or {\"Child/Path:Class\": {...}}");
    for (const auto& [target, fields] : data.items()) {
        // Splitting at the last colon lets object names contain colons. "Arm/Gun:Weapon" gives the
        // path "Arm/Gun" and the class "Weapon"; plain "Weapon" gives an empty path, meaning the
        // instance root.
        const size_t colon = target.rfind(':');
        FieldOverride override;
        override.objectPath = colon == std::string::npos ? std::string() : target.substr(0, colon);
        const std::string className = colon == std::string::npos ? target : target.substr(colon + 1);
        override.type = registry_.FindClass(className);
        if (!override.type) return Fail(path, target, "unknown class");
        if (!fields.is_object()) return Fail(path, target, "fields must be an object");
        for (const auto& [key, value] : fields.items()) {
            if (!override.type->FindField(key)) return Fail(path, className + "." + key, "unknown field");
        }
        override.fields = fields;
        spec.overrides.push_back(std::move(override));
    }
    return true;
}

}  // namespace engine
