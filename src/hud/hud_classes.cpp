/*
 * Enters the HUD classes in the engine's registry, pairing name strings with member pointers. The
 * strings are what scene data refers to, so a C++ member can be renamed freely while its string
 * stays, but a changed string no longer matches the data. Members that the classes fill for
 * themselves at run time are mostly left out.
 */
#include "hud/hud_classes.h"

#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hud/counter_labels.h"
#include "hud/create_my_icons_on_map.h"
#include "hud/map_manager.h"
#include "hud/mini_map_gta.h"
#include "hud/off_screen_canvas_toggle.h"
#include "hud/off_screen_toggle_reciever.h"
#include "hud/pad_cursor.h"
#include "hud/radar.h"
#include "hud/rotate_radar.h"
#include "hud/simple_mini_map.h"
#include "hud/target_icon_items.h"
#include "hud/weapon_button_cycle.h"

void RegisterHudClasses(engine::Registry& registry) {
    using M = MapManager;
    registry.Class<M>("MapManager")
        .Field("MapCanvas", &M::MapCanvas)
        .Field("TargetIconHuman", &M::TargetIconHuman)
        .Field("TargetArrowHuman", &M::TargetArrowHuman)
        .Field("TargetIconFriend", &M::TargetIconFriend)
        .Field("TargetArrowFriend", &M::TargetArrowFriend)
        .Field("TargetIconMissile", &M::TargetIconMissile)
        .Field("TargetArrowMissile", &M::TargetArrowMissile);
    // The instance belongs to the class and not to an object, so it is registered on the registry
    // itself under a dotted name instead of as a field.
    registry.Static("MapManager.instance", &M::instance);

    using C = CreateMyIconsOnMap;
    // The scene names the fallback templates "targetIcon" and "targetArrow"; the made objects are read back.
    registry.Class<C>("CreateMyIconsOnMap")
        .Field("parent", &C::parent)
        .Field("targetIcon", &C::ownIcon)
        .Field("targetArrow", &C::ownArrow);

    // CreateMyIconsOnMap reads these two from each new marker, so a marker template that leaves
    // them unset hands its actor empty references.
    registry.Class<TargetIconItems>("TargetIconItems")
        .Field("HealthBar", &TargetIconItems::HealthBar)
        .Field("LockUI", &TargetIconItems::LockUI);

    // Two displays have a record of the same name; the registry tells them apart by their class.
    using G = MiniMapGTA;
    // Describes one entry of the targets list registered just below; MiniMapGTA::Update reads all
    // three handles of each entry.
    registry.Record<G::targetObjects>("MiniMapGTA/targetObjects")
        .Field("transform", &G::targetObjects::transform)
        .Field("icon", &G::targetObjects::icon)
        .Field("outScreenIcon", &G::targetObjects::outScreenIcon);
    // The rectangle, scale and initial position are not offered here because Awake and Start work
    // them out from the object itself.
    registry.Class<G>("MiniMapGTA")
        .Field("mainCamera", &G::mainCamera)
        .Field("dummyIcon", &G::dummyIcon)
        .Field("viewArea", &G::viewArea)
        .Field("targets", &G::targets);

    using S = SimpleMiniMap;
    // This record has no edge icon, unlike the one above, so the two cannot share a registration.
    registry.Record<S::targetObjects>("SimpleMiniMap/targetObjects")
        .Field("transform", &S::targetObjects::transform)
        .Field("icon", &S::targetObjects::icon);
    registry.Class<S>("SimpleMiniMap")
        .Field("playerIcon", &S::playerIcon)
        .Field("player", &S::player)
        .Field("targets", &S::targets)
        .Field("terrainScale", &S::terrainScale)
        .Field("UnitIcon", &S::UnitIcon)
        .Field("HostileColor", &S::HostileColor)
        .Field("FriendColor", &S::FriendColor)
        .Field("AroundPlayer", &S::AroundPlayer);

    // Registered by name alone: the class can be found, but none of its members can be set or
    // called through the registry.
    registry.Class<Radar>("Radar");
    registry.Class<RotateRadar>("RotateRadar");

    registry.Class<OffScreenCanvasToggle>("OffScreenCanvasToggle");
    // The two methods also run as event listeners, added in OnEnable; registering them lets them
    // be called by name as well, with the same effect.
    registry.Class<OffScreenToggleReciever>("OffScreenToggleReciever")
        .Field("thisCanvasGroup", &OffScreenToggleReciever::thisCanvasGroup)
        .Method("ToggleOn", &OffScreenToggleReciever::ToggleOn)
        .Method("ToggleOff", &OffScreenToggleReciever::ToggleOff);

    // The labels without fields find their text component on their own object, so the scene only
    // has to place them next to one.
    registry.Class<SetTextHeliDestroyed>("SetTextHeliDestroyed");
    registry.Class<SetTextTanksDestroyed>("SetTextTanksDestroyed");
    registry.Class<SetTextSoldiersKilled>("SetTextSoldiersKilled");
    registry.Class<setTotalScoreValue>("setTotalScoreValue");
    registry.Class<SetTotalScoreText>("SetTotalScoreText")
        .Method("SetScoreValue", &SetTotalScoreText::SetScoreValue);
    registry.Class<PadCursor>("PadCursor")
        .Field("Pointer", &PadCursor::Pointer)
        .Field("speed", &PadCursor::speed)
        .Field("TapKey", &PadCursor::TapKey);
    registry.Class<WeaponButtonCycle>("WeaponButtonCycle")
        .Field("Buttons", &WeaponButtonCycle::Buttons)
        .Field("NextKey", &WeaponButtonCycle::NextKey)
        .Field("PreviousKey", &WeaponButtonCycle::PreviousKey);
    // The show and fade times are compile-time constants and cannot be fields, so changing the
    // pop-up's timing takes a rebuild.
    registry.Class<SetScoreText>("SetScoreText").Method("SetScoreValue", &SetScoreText::SetScoreValue);
    // Goal stays 0 when the data gives no value, and the label then falls back to the mission
    // manager's number.
    registry.Class<SetTextKillProgress>("SetTextKillProgress").Field("Goal", &SetTextKillProgress::Goal);
}
