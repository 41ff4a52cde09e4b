#pragma once
// The reloading panel: shown with its progress bar at every reload step, hidden when the reload ends. Put it
// on an object that stays active, not on the panel it shows.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Image;
}
class Menu;

class ReloadingMenu : public engine::Behaviour {
  public:
    engine::Ref<Menu> Reloading_Menu;
    engine::Ref<engine::Image> Bar;

    void OnEnable() override;
    void OnDisable() override;

    /// A reload step began: the bar shows the progress so far, which is still that of the step before.
    void OpenReloadingMenu();
    /// The reload ended: the progress goes back to 0 and the panel hides.
    void CloseReloadingMenu();
};
