// Any bytes as an automation script, run for two seconds of frames over a small scene with the game's
// classes registered: taps, presses, calls, sets, statics, loads and dumps either work or say why, and never
// crash. Screenshots and dumps all go to one file of the fuzz folder, whatever the script names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/class_catalogue.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "fuzz_folder.h"

namespace {

constexpr std::string_view kCatalogue = R"({"scenes": [
    {"index": 0, "name": "First", "file": "first.json"}, {"index": 1, "name": "Menu", "file": "first.json"},
    {"index": 2, "name": "Broken", "file": "broken.json"}]})";
constexpr std::string_view kScene = R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 40, -6], "rotation": [80, 0, 0],
     "components": [{"class": "Camera"}]},
    {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Fire Button", "components": [{"class": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
                                               {"class": "Image"}, {"class": "Button"}]},
        {"name": "Label", "components": [{"class": "RectTransform"}, {"class": "Text", "fields": {"text": "ready"}}]}]},
    {"name": "Panel", "active": false, "components": [{"class": "Menu"}]}])";

void WriteAssets() {
    fuzz::Clear({"scenes", "templates", "resources"});
    fuzz::Write("scenes/catalogue.json", kCatalogue);
    fuzz::Write("scenes/first.json", kScene);
    fuzz::Write("scenes/broken.json", R"([{"name": "A", "components": [{"class": "NoSuchClass"}]}])");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool written = (WriteAssets(), true);
    (void)written;
    ScriptParseResult parsed = ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty()) return 0;
    const std::filesystem::path output = fuzz::Folder() / "output";
    for (ScriptCommand& command : parsed.commands) {
        if (command.kind == ScriptCommand::Kind::Dump || command.kind == ScriptCommand::Kind::Screenshot) {
            command.path = output.string();
        }
    }
    engine::Runtime runtime(engine::RuntimeOptions{1, fuzz::Folder()});
    RegisterGameClasses(runtime.registry());
    runtime.input().SetScreenSize({1280, 720});
    engine::Scenes& scenes = runtime.scenes();
    engine::LoadError error;
    if (!scenes.LoadCatalogue().empty() || !scenes.LoadScene(*scenes.FindScene(0), error, true))
        __builtin_trap();
    ScriptRunner runner(runtime, std::move(parsed.commands),
                        [](const std::filesystem::path&) { return std::string("nothing renders here"); });
    for (int frame = 0; frame < 20 && !runner.isQuitRequested(); ++frame) {
        runner.RunDueCommands();
        runtime.Frame(0.1f);
    }
    return 0;
}
