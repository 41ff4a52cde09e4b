#pragma once
// Something a canvas draws: an image or a text label. A graphic with raycastTarget catches pointers for the
// controls on its object and above it.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"

namespace engine {

class UiBatch;
struct UiNode;

class Graphic : public Behaviour {
  public:
    /// Straight RGBA; multiplied with the sprite, the canvas groups' alpha and a control's tint.
    glm::vec4 color{1.0f};
    /// Catches pointers (an image over the 3D view also stops the aiming drag there).
    bool raycastTarget = true;

    /// The multiplier a button puts on its target graphic for its state (pressed, disabled).
    glm::vec4 tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    /// Adds the drawing of this graphic, laid out as `node` says.
    virtual void AddToBatch(UiBatch& batch, const UiNode& node) const = 0;

  protected:
    /// color × tint × the canvas groups' alpha.
    glm::vec4 EffectiveColor(const UiNode& node) const;

  private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine
