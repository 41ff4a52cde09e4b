// Any bytes as a scene file: the reader and builder either load it or say why, and never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scenes.h"
#include "engine/reflect/registry.h"

namespace {

class Probe : public engine::Behaviour {
public:
    int count = 0;
    float speed = 0.0f;
    std::string label;
    std::vector<glm::vec3> points;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime runtime;
    runtime.registry()
        .Class<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("points", &Probe::points)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer);
    std::string error;
    const auto parsed = engine::ParseDataText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!parsed) return 0;
    engine::SceneReader reader(runtime.registry(), [](std::string_view, engine::LoadError& e) {
        e.message = "no templates here";
        return nullptr;
    });
    std::vector<engine::ObjectSpec> roots;
    engine::LoadError loadError;
    if (!reader.ReadScene(*parsed, "fuzz.json", roots, loadError)) return 0;
    engine::SceneBuilder builder(runtime);
    for (const engine::ObjectSpec& root : roots) builder.CreateRoot(root, "fuzz.json");
    if (builder.ApplyFields(loadError)) builder.Awaken();
    runtime.Frame(0.02f);
    return 0;
}
