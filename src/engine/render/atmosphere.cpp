/*
 * Copies ambient light and fog values into the render scene's settings, overwriting what was there
 * without saving it, so the last atmosphere to apply wins.
 */
#include "engine/render/atmosphere.h"

#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

void Atmosphere::Apply() {
    RenderSettings& settings = runtime().renderScene().settings();
    settings.ambientLight = ambientLight;
    settings.fog = fog;
    settings.fogMode = fogMode;
    settings.fogColor = fogColor;
    settings.fogDensity = fogDensity;
    settings.fogStartDistance = fogStartDistance;
    settings.fogEndDistance = fogEndDistance;
}

}  // namespace engine
