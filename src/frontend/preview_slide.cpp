/*
 * Places the selected card's model sideways by the distance between the list and that card's page,
 * so the model stands at x = 0 once its page is in place.
 */
#include "frontend/preview_slide.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "frontend/model_selection.h"
#include "frontend/scroll_snap_rect.h"

void PreviewSlide::LateUpdate() {
    const PagedScrollView* view = View.get();
    const ModelSelection* selection = Selection.get();
    if (!view || !selection) return;
    const int card = selection->CurrentValue;
    if (card < 0 || card >= static_cast<int>(selection->Model.size())) return;
    engine::GameObject* object = selection->Model[static_cast<size_t>(card)].get();
    engine::Transform* model = object ? object->transform().Find(ModelPath) : nullptr;
    if (!model) return;
    glm::vec3 position = model->localPosition();
    // Only x changes: at 0.0143, an offset of -100 units gives -1.43.
    position.x = view->PageOffset(card).x * metresPerUnit;
    model->SetLocalPosition(position);
}
