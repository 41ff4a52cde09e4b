#include "engine/ui/text.h"

#include "engine/ui/ui_layout_internal.h"

namespace engine {

void Text::AddToBatch(UiBatch& batch, const UiNode& node) const {
    const glm::vec4 tinted = EffectiveColor(node);
    if (text.empty() || tinted.a <= 0.0f || fontSize <= 0) return;
    // Labels are laid out upright: a turned label keeps its box but not its angle.
    const UiPixelBox box = PixelBox(node, node.rect);
    UiText label;
    label.text = text;
    label.pixelSize = static_cast<float>(fontSize) * node.scale * box.scaleY;
    label.color = tinted;
    label.min = box.min;
    label.max = box.max;
    label.alignment = static_cast<int>(alignment);
    label.wrap = wrap;
    label.bold = bold;
    label.hasClip = node.hasClip;
    if (node.hasClip) label.clip = PixelClip(node);
    batch.AddText(label);
}

}  // namespace engine
