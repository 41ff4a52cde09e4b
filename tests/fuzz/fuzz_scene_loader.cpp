// Any bytes as a scene with its catalogue and templates, in a folder of their own: the reader, the template
// chains and the builder either load it or say why, and never crash, hang or leak. The input is cut by lines
// "--8<--" into the scene, the catalogue and the templates @a, @b, @c and @d.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "fuzz_folder.h"

namespace {

class Probe : public engine::Behaviour {
  public:
    int count = 0;
    float speed = 0.0f;
    std::string label;
    std::vector<glm::vec3> points;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    const engine::Template* spawn = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> parts =
        fuzz::Parts(std::string_view(reinterpret_cast<const char*>(data), size), 6);
    fuzz::Clear({"scenes", "templates"});
    fuzz::Write("scenes/s.json", parts[0]);
    fuzz::Write("scenes/catalogue.json", parts[1]);
    const char* const names[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < 4; ++i)
        fuzz::Write(std::string("templates/") + names[i] + ".json", parts[2 + i]);

    engine::Runtime runtime(engine::RuntimeOptions{1, fuzz::Folder()});
    runtime.registry()
        .Class<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("points", &Probe::points)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("spawn", &Probe::spawn);
    engine::Scenes& scenes = runtime.scenes();
    engine::LoadError error;
    if (scenes.LoadCatalogue().empty() && !scenes.catalogue().empty()) {
        scenes.LoadScene(scenes.catalogue().front(), error, /*switchNow=*/true);
    }
    scenes.LoadSceneFile(fuzz::Folder() / "scenes" / "s.json", error);
    std::vector<const engine::Template*> spawns;
    for (engine::GameObject* root : runtime.world().roots()) {
        if (const Probe* probe = root->FindComponent<Probe>(); probe && probe->spawn)
            spawns.push_back(probe->spawn);
    }
    for (const engine::Template* spawn : spawns)
        scenes.Instantiate(*spawn);
    runtime.Frame(0.02f);
    return 0;
}
