/*
 * Enters the player module's classes in the engine's registry under string names.
 * RegisterPlayerClasses is the way in and runs six local functions, each covering one area.
 * Members of an object go through Class, static ones through Static under a dotted name, and plain
 * data through Record. The strings are separate from the member pointers: renaming a C++ member
 * leaves its registered name as it was, and changing a string changes the name that a lookup has
 * to use.
 */
#include "player/player_classes.h"

#include "core/menu.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/registry.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "player/bullet.h"
#include "player/cam_mov_script.h"
#include "player/camera_shake.h"
#include "player/cross_hai_animations.h"
#include "player/damage.h"
#include "player/damage_package.h"
#include "player/fill_reloading.h"
#include "player/mini_gun_sound_to_play.h"
#include "player/mouse_look_custom.h"
#include "player/mover_bullet.h"
#include "player/mover_missile.h"
#include "player/night_vision_image_effect.h"
#include "player/play_mini_gunsound.h"
#include "player/player_controller.h"
#include "player/player_instance.h"
#include "player/player_manager.h"
#include "player/ray_shoot.h"
#include "player/reloading_menu.h"
#include "player/scope_animation.h"
#include "player/shake_camera.h"
#include "player/smooth_mouse_look.h"
#include "player/sync_cameras.h"
#include "player/weapon_base.h"
#include "player/weapon_controller.h"
#include "player/weapon_launcher.h"

namespace {

void RegisterDrone(engine::Registry& registry) {
    using P = PlayerController;
    // TargetMessile, spelled this way, is the reference that MoverMissile::Update copies into the
    // Target of a seeking missile.
    registry.Class<P>("PlayerController")
        .Field("TargetMessile_Prefab", &P::TargetMessile_Prefab)
        .Field("TargetMissileInsPos", &P::TargetMissileInsPos)
        .Field("LockTarget_count", &P::LockTarget_count)
        .Field("Target", &P::Target)
        .Field("TargetMessile", &P::TargetMessile)
        .Field("shoot", &P::shoot)
        .Field("Mask", &P::Mask)
        .Field("FocusBtn", &P::FocusBtn)
        .Method("ShootDown", &P::ShootDown)
        .Method("ShootUp", &P::ShootUp)
        .Method("TurnShoot", &P::TurnShoot)
        .Method("TurnON_ShootTarget_Once", &P::TurnON_ShootTarget_Once);
    // The address of a static member is an ordinary pointer, not a pointer to member, so it is
    // entered apart from the chain above and needs no object to be reached.
    registry.Static("PlayerController.instance", &P::instance);

    // source is the audio source that MiniGunSoundToPlay borrows, through the static instance, for
    // its spawn sound.
    registry.Class<PlayerInstance>("PlayerInstance")
        .Field("DoEnemyStartShoot", &PlayerInstance::DoEnemyStartShoot)
        .Field("source", &PlayerInstance::source);
    registry.Static("PlayerInstance.instance", &PlayerInstance::instance);

    registry.Class<PlayerManager>("PlayerManager")
        .Field("PlayControl", &PlayerManager::PlayControl)
        .Field("CockpitCameras", &PlayerManager::CockpitCameras);
}

void RegisterWeapons(engine::Registry& registry) {
    // Target, which the steering of MoverMissile reads, is entered here on the base and not
    // repeated in that class's own list.
    registry.Class<WeaponBase>("WeaponBase")
        .Field("Owner", &WeaponBase::Owner)
        .Field("Target", &WeaponBase::Target)
        .Field("TargetTag", &WeaponBase::TargetTag)
        .Field("RigidbodyProjectile", &WeaponBase::RigidbodyProjectile)
        .Field("TorqueSpeedAxis", &WeaponBase::TorqueSpeedAxis)
        .Field("TorqueObject", &WeaponBase::TorqueObject);

    using C = WeaponController;
    // The cast names the exact signature of LaunchWeapon to bind, the one that takes no arguments
    // and returns nothing; with several overloads the bare name would not tell a template which
    // one is meant.
    registry.Class<C>("WeaponController")
        .Field("TargetTag", &C::TargetTag)
        .Field("WeaponLists", &C::WeaponLists)
        .Field("CurrentWeapon", &C::CurrentWeapon)
        .Field("ShowCrosshair", &C::ShowCrosshair)
        .Method("SwitchWeapon", &C::SwitchWeapon)
        .Method("LaunchWeapon", static_cast<void (C::*)()>(&C::LaunchWeapon));

    using L = WeaponLauncher;
    // The second type argument names the base class. Reload is entered through Routine, not
    // Method, so it is a different kind of entry from Shoot and the other calls in this list.
    registry.Class<L, WeaponBase>("WeaponLauncher")
        .Field("fillReloading", &L::fillReloading)
        .Field("MissileOuter", &L::MissileOuter)
        .Field("Missile", &L::Missile)
        .Field("FireRate", &L::FireRate)
        .Field("ForceShoot", &L::ForceShoot)
        .Field("NumBullet", &L::NumBullet)
        .Field("Ammo", &L::Ammo)
        .Field("AmmoMax", &L::AmmoMax)
        .Field("ShowCrosshair", &L::ShowCrosshair)
        .Field("Shell", &L::Shell)
        .Field("ShellLifeTime", &L::ShellLifeTime)
        .Field("ShellOuter", &L::ShellOuter)
        .Field("ShellOutForce", &L::ShellOutForce)
        .Field("Muzzle", &L::Muzzle)
        .Field("MiniGunSound", &L::MiniGunSound)
        .Field("Reloading", &L::Reloading)
        .Field("Lock", &L::Lock)
        .Field("MiniGun", &L::MiniGun)
        .Field("Rocket", &L::Rocket)
        .Field("MiniGunPos", &L::MiniGunPos)
        .Field("InsPos", &L::InsPos)
        .Field("isMiniGun", &L::isMiniGun)
        .Method("Shoot", &L::Shoot)
        .Method("AutoReload", &L::AutoReload)
        .Method("FillAmmoImage", &L::FillAmmoImage)
        .Method("FillAmmoImageTotal", &L::FillAmmoImageTotal)
        .Method("_onshootstart", &L::_onshootstart)
        .Method("_onshootend", &L::_onshootend)
        .Method("UpgradeMiniGun", &L::UpgradeMiniGun)
        .Routine("Reload", &L::Reload);
    registry.Static("WeaponLauncher.instance", &L::instance);
    // The fill that FillReloading::FillImage copies to the gauge. It is one value shared by all
    // launchers, so the gauge shows whatever was written last.
    registry.Static("WeaponLauncher.FillValue", &L::FillValue);
    registry.Static("WeaponLauncher.per", &L::per);
}

void RegisterProjectiles(engine::Registry& registry) {
    // A Record, not a Class: DamagePackage is a plain struct without an engine base, carried by a
    // message instead of sitting on an object.
    registry.Record<DamagePackage>("DamagePackage")
        .Field("Damage", &DamagePackage::Damage)
        .Field("Owner", &DamagePackage::Owner);

    // These five fields are entered once, on the base; the lists of Damage and RayShoot below do
    // not repeat them.
    registry.Class<DamageBase>("DamageBase")
        .Field("Effect", &DamageBase::Effect)
        .Field("LifeTimeEffect", &DamageBase::LifeTimeEffect)
        .Field("Owner", &DamageBase::Owner)
        .Field("Damage", &DamageBase::Damage)
        .Field("TargetTag", &DamageBase::TargetTag);

    using D = Damage;
    // dirt, metal, concrete and blood have no entry although they are public, because they are
    // loaded by name at start. woodHole and GroundHole do have one. The static DamageHandler event
    // is not entered here either.
    registry.Class<D, DamageBase>("Damage")
        .Field("Explosive", &D::Explosive)
        .Field("ExplosionRadius", &D::ExplosionRadius)
        .Field("ExplosionForce", &D::ExplosionForce)
        .Field("HitedActive", &D::HitedActive)
        .Field("TimeActive", &D::TimeActive)
        .Field("RandomTimeActive", &D::RandomTimeActive)
        .Field("Explosion_effect", &D::Explosion_effect)
        .Field("woodHole", &D::woodHole)
        .Field("GroundHole", &D::GroundHole)
        .Field("DestroyAfterObject", &D::DestroyAfterObject)
        .Field("DestryAfterDuration", &D::DestryAfterDuration)
        .Method("Active", &D::Active)
        .Method("ExplosionDamage", &D::ExplosionDamage);

    using M = MoverMissile;
    // TargetLockDirection, DistanceLock and DurationLock are entered although the flight does not
    // read them: without an entry, data that sets them would have no field to name. Private state
    // such as timeCount cannot be listed, as its address is not accessible from here.
    registry.Class<M, WeaponBase>("MoverMissile")
        .Field("Damping", &M::Damping)
        .Field("Speed", &M::Speed)
        .Field("SpeedMax", &M::SpeedMax)
        .Field("SpeedMult", &M::SpeedMult)
        .Field("Noise", &M::Noise)
        .Field("TargetLockDirection", &M::TargetLockDirection)
        .Field("DistanceLock", &M::DistanceLock)
        .Field("DurationLock", &M::DurationLock)
        .Field("Seeker", &M::Seeker)
        .Field("LifeTime", &M::LifeTime);

    // RayShoot has its own LifeTime beside the LifeTimeEffect entered on DamageBase; the two are
    // separate settings.
    registry.Class<RayShoot, DamageBase>("RayShoot")
        .Field("Range", &RayShoot::Range)
        .Field("AimPoint", &RayShoot::AimPoint)
        .Field("Explosion", &RayShoot::Explosion)
        .Field("LifeTime", &RayShoot::LifeTime)
        .Field("Trail", &RayShoot::Trail);

    // Target1 is what this bullet homes on, not the Target it takes from WeaponBase. Lifetime is
    // an int here, unlike the float LifeTime of MoverMissile.
    registry.Class<MoverBullet, WeaponBase>("MoverBullet")
        .Field("Damping", &MoverBullet::Damping)
        .Field("Lifetime", &MoverBullet::Lifetime)
        .Field("SpeedMax", &MoverBullet::SpeedMax)
        .Field("Offset", &MoverBullet::Offset)
        .Field("Target1", &MoverBullet::Target1);

    // A different class from MoverBullet, entered without a base. SimulateProjectile is a Routine,
    // like Reload of WeaponLauncher.
    registry.Class<bullet>("bullet")
        .Field("target", &bullet::target)
        .Field("bulletprefab", &bullet::bulletprefab)
        .Field("enemyprefab", &bullet::enemyprefab)
        .Field("firingAngle", &bullet::firingAngle)
        .Field("gravity", &bullet::gravity)
        .Routine("SimulateProjectile", &bullet::SimulateProjectile);
}

void RegisterAimingCamera(engine::Registry& registry) {
    using S = SmoothMouseLook;
    // Spellings such as ChangFOV and NightVIsionEnable are part of the registered names; a tidied
    // string would be a different entry.
    registry.Class<S>("SmoothMouseLook")
        .Field("sensitivity", &S::sensitivity)
        .Field("NightVisionCam", &S::NightVisionCam)
        .Field("NightVisionState", &S::NightVisionState)
        .Field("MySlider", &S::MySlider)
        .Field("sensitivityAmt", &S::sensitivityAmt)
        .Field("positionY", &S::positionY)
        .Field("FOV", &S::FOV)
        .Field("timeSinceLoad", &S::timeSinceLoad)
        .Field("IsTutorialLevel", &S::IsTutorialLevel)
        .Method("RePosition", &S::RePosition)
        .Method("Focus", &S::Focus)
        .Method("ChangFOV", &S::ChangFOV)
        .Method("NightVIsionEnable", &S::NightVIsionEnable);
    // NightVision is static, one value shared by all SmoothMouseLook objects, while NightVisionCam
    // and NightVisionState are entered as fields.
    registry.Static("SmoothMouseLook.NightVision", &S::NightVision);
    registry.Static("SmoothMouseLook.start", &S::start);

    using R = MouseLookCustom::RotationAxes;
    // Names and enumerators are paired by hand, so a new RotationAxes value needs its own pair
    // here to be known by name. The enum is entered ahead of MouseLookCustom, whose axes field has
    // this type.
    registry.Enum<R>("RotationAxes",
                     {{"MouseXAndY", R::MouseXAndY}, {"MouseX", R::MouseX}, {"MouseY", R::MouseY}});
    using K = MouseLookCustom;
    // Of the four limits only minimumY and maximumY reach a clamp; the X pair is entered for data
    // that sets it.
    registry.Class<K>("MouseLookCustom")
        .Field("axes", &K::axes)
        .Field("sensitivityX", &K::sensitivityX)
        .Field("sensitivityY", &K::sensitivityY)
        .Field("minimumX", &K::minimumX)
        .Field("maximumX", &K::maximumX)
        .Field("minimumY", &K::minimumY)
        .Field("maximumY", &K::maximumY)
        .Field("clickToRotate", &K::clickToRotate);
}

void RegisterFeedback(engine::Registry& registry) {
    using F = FillReloading;
    // ShootLock and ShootUnlocked are entered for data that sets them; the lock itself is shown by
    // tinting ParentTexture, not by swapping sprites.
    registry.Class<F>("FillReloading")
        .Field("myTexture", &F::myTexture)
        .Field("ParentTexture", &F::ParentTexture)
        .Field("ShootLock", &F::ShootLock)
        .Field("ShootUnlocked", &F::ShootUnlocked)
        .Field("MiniGunReloadingBool", &F::MiniGunReloadingBool)
        .Method("FillImage", &F::FillImage)
        .Method("FillLock", &F::FillLock)
        .Method("FillUnlock", &F::FillUnlock)
        .Method("FillMiniGun", &F::FillMiniGun);
    registry.Static("FillReloading.instance", &F::instance);

    registry.Class<ReloadingMenu>("ReloadingMenu")
        .Field("Reloading_Menu", &ReloadingMenu::Reloading_Menu)
        .Field("Bar", &ReloadingMenu::Bar)
        .Method("OpenReloadingMenu", &ReloadingMenu::OpenReloadingMenu)
        .Method("CloseReloadingMenu", &ReloadingMenu::CloseReloadingMenu);

    registry.Class<ScopeAnimation>("ScopeAnimation")
        .Field("ClipNames", &ScopeAnimation::ClipNames)
        .Field("StopAnim", &ScopeAnimation::StopAnim)
        .Field("isMissile", &ScopeAnimation::isMissile)
        .Method("PlayAnimation", &ScopeAnimation::PlayAnimation)
        .Method("StopAnimation", &ScopeAnimation::StopAnimation)
        .Method("PlayCaptureSound", &ScopeAnimation::PlayCaptureSound);

    // OnClickDown and OnClickUp belong together: a press without its release keeps the timer
    // running and the loop restarting until CanShoot is cleared.
    registry.Class<PlayMiniGunsound>("PlayMiniGunsound")
        .Field("MyAudio", &PlayMiniGunsound::MyAudio)
        .Field("audio2", &PlayMiniGunsound::audio2)
        .Field("SingleShot", &PlayMiniGunsound::SingleShot)
        .Field("LoopMiniGun", &PlayMiniGunsound::LoopMiniGun)
        .Field("CanShoot", &PlayMiniGunsound::CanShoot)
        .Method("OnClickDown", &PlayMiniGunsound::OnClickDown)
        .Method("OnClickUp", &PlayMiniGunsound::OnClickUp);

    // The audio source has no entry: it is private and looked up in Start, which leaves clip as
    // the one setting.
    registry.Class<MiniGunSoundToPlay>("MiniGunSoundToPlay").Field("clip", &MiniGunSoundToPlay::clip);

    registry.Class<CrossHaiAnimations>("CrossHaiAnimations")
        .Field("RotClip", &CrossHaiAnimations::RotClip)
        .Field("ShrinkClip", &CrossHaiAnimations::ShrinkClip)
        .Field("RelaxClip", &CrossHaiAnimations::RelaxClip)
        .Method("PlayAudio", &CrossHaiAnimations::PlayAudio);

    // The base is an engine class that is not entered in this file. BodyGlow starts black, which
    // GlowUnits takes as no glow, so marked units change only once it is given a colour.
    registry.Class<NightVisionImageEffect, engine::ImageEffect>("NightVisionImageEffect")
        .Field("shader", &NightVisionImageEffect::shader)
        .Field("luminance", &NightVisionImageEffect::luminance)
        .Field("lensRadius", &NightVisionImageEffect::lensRadius)
        .Field("BodyGlow", &NightVisionImageEffect::BodyGlow);
}

void RegisterCameraMoves(engine::Registry& registry) {
    using C = CamMovScript;
    // The alias C is local to this function and means CamMovScript; in RegisterWeapons the same
    // letter stands for WeaponController.
    registry.Class<C>("CamMovScript")
        .Field("PositionToRetunTo", &C::PositionToRetunTo)
        .Field("LerpPos1", &C::LerpPos1)
        .Field("LerpPos2", &C::LerpPos2)
        .Field("TargetTooLookAt1", &C::TargetTooLookAt1)
        .Field("TargetToLookAt2", &C::TargetToLookAt2)
        .Field("InitialPosTransform", &C::InitialPosTransform)
        .Field("LerpStart", &C::LerpStart)
        .Field("lerpPct", &C::lerpPct)
        .Field("lerpMultiplier", &C::lerpMultiplier)
        .Field("LerpToObject", &C::LerpToObject)
        .Field("LerpToOriginalPos", &C::LerpToOriginalPos)
        .Field("ExcludeStopAll", &C::ExcludeStopAll)
        .Method("StartLerpToObject", &C::StartLerpToObject)
        .Method("StartLerpToNextObject", &C::StartLerpToNextObject)
        .Method("StopEnemyAgain", &C::StopEnemyAgain)
        .Method("LerpBackToOriginalPos", &C::LerpBackToOriginalPos);

    registry.Class<SyncCameras>("SyncCameras").Field("cam", &SyncCameras::cam);

    registry.Class<CameraShake>("CameraShake")
        .Field("bigRadius", &CameraShake::bigRadius)
        .Field("bigSpeed", &CameraShake::bigSpeed)
        .Field("smallRadius", &CameraShake::smallRadius)
        .Field("smallSpeed", &CameraShake::smallSpeed);

    registry.Class<ShakeCamera>("ShakeCamera")
        .Field("a", &ShakeCamera::a)
        .Field("b", &ShakeCamera::b)
        .Field("fadein", &ShakeCamera::fadein)
        .Field("fadeout", &ShakeCamera::fadeout);
    // Entered by name alone, so this entry offers no field or method of ShakeController.
    registry.Class<ShakeController>("ShakeController");
}

}  // namespace

// RegisterWeapons runs before RegisterProjectiles, so WeaponBase is entered before MoverMissile
// and MoverBullet name it as their base; keep that order. The six functions are local to this
// file, so a new one takes effect only when it is called from here.
void RegisterPlayerClasses(engine::Registry& registry) {
    RegisterDrone(registry);
    RegisterWeapons(registry);
    RegisterProjectiles(registry);
    RegisterAimingCamera(registry);
    RegisterFeedback(registry);
    RegisterCameraMoves(registry);
}
