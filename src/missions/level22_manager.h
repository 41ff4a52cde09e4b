#pragma once
// Air cover: won when a friendly unit (tagged "Friend") reaches the script's trigger volume, lost once
// FriendNum friendly units are gone — with FriendNum 0 at the first check. The intro camera hands over to the
// drone 20 s after the first frame.
#include "engine/object/ref.h"
#include "missions/rule_script.h"

class Level22Manager : public RuleScript {
  public:
    int FriendNum = 0;
    /// The player's drone rig, switched on by the hand-over.
    engine::Ref<engine::GameObject> Player;
    /// The intro camera, switched off by the hand-over.
    engine::Ref<engine::GameObject> cam;

    void Start() override;
    void CheckValues();
    void ActivatePlayer();
    void OnTriggerEnter(engine::Collider& other) override;

    static constexpr float kHandOverSeconds = 20.0f;
};
