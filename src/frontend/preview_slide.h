#pragma once
// Slides the 3D preview of the hangar card being looked at with its paged list, so a drag carries the model
// off the side and the next one glides in behind the finger. The preview is drawn by its own camera, not in
// the list, so it cannot move with the list's pages by itself.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class ModelSelection;
class PagedScrollView;

class PreviewSlide : public engine::Behaviour {
  public:
    /// The category's paged list and model selection.
    engine::Ref<PagedScrollView> View;
    engine::Ref<ModelSelection> Selection;
    /// The model under each card that slides, by its path below the card.
    std::string ModelPath = "Preview/Model";
    /// How far the model moves for one canvas unit of the list, metres (sign: the way the camera looks).
    float metresPerUnit = 0.0143f;

    /// After the list has moved this frame.
    void LateUpdate() override;
};
