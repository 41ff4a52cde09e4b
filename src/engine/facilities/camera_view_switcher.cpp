/*
 * Keeps the cameras of one listed view enabled and those of the others disabled. Start, the key
 * and NextView all change the view through Show, which records the index and sets every view that
 * still exists; AddCamera sets only the newcomer.
 */
#include "engine/facilities/camera_view_switcher.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
void SetCamerasEnabled(GameObject& view, bool enabled) {
    for (Camera* camera : view.FindComponentsInChildren<Camera>(true))
        camera->SetEnabled(enabled);
}
}  // namespace

void CameraViewSwitcher::AddCamera(GameObject& view) {
    const bool listed =
        std::any_of(views.begin(), views.end(), [&](const Ref<GameObject>& v) { return v.get() == &view; });
    if (listed) return;
    views.emplace_back(&view);
    // Before Start the view is only listed, as Start sets them all. Afterwards it comes up at once
    // only if its index is the current one, as when the list was empty until now.
    if (started()) SetCamerasEnabled(view, static_cast<int>(views.size()) - 1 == current_);
}

void CameraViewSwitcher::Start() {
    Show(std::clamp(current_, 0, std::max(0, static_cast<int>(views.size()) - 1)));
}

void CameraViewSwitcher::Update() {
    if (runtime().input().GetKeyDown(key)) NextView();
}

void CameraViewSwitcher::NextView() {
    const int count = static_cast<int>(views.size());
    // With 3 views and the last one shown, this tries 0, 1, then 2 itself. Views that are gone are
    // skipped but keep their place, and an empty list never reaches the modulo.
    for (int step = 1; step <= count; ++step) {
        const int next = (current_ + step) % count;
        if (views[static_cast<size_t>(next)]) {
            Show(next);
            return;
        }
    }
}

void CameraViewSwitcher::Show(int index) {
    current_ = index;
    for (size_t i = 0; i < views.size(); ++i) {
        if (GameObject* view = views[i].get()) SetCamerasEnabled(*view, static_cast<int>(i) == index);
    }
}

}  // namespace engine
