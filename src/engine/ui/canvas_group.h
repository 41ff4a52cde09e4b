#pragma once
// Fades and gates a whole subtree: its alpha multiplies every colour below it, and an alpha of 0,
// blocksRaycasts false or interactable false keeps pointers from reaching (or using) the controls below it.
#include "engine/object/behaviour.h"

namespace engine {

class CanvasGroup final : public Behaviour {
  public:
    /// 0..1; at 0 the subtree is invisible and takes no pointer input.
    float alpha = 1.0f;
    /// False: buttons and sliders below ignore presses (they still catch the pointer).
    bool interactable = true;
    /// False: pointers pass through the subtree to what lies behind it.
    bool blocksRaycasts = true;
    /// True: groups above this one do not apply.
    bool ignoreParentGroups = false;
};

}  // namespace engine
