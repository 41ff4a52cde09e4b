/*
 * Looks a scene up by build index and starts a background load only when one is found;
 * HasBuildIndex makes the same lookup without loading or logging.
 */
#include "frontend/scene_loads.h"

#include <spdlog/spdlog.h>

#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"

std::shared_ptr<engine::SceneLoadOperation> LoadBuildIndexAsync(engine::Runtime& runtime, int buildIndex) {
    const engine::SceneEntry* scene = runtime.scenes().FindScene(buildIndex);
    if (!scene) {
        spdlog::warn("there is no scene at build index {} to load", buildIndex);
        return nullptr;
    }
    return runtime.scenes().LoadSceneAsync(*scene);
}

bool HasBuildIndex(engine::Runtime& runtime, int buildIndex) {
    return runtime.scenes().FindScene(buildIndex) != nullptr;
}
