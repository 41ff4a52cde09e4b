/*
 * Turns the running game into one JSON object and writes it to a file. DumpState collects the
 * clock, sound, scene, statics and profile, then walks the world's root objects; DumpObject adds
 * each object to a single flat list and recurses through the transform's children. Field and
 * static values come from the encoders in their registrations, so a member that is not registered
 * does not appear.
 */
#include "app/state_dump.h"

#include <fstream>
#include <variant>

#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"

namespace {

using Json = nlohmann::json;

Json DumpComponent(const engine::Component& component, const engine::Runtime& runtime) {
    const engine::ClassInfo* type = component.classInfo();
    Json entry = Json::object();
    // A component without class info is listed under its compiler-specific type name, with an
    // empty set of fields.
    entry["class"] = type ? type->name : std::string(typeid(component).name());
    const auto* behaviour = dynamic_cast<const engine::Behaviour*>(&component);
    // Components that are not Behaviours have no switch to read here and are reported as enabled.
    entry["enabled"] = behaviour ? behaviour->enabled() : true;
    Json fields = Json::object();
    if (type) {
        for (const engine::FieldInfo* field : type->AllFields())
            fields[field->name] = field->encode(&component, runtime);
    }
    entry["fields"] = std::move(fields);
    return entry;
}

// A parent is listed before its children, and the path tells the nesting. Inactive objects are
// listed too, marked by their active value.
void DumpObject(const engine::GameObject& object, const engine::Runtime& runtime, Json& objects) {
    Json entry = Json::object();
    entry["path"] = object.path();
    entry["tag"] = object.tag();
    entry["active"] = object.activeSelf();
    Json components = Json::array();
    for (const auto& component : object.components()) {
        // Every object has its Transform; listing it would only repeat itself.
        if (component.get() == &object.transform()) continue;
        components.push_back(DumpComponent(*component, runtime));
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
    for (const engine::Transform* child : object.transform().children())
        DumpObject(child->gameObject(), runtime, objects);
}

Json DumpProfile(const engine::KeyValueStore& store) {
    Json profile = Json::object();
    for (const engine::StoreEntry& entry : store.Entries()) {
        Json value;
        // The generic lambda assigns whichever type the variant holds, so numbers stay numbers and
        // texts stay texts in the JSON.
        std::visit([&](const auto& v) { value = v; }, entry.value);
        profile[entry.key] = {{"type", std::string(entry.TypeName())}, {"value", value}};
    }
    return profile;
}

}  // namespace

Json DumpState(engine::Runtime& runtime) {
    const engine::Clock& clock = runtime.clock();
    Json state = Json::object();
    state["frame"] = clock.frameCount();
    state["time"] = clock.preciseTime();
    state["unscaledTime"] = clock.preciseUnscaledTime();
    state["timeScale"] = clock.timeScale();
    state["listenerVolume"] = runtime.audio().listenerVolume();
    const engine::SceneEntry& scene = runtime.scenes().activeScene();
    state["scene"] = Json{{"buildIndex", scene.index}, {"name", scene.name}};
    Json statics = Json::object();
    for (const engine::StaticInfo& info : runtime.registry().statics())
        statics[info.name] = info.encode(runtime);
    state["statics"] = std::move(statics);
    state["profile"] = DumpProfile(runtime.store());
    Json objects = Json::array();
    for (const engine::GameObject* root : runtime.world().roots()) {
        // Dormancy is tested at the roots alone; a dormant root leaves out its whole subtree.
        if (!root->isDormant()) DumpObject(*root, runtime, objects);
    }
    state["objects"] = std::move(objects);
    return state;
}

std::string WriteStateFile(engine::Runtime& runtime, const std::filesystem::path& file) {
    std::string text;
    try {
        // The text is complete before the file is opened, so a dump that throws leaves an existing
        // file untouched.
        text = DumpState(runtime).dump(2, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        return std::string("cannot dump the state: ") + error.what();
    }
    std::ofstream out(file, std::ios::binary);
    out << text << "\n";
    // Closing flushes the buffer, so the test below also catches a write that fails late, such as
    // on a full disk, along with a file that did not open.
    out.close();
    if (!out) return "cannot write the state to " + file.string();
    return {};
}
