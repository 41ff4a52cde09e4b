/*
 * Computes how many pixels a canvas unit takes and registers canvases with the UI system while
 * they are enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor(glm::ivec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps a screen twice as wide and half as tall at the reference scale.
    const float widthLog = std::log2(static_cast<float>(screen.x) / referenceResolution.x);
    const float heightLog = std::log2(static_cast<float>(screen.y) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // At match 0.5 this is the geometric mean of the two ratios: 2560×720 against 1280×720 gives
    // logs 1 and 0, so 2^0.5, about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so a canvas does not count itself.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().FindComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    runtime().ui().AddCanvas(*this);
}
void Canvas::OnDisable() {
    runtime().ui().RemoveCanvas(*this);
}

}  // namespace engine
