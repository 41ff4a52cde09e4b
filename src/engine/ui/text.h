#pragma once
// A text label laid out in its element's rectangle with the game's fonts. Labels catch no pointers unless
// raycastTarget is set, so counters and captions over the battlefield never stop the aiming drag.
#include <string>

#include "engine/render/ui_batch.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text final : public Graphic {
  public:
    Text() { raycastTarget = false; }

    /// UTF-8; '\n' breaks lines.
    std::string text;
    /// Canvas units (pixels at the 1280×720 reference).
    int fontSize = 14;
    UiTextAlignment alignment = UiTextAlignment::UpperLeft;
    /// Break lines at word boundaries to fit the width; false lets long lines run past the rectangle.
    bool wrap = true;
    bool bold = false;

    void AddToBatch(UiBatch& batch, const UiNode& node) const override;
};

}  // namespace engine
