#pragma once
// A picture or a plain coloured rectangle. A filled image shows only part of itself: a horizontal or vertical
// share (health bars, gauges) or a radial sweep (reload rings), by fillAmount 0..1.
#include "engine/render/texture.h"
#include "engine/render/ui_batch.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image final : public Graphic {
  public:
    /// Data: "sprite:NAME"; empty draws a plain rectangle of `color`.
    Sprite sprite;
    /// None draws the whole image.
    UiFillMethod fillMethod = UiFillMethod::None;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Share shown, clamped to [0, 1] when drawn.
    float fillAmount = 1.0f;
    /// Radial fill sweeps clockwise from its origin.
    bool fillClockwise = true;

    /// Sizes the element to the sprite's pixel size (one canvas unit per sprite pixel).
    void SetNativeSize();
    void AddToBatch(UiBatch& batch, const UiNode& node) const override;
};

}  // namespace engine
