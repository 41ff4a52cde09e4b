/*
 * Tells the registry the text names by which the decor behaviours, their fields and their methods
 * can be reached. Each chain starts with a class and adds its public members through member
 * pointers, so a member's type comes from its declaration. The texts are separate from the C++
 * names: renaming a member in code leaves its text as it was, and changing a text breaks whatever
 * still uses the old one, odd spellings included.
 */
#include "decor/decor_classes.h"

#include "actors/bezier_random_spline.h"
#include "core/game_manager.h"
#include "decor/activate_scene_object.h"
#include "decor/battle_center.h"
#include "decor/compensate_rotation.h"
#include "decor/deactivate_time.h"
#include "decor/demo3_speed_control.h"
#include "decor/flash_light.h"
#include "decor/game_play_ui_manager.h"
#include "decor/glass_texture.h"
#include "decor/material_scroling.h"
#include "decor/motion_control.h"
#include "decor/rotate_player.h"
#include "decor/rotateobject.h"
#include "decor/self_destroy.h"
#include "decor/sprite_drag_script.h"
#include "engine/reflect/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"

void RegisterDecorClasses(engine::Registry& registry) {
    using G = GlassTexture;
    registry.Class<G>("GlassTexture")
        .Field("ScratchEffects", &G::ScratchEffects)
        .Field("TvScreenEffect", &G::TvScreenEffect)
        .Field("Limit", &G::Limit)
        .Method("Scratch", &G::Scratch);
    // Registered apart from the class chain, under a qualified name, because the flag is static:
    // one value shared by all GlassTexture objects.
    registry.Static("GlassTexture.once", &G::once);

    using S = MaterialScroling;
    // A value given to rend lasts only until Start, which replaces it with the object's own
    // renderer.
    registry.Class<S>("MaterialScroling")
        .Field("scrollSpeed", &S::scrollSpeed)
        .Field("OffsetX", &S::OffsetX)
        .Field("OffsetY", &S::OffsetY)
        .Field("rend", &S::rend);

    registry.Class<Rotateobject>("Rotateobject").Field("speed", &Rotateobject::speed);
    registry.Class<RotatePlayer>("RotatePlayer")
        .Field("Weapon", &RotatePlayer::Weapon)
        .Field("FPS_text", &RotatePlayer::FPS_text);
    // Has no fields to offer, since its one member is private and filled at Start.
    registry.Class<CompensateRotation>("CompensateRotation");
    registry.Class<FlashLight>("FlashLight").Field("LightMult", &FlashLight::LightMult);

    using A = ActivateSceneObject;
    registry.Class<A>("ActivateSceneObject")
        .Field("MySceneObject", &A::MySceneObject)
        .Field("Effect", &A::Effect)
        .Field("Orign", &A::Orign)
        .Method("ActivatMe", &A::ActivatMe);
    // OnEnable passes "Deactivat_Me" to Invoke, so this text and that one must stay the same.
    registry.Class<DeactivateTime>("DeactivateTime")
        .Field("Time_Active", &DeactivateTime::Time_Active)
        .Method("Deactivat_Me", &DeactivateTime::Deactivat_Me);

    registry.Class<DestroyMe>("DestroyMe").Field("destroy_time", &DestroyMe::destroy_time);
    registry.Class<SelfDestroy>("SelfDestroy").Field("m_time", &SelfDestroy::m_time);
    registry.Class<RemoveParent>("RemoveParent").Method("DeleteParent", &RemoveParent::DeleteParent);
    // The cast picks the OnDrag that takes no arguments; a bare member pointer would be ambiguous
    // between overloads.
    registry.Class<SpriteDragScript>("SpriteDragScript")
        .Method("OnDrag", static_cast<void (SpriteDragScript::*)()>(&SpriteDragScript::OnDrag));

    registry.Class<Demo3SpeedControl>("Demo3SpeedControl")
        .Field("motionControl", &Demo3SpeedControl::motionControl)
        .Method("ChangeSpeed", &Demo3SpeedControl::ChangeSpeed);
    registry.Class<MotionControl>("MotionControl")
        .Field("spline", &MotionControl::spline)
        .Field("burst", &MotionControl::burst);

    registry.Class<BattleCenter>("BattleCenter").Field("FixedFloor", &BattleCenter::FixedFloor);
    // The field shares its name with the GameManager class, which is why its declaration writes
    // the type as ::GameManager.
    registry.Class<GamePlayUIManager>("GamePlayUIManager")
        .Field("GameManager", &GamePlayUIManager::GameManager);
}
