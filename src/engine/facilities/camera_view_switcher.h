#pragma once
// The camera-view switcher: a list of views (objects carrying a Camera) of which one is shown at a time; a
// key moves on to the next view, wrapping around. Views can be added while the scene runs (the drone adds its
// cockpit cameras). Showing a view enables its cameras and disables those of the other views; nothing else on
// their objects is touched.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {

class CameraViewSwitcher : public Behaviour {
  public:
    /// The key that moves to the next view, as Input names keys.
    std::string key = "V";
    /// The views in the order the key visits them; the first is shown at start.
    std::vector<Ref<GameObject>> views;

    /// Adds a view at the end; one already listed is not added again. The view stays hidden until it comes
    /// up.
    void AddCamera(GameObject& view);
    /// Shows the next view that still exists.
    void NextView();
    /// Index in `views` of the view shown.
    int currentView() const { return current_; }

    void Start() override;
    void Update() override;

  private:
    void Show(int index);

    int current_ = 0;
};

}  // namespace engine
