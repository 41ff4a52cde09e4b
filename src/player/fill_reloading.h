#pragma once
// The ammunition gauge: its fill shows the current weapon's magazine.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/texture.h"

namespace engine {
class Image;
}

class FillReloading : public engine::Behaviour {
  public:
    /// Set on creation.
    static inline engine::Ref<FillReloading> instance;
    /// The gauge's fill and its frame.
    engine::Ref<engine::Image> myTexture;
    engine::Ref<engine::Image> ParentTexture;
    /// Kept for data that sets them.
    engine::Sprite ShootLock;
    engine::Sprite ShootUnlocked;
    bool MiniGunReloadingBool = false;

    void Awake() override;

    /// Shows the magazine fill the weapons publish.
    void FillImage();
    /// Tints the frame red (locked) or white.
    void FillLock();
    void FillUnlock();
    void FillMiniGun();
};
