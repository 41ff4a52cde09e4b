/*
 * Multiplies colour by tint per channel; the groups' alpha scales opacity only.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_layout_internal.h"

namespace engine {

glm::vec4 Graphic::EffectiveColor(const UiNode& node) const {
    glm::vec4 result = color * tint_;
    result.a *= node.alpha;
    return result;
}

}  // namespace engine
