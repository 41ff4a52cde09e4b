/*
 * Turns an image into at most one batch quad. AddToBatch works out the tinted colour, cuts
 * rectangle and sprite coordinates by the same share, converts the result to a pixel box and hands
 * it over with its clip. Transparent, unfilled or zero-sized images return early and add nothing.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_internal.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = gameObject().FindComponent<RectTransform>()) rect->SetSize(glm::vec2(sprite.size()));
}

void Image::AddToBatch(UiBatch& batch, const UiNode& node) const {
    const glm::vec4 tinted = EffectiveColor(node);
    if (tinted.a <= 0.0f) return;
    UiQuad quad;
    glm::vec4 rect = node.rect;
    glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);  // v = 0 at the sprite's top row
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Straight fills are cut here, rectangle and sprite alike, so the renderer draws a plain quad; only the
    // radial sweep, which no rectangle can show, goes to the renderer as a fill.
    switch (fillMethod) {
        case UiFillMethod::None:
            break;
        case UiFillMethod::Horizontal: {
            if (amount <= 0.0f) return;
            const float width = (rect.z - rect.x) * amount;
            const float span = (uv.z - uv.x) * amount;
            // Any origin but 1 fills from the left. With x from 0 to 100, amount 0.25 and origin
            // 1, rect.x becomes 75 and uv.x 0.75.
            if (fillOrigin == 1) {
                rect.x = rect.z - width;
                uv.x = uv.z - span;
            } else {
                rect.z = rect.x + width;
                uv.z = uv.x + span;
            }
            break;
        }
        case UiFillMethod::Vertical: {
            if (amount <= 0.0f) return;
            const float height = (rect.w - rect.y) * amount;
            const float span = (uv.w - uv.y) * amount;
            if (fillOrigin == 1) {
                rect.y = rect.w - height;
                uv.w = uv.y + span;
            } else {
                rect.w = rect.y + height;
                // The rectangle's y grows upward but v grows downward, so a bottom fill keeps
                // uv.w: at amount 0.25, v runs from 0.75 to 1.
                uv.y = uv.w - span;
            }
            break;
        }
        case UiFillMethod::Radial360:
            if (amount <= 0.0f) return;
            quad.fillMethod = static_cast<int>(UiFillMethod::Radial360);
            // Rectangle and sprite stay whole here; an origin outside 0 to 3 is clamped to the
            // nearest valid one.
            quad.fillOrigin = std::clamp(fillOrigin, 0, 3);
            quad.fillAmount = amount;
            quad.fillClockwise = fillClockwise;
            break;
    }
    const UiPixelBox box = PixelBox(node, rect);
    if (box.max.x - box.min.x <= 0.0f || box.max.y - box.min.y <= 0.0f) return;
    // Swapped after the cut, so a flipped box mirrors the share already chosen instead of showing
    // another part.
    if (box.flippedY) std::swap(uv.y, uv.w);
    quad.min = box.min;
    quad.max = box.max;
    quad.color = tinted;
    if (sprite) quad.sprite = sprite.name();
    quad.uvRect = uv;
    quad.rotationDegrees = box.rotationDegrees;
    quad.pivot = box.pivot;
    quad.hasClip = node.hasClip;
    if (node.hasClip) quad.clip = PixelClip(node);
    batch.AddQuad(quad);
}

}  // namespace engine
