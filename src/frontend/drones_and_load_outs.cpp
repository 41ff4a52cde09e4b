/*
 * Brings the hangar panels in line with the selections saved in the profile. DronesAndLoadOuts
 * reads the three selected numbers on each enable and uses them as list indexes, while SetLoadOuts
 * reads the drone number once in Start and shows that many slots. Both only read the profile.
 */
#include "frontend/drones_and_load_outs.h"

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace keys = profile_keys;

namespace {

// Turns an index outside the list into null, so callers need one check. The pointer is into the
// list and lasts only until the list changes.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

void ShowName(const engine::Ref<engine::Text>& label, const std::vector<std::string>& names, int index) {
    engine::Text* text = label.get();
    if (const std::string* name = Entry(names, index); text && name) text->text = *name;
}

void ShowPicture(const engine::Ref<engine::Image>& image, const std::vector<engine::Sprite>& pictures,
                 int index) {
    engine::Image* target = image.get();
    if (const engine::Sprite* picture = Entry(pictures, index); target && picture) target->sprite = *picture;
}

}  // namespace

void DronesAndLoadOuts::OnEnable() {
    ProfileStore profile(runtime().store());
    const int drone = profile.GetInt(keys::kDroneSelected);
    const int miniGun = profile.GetInt(keys::kMiniGunSelected);
    const int missile = profile.GetInt(keys::kMessileSelected);
    // Hides all previews first, so the one from an earlier selection does not stay visible beside
    // the new one.
    for (const engine::Ref<engine::GameObject>& preview : Drone) {
        if (engine::GameObject* object = preview.get()) object->SetActive(false);
    }
    if (const engine::Ref<engine::GameObject>* preview = Entry(Drone, drone); preview && preview->get()) {
        preview->get()->SetActive(true);
    }
    ShowName(DroneNameText, DroneNames, drone);
    ShowPicture(MiniGunImage, MiniGuns, miniGun);
    ShowName(MiniGunText, MiniGunNames, miniGun);
    ShowPicture(MissileImage, Missiles, missile);
    ShowName(MissileText, MissileNames, missile);
}

int SetLoadOuts::SlotsOfDrone(int drone) {
    if (drone < 0) return -1;
    // Drone 0 gets 2 slots, drones 1 to 4 get 3, and 5 or higher gets 4.
    if (drone == 0) return 2;
    if (drone <= 4) return 3;
    return 4;
}

void SetLoadOuts::Start() {
    const int slots = SlotsOfDrone(ProfileStore(runtime().store()).GetInt(keys::kDroneSelected));
    if (slots < 0) return;
    const engine::Ref<engine::GameObject>* loadouts[] = {&Loadout1, &Loadout2, &Loadout3, &Loadout4};
    for (int slot = 0; slot < 4; ++slot) {
        // With 3 slots, indexes 0 to 2 are shown and index 3 is hidden.
        if (engine::GameObject* object = loadouts[slot]->get()) object->SetActive(slot < slots);
    }
}
