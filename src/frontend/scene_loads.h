#pragma once
// Background loads of the front end by build index. A scene that is not in the build is logged and gives no
// operation, so a caller can tell the player instead of waiting on a load that never comes.
#include <memory>

namespace engine {
class Runtime;
class SceneLoadOperation;
}  // namespace engine

/// Starts a background load of the scene at `buildIndex`; null (and a logged warning) when the build has
/// none.
std::shared_ptr<engine::SceneLoadOperation> LoadBuildIndexAsync(engine::Runtime& runtime, int buildIndex);
/// True when the build holds a scene at `buildIndex`.
bool HasBuildIndex(engine::Runtime& runtime, int buildIndex);
