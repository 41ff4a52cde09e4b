#pragma once
// The hangar's summary panel: the selected drone's preview and name, and the pictures and names of the
// selected mini-gun and missile launcher, refreshed each time the panel opens.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/texture.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class DronesAndLoadOuts : public engine::Behaviour {
  public:
    /// One preview per drone, indexed by "DroneSelected".
    std::vector<engine::Ref<engine::GameObject>> Drone;
    std::vector<std::string> DroneNames;
    std::vector<std::string> MiniGunNames;
    std::vector<std::string> MissileNames;
    std::vector<engine::Sprite> MiniGuns;
    std::vector<engine::Sprite> Missiles;
    engine::Ref<engine::Image> MiniGunImage;
    engine::Ref<engine::Image> MissileImage;
    engine::Ref<engine::Text> DroneNameText;
    engine::Ref<engine::Text> MiniGunText;
    engine::Ref<engine::Text> MissileText;

    /// A selection outside its list leaves that part of the panel as it was.
    void OnEnable() override;
};

/// The loadout panel: the weapon slots the selected drone offers, set before the first frame.
class SetLoadOuts : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Loadout1, Loadout2, Loadout3, Loadout4;

    void Start() override;
    /// How many of the four slots drone `drone` shows; -1 (leave them as they are) for a negative number.
    static int SlotsOfDrone(int drone);
};
