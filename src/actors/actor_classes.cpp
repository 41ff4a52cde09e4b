/*
 * Ties string names to the members of the actor classes, so that scene data and calls by name can
 * reach them. RegisterActorClasses is the way in: it runs six helpers, one per family of actors,
 * and then adds the enemies and the plane explosion itself. A chain makes a builder for one class
 * and adds fields, methods, routines and requirements to it, while class-wide statics go straight
 * to the registry under a dotted name. The strings are a contract: delayed calls such as
 * "ChangeTarget" and "reload_it" use names registered here.
 */
#include "actors/actor_classes.h"

#include "actors/active_selected_heli_copters.h"
#include "actors/aircraft_ai.h"
#include "actors/ambulance_lights.h"
#include "actors/bezier_random_spline.h"
#include "actors/both_collider_checking.h"
#include "actors/check_effected_crowd.h"
#include "actors/crowd_ai.h"
#include "actors/cylender_lookat.h"
#include "actors/disable_targets.h"
#include "actors/distructable_object.h"
#include "actors/distructible_buildings.h"
#include "actors/enemy_ai.h"
#include "actors/enemy_dead.h"
#include "actors/enemy_shooting.h"
#include "actors/explosion_of_plane_messile.h"
#include "actors/flight_on_dead.h"
#include "actors/freind_tank_ai.h"
#include "actors/grenade.h"
#include "actors/helicoptor_ai.h"
#include "actors/messile_from_plane.h"
#include "actors/mines_ai.h"
#include "actors/move_towards_target.h"
#include "actors/random_values.h"
#include "actors/rpg.h"
#include "actors/rpg_shooter.h"
#include "actors/spawner.h"
#include "actors/triggercheck.h"
#include "actors/waypoint_move.h"
#include "core/game_manager.h"
#include "core/vocabulary.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/registry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"

namespace {

// Adds a field the attack aircraft inherit, under the aircraft's own class.
template <class T, class F>
void Inherited(engine::ClassBuilder<T>& c, std::string name, F AttackAircraft::*member) {
    // A pointer such as &AttackAircraft::speed has the type float AttackAircraft::*, so it is cast
    // to float T::* to match the builder of T. F is deduced from the member, which lets one helper
    // carry ints, floats, references, vectors and template pointers. The template keyword is
    // needed because c depends on T.
    c.template Field<F>(std::move(name), static_cast<F T::*>(member));
}

// The fields, entries and hit sounds both attack aircraft share.
template <class T>
engine::ClassBuilder<T>& AircraftFields(engine::ClassBuilder<T>& c) {
    // The list holds settings; running state such as myHealth, reload_bool and dead stays out,
    // since StartAircraft sets up the first two and Death raises the last.
    Inherited(c, "target_ary", &AttackAircraft::target_ary);
    // The jet overwrites this in Start with a random index when its route has waypoints, so a
    // value set from data does not choose its first waypoint.
    Inherited(c, "Current_index", &AttackAircraft::Current_index);
    Inherited(c, "speed", &AttackAircraft::speed);
    Inherited(c, "Messile_Bullet", &AttackAircraft::Messile_Bullet);
    Inherited(c, "Target_Object", &AttackAircraft::Target_Object);
    Inherited(c, "Instantiate_obj1", &AttackAircraft::Instantiate_obj1);
    Inherited(c, "Instantiate_obj2", &AttackAircraft::Instantiate_obj2);
    Inherited(c, "Accuracy", &AttackAircraft::Accuracy);
    // Whole seconds, as the field is an int; a salvo converts it to float when it schedules
    // reload_it.
    Inherited(c, "Reload_Time", &AttackAircraft::Reload_Time);
    Inherited(c, "player_Tank_Bool", &AttackAircraft::player_Tank_Bool);
    Inherited(c, "Damage", &AttackAircraft::Damage);
    Inherited(c, "blastObj", &AttackAircraft::blastObj);
    // StartAircraft copies this to the current health once, so a later change does not heal an
    // aircraft already flying.
    Inherited(c, "maxHealth", &AttackAircraft::maxHealth);
    Inherited(c, "myAudio", &AttackAircraft::myAudio);
    Inherited(c, "bulletHitSound", &AttackAircraft::bulletHitSound);
    Inherited(c, "bombHitSound", &AttackAircraft::bombHitSound);
    Inherited(c, "lowHealthSmoke", &AttackAircraft::lowHealthSmoke);
    Inherited(c, "MyShield", &AttackAircraft::MyShield);
    Inherited(c, "Health_bullet", &AttackAircraft::Health_bullet);
    Inherited(c, "MyHealthBar", &AttackAircraft::MyHealthBar);
    using Entry = void (T::*)();
    using HitEntry = void (T::*)(int);
    // Methods need the same base-to-derived cast as the fields, and the two aliases separate
    // entries without arguments from the hit entries that take an int. Sound_on and reload_it must
    // keep these exact strings, because the aircraft schedules them with Invoke. The builder is
    // returned so that each aircraft can go on chaining its own members.
    return c.Method("Sound_on", static_cast<Entry>(&AttackAircraft::Sound_on))
        .Method("fire_messile_from_plane", static_cast<Entry>(&AttackAircraft::fire_messile_from_plane))
        .Method("reload_it", static_cast<Entry>(&AttackAircraft::reload_it))
        .Method("bulletHit", static_cast<HitEntry>(&AttackAircraft::bulletHit))
        .Method("BombHit", static_cast<HitEntry>(&AttackAircraft::BombHit))
        .Method("Death", static_cast<Entry>(&AttackAircraft::Death))
        .Require("target_ary", [](const T& unit) { return static_cast<bool>(unit.target_ary); });
}

void RegisterAircraft(engine::Registry& registry) {
    // The builder is kept in a local because AircraftFields takes it by non-const reference. The
    // shared members go in first, and the returned reference carries on with the helicopter's own.
    auto heli = registry.Class<HelicoptorAI>("HelicoptorAI");
    AircraftFields(heli)
        .Field("MultipleTargets", &HelicoptorAI::MultipleTargets)
        .Field("MultipleTargetsFOrDrone", &HelicoptorAI::MultipleTargetsFOrDrone)
        .Field("FireRate", &HelicoptorAI::FireRate)
        .Field("WaitForFiring", &HelicoptorAI::WaitForFiring)
        .Field("Ammo", &HelicoptorAI::Ammo)
        .Field("HeliBullet", &HelicoptorAI::HeliBullet)
        .Field("MuzzleFLASH", &HelicoptorAI::MuzzleFLASH)
        .Method("Next_point", &HelicoptorAI::Next_point)
        .Method("Fire", &HelicoptorAI::Fire)
        .Method("StartMoving", &HelicoptorAI::StartMoving)
        .Method("ReloadMachineGun", &HelicoptorAI::ReloadMachineGun);

    // Next_point is registered per aircraft and not in AircraftFields, because AttackAircraft
    // declares no such method; the jet schedules it by this name for each leg. Find_player and
    // Assign_Target have empty bodies and are listed so that bindings to them still find an entry.
    auto jet = registry.Class<aircraft_AI>("aircraft_AI");
    AircraftFields(jet)
        .Field("Target_non_player_objects", &aircraft_AI::Target_non_player_objects)
        .Method("Next_point", &aircraft_AI::Next_point)
        .Method("Find_player", &aircraft_AI::Find_player)
        .Method("Assign_Target", &aircraft_AI::Assign_Target);

    using M = messile_from_plane;
    // A salvo fills in parent_obj, target_of_M_plane, TargetRadius and Damage after the missile is
    // created, so values given to those four are replaced for missiles an aircraft fires. It
    // leaves speed and Explosion untouched.
    registry.Class<M>("messile_from_plane")
        .Field("TargetRadius", &M::TargetRadius)
        .Field("speed", &M::speed)
        .Field("target_of_M_plane", &M::target_of_M_plane)
        .Field("Explosion", &M::Explosion)
        .Field("parent_obj", &M::parent_obj)
        .Field("Damage", &M::Damage)
        .Method("get_y_pos", &M::get_y_pos);

    // Registered ahead of EnemyDead, which names this class as its base.
    registry.Class<FlightOnDead>("FlightOnDead").Method("OnDead", &FlightOnDead::OnDead);
    // Plane_AI and Plane_Player are registered by name alone, with no field or entry to set.
    registry.Class<Plane_AI>("Plane_AI");
    registry.Class<Plane_Player>("Plane_Player");

    using G = ActiveSelectedHeliCopters;
    // ChangeTarget must match the string RemoveTargetFromList passes to Invoke for the draw one
    // second later. The requirement asks for at least one listed unit, because DrawTarget returns
    // null for an empty list and a helicopter that draws its targets would be left without one.
    registry.Class<G>("ActiveSelectedHeliCopters")
        .Field("counter", &G::counter)
        .Field("Heli", &G::Heli)
        .Field("MultipleTargetsFOrDrone", &G::MultipleTargetsFOrDrone)
        .Method("ActiveHeliNumber", &G::ActiveHeliNumber)
        .Method("RemoveTargetFromList", &G::RemoveTargetFromList)
        .Method("ChangeTarget", &G::ChangeTarget)
        .Require("MultipleTargetsFOrDrone",
                 [](const G& group) { return !group.MultipleTargetsFOrDrone.empty(); });
}

void RegisterFriendsAndGunners(engine::Registry& registry) {
    using F = FreindTankAI;
    registry.Class<F>("FreindTankAI")
        .Field("patrol", &F::patrol)
        .Field("PatrolPoint", &F::PatrolPoint)
        .Field("MyDestroyEffect", &F::MyDestroyEffect)
        .Field("moveSpeed", &F::moveSpeed)
        .Field("MyHealthBar", &F::MyHealthBar)
        .Field("Health_bullet", &F::Health_bullet)
        .Field("Destroyed", &F::Destroyed)
        .Field("SoundSource", &F::SoundSource)
        .Field("Sound_Attack", &F::Sound_Attack)
        .Field("Loop", &F::Loop)
        .Field("IsGameOverBoss", &F::IsGameOverBoss)
        .Field("MultipleTargetsForDrone", &F::MultipleTargetsForDrone)
        .Method("CheckShooting", &F::CheckShooting)
        .Method("TakeMessileDamage", &F::TakeMessileDamage)
        .Method("DestroyNow", &F::DestroyNow);
    // Statics belong to no instance, so they carry the class name as a prefix. It also keeps them
    // apart: FreindTankAI, RPG_Shooter and WaypointMove each register a stop, and this class and
    // WaypointMove both register a StaticDestroyed.
    registry.Static("FreindTankAI.stop", &F::stop);
    registry.Static("FreindTankAI.StaticDestroyed", &F::StaticDestroyed);
    registry.Static("FreindTankAI.isShooting", &F::isShooting);

    using S = EnemyShooting;
    registry.Class<S>("EnemyShooting")
        .Field("EnemyBullet", &S::EnemyBullet)
        .Field("Origin", &S::Origin)
        .Field("target", &S::target)
        .Field("Targets", &S::Targets)
        .Field("FIrstIns", &S::FIrstIns)
        .Field("RepeatIns", &S::RepeatIns)
        .Field("MinDistance", &S::MinDistance)
        .Field("MuzzleFLASH", &S::MuzzleFLASH)
        .Field("DoNotLookat", &S::DoNotLookat)
        .Field("Dist", &S::Dist)
        .Field("StartShooting", &S::StartShooting)
        .Method("InstantiateRPG", &S::InstantiateRPG);
}

void RegisterCrowds(engine::Registry& registry) {
    using C = CrowdAI;
    // The strings repeat the identifiers exactly, spelling included, so OrignalMeterial is the
    // method and MaterialOrignal the field. Changing a string without the data or calls that use
    // it would break the match.
    registry.Class<C>("CrowdAI")
        .Field("Registered", &C::Registered)
        .Field("MuscleSkinnedMesh", &C::MuscleSkinnedMesh)
        .Field("CarMaterial", &C::CarMaterial)
        .Field("car", &C::car)
        .Field("MaterialRed", &C::MaterialRed)
        .Field("MaterialOrignal", &C::MaterialOrignal)
        .Field("Effect", &C::Effect)
        .Field("Rotationspeed", &C::Rotationspeed)
        .Field("patrol", &C::patrol)
        .Field("moveSpeed", &C::moveSpeed)
        .Field("random", &C::random)
        .Method("YellowMaterial", &C::YellowMaterial)
        .Method("OrignalMeterial", &C::OrignalMeterial)
        .Method("DestroyCrowdObject", &C::DestroyCrowdObject);

    using Z = CheckEffectedCrowd;
    // Besides the check on GM_Manager, this requirement hands over the game manager's object name,
    // which the requirements with two arguments do not.
    registry.Class<Z>("CheckEffectedCrowd")
        .Field("GM_Manager", &Z::GM_Manager)
        .Field("Crowd_Array", &Z::Crowd_Array)
        .Method("CheckCount", &Z::CheckCount)
        .Require(
            "GM_Manager", [](const Z& zone) { return static_cast<bool>(zone.GM_Manager); },
            std::string(names::kGameManager));
    // One count serves the whole class, not one per zone, so it is registered as a static.
    registry.Static("CheckEffectedCrowd.CrowdEffectedCount", &Z::CrowdEffectedCount);

    // Only the two lights are settings. LateUpdate starts Flash directly, so the routine needs no
    // name here.
    registry.Class<AmbulanceLights>("AmbulanceLights")
        .Field("Light1", &AmbulanceLights::Light1)
        .Field("Light2", &AmbulanceLights::Light2);
}

void RegisterShootersAndMines(engine::Registry& registry) {
    // Unlike Require, which tests the component through a predicate, RequireObject takes just an
    // object name; both target names are asked for here and again for RPG.
    registry.Class<RPG_Shooter>("RPG_Shooter")
        .Field("RPG", &RPG_Shooter::RPG)
        .Field("Time_ins", &RPG_Shooter::Time_ins)
        .Field("firstTime_ins", &RPG_Shooter::firstTime_ins)
        .Method("InstantiateRPG", &RPG_Shooter::InstantiateRPG)
        .RequireObject(std::string(names::kTarget1))
        .RequireObject(std::string(names::kTarget2));
    registry.Static("RPG_Shooter.stop", &RPG_Shooter::stop);

    registry.Class<RPG>("RPG")
        .Field("Messile", &RPG::Messile)
        .Field("point1", &RPG::point1)
        .Field("point2", &RPG::point2)
        .Field("MainMenu", &RPG::MainMenu)
        .Field("Target", &RPG::Target)
        .Method("Casting", &RPG::Casting)
        .RequireObject(std::string(names::kTarget1))
        .RequireObject(std::string(names::kTarget2));

    registry.Class<Grenade>("Grenade").Field("Explode", &Grenade::Explode);
    registry.Class<MinesAI>("MinesAI")
        .Field("MyDestroyEffect", &MinesAI::MyDestroyEffect)
        .Field("isNighModeOnly", &MinesAI::isNighModeOnly);
}

void RegisterMovers(engine::Registry& registry) {
    using B = BezierRandomSpline;
    // IE_MoveMe goes through Routine and not Method, as RandomPosition does below; AddCurve is an
    // ordinary entry.
    registry.Class<B>("BezierRandomSpline")
        .Field("points", &B::points)
        .Field("DrawCurveInEditor", &B::DrawCurveInEditor)
        .Field("threshold", &B::threshold)
        .Field("speed", &B::speed)
        .Field("splineSpeed", &B::splineSpeed)
        .Method("AddCurve", &B::AddCurve)
        .Routine("IE_MoveMe", &B::IE_MoveMe);

    using W = WaypointMove;
    registry.Class<W>("WaypointMove")
        .Field("patrol", &W::patrol)
        .Field("Currentpoint", &W::Currentpoint)
        .Field("moveSpeed", &W::moveSpeed)
        .Field("Destroyed", &W::Destroyed)
        .Field("SoundSource", &W::SoundSource)
        .Field("Loop", &W::Loop);
    registry.Static("WaypointMove.stop", &W::stop);
    registry.Static("WaypointMove.StaticDestroyed", &W::StaticDestroyed);

    registry.Class<RandomValues>("RandomValues")
        .Field("light", &RandomValues::light)
        .Field("particle1", &RandomValues::particle1)
        .Field("particle2", &RandomValues::particle2)
        .Routine("RandomPosition", &RandomValues::RandomPosition);

    registry.Class<MoveTowardsTarget>("MoveTowardsTarget")
        .Field("Target", &MoveTowardsTarget::Target)
        .Field("Effect", &MoveTowardsTarget::Effect)
        .Field("speed", &MoveTowardsTarget::speed);

    registry.Class<Spawner>("Spawner")
        .Field("Objectman", &Spawner::Objectman)
        .Field("timeSpawn", &Spawner::timeSpawn)
        .Field("timeSpawnMax", &Spawner::timeSpawnMax)
        .Field("enemyCount", &Spawner::enemyCount)
        .Field("radian", &Spawner::radian)
        .Require("Objectman", [](const Spawner& spawner) { return spawner.Objectman != nullptr; });
}

void RegisterDestructiblesAndAreas(engine::Registry& registry) {
    registry.Class<DistructableObject>("DistructableObject")
        .Method("ChangeMaterial", &DistructableObject::ChangeMaterial);
    registry.Class<DistructibleBuildings>("DistructibleBuildings")
        .Method("ChangeMaterial", &DistructibleBuildings::ChangeMaterial);
    registry.Class<CylenderLookat>("CylenderLookat")
        .Field("Target", &CylenderLookat::Target)
        .Field("parentPos", &CylenderLookat::parentPos)
        .Field("Tank", &CylenderLookat::Tank);
    registry.Class<bothColliderChecking>("bothColliderChecking");
    registry.Class<triggercheck>("triggercheck")
        .Field("triggerBool", &triggercheck::triggerBool)
        .Field("trigcol", &triggercheck::trigcol);
    registry.Class<DisableTargets>("DisableTargets")
        .Field("TargetBlue", &DisableTargets::TargetBlue)
        .Field("TargetRed", &DisableTargets::TargetRed)
        .Method("Click", &DisableTargets::Click);
}

}  // namespace

// The six helpers cover separate classes. RegisterAircraft has to stay ahead of the EnemyDead
// entry below if a base class is to be registered before the class derived from it.
void RegisterActorClasses(engine::Registry& registry) {
    RegisterAircraft(registry);
    RegisterFriendsAndGunners(registry);
    RegisterCrowds(registry);
    RegisterShootersAndMines(registry);
    RegisterMovers(registry);
    RegisterDestructiblesAndAreas(registry);
    using E = EnemyAI;
    // EnemyAI is registered without a base argument, so what it exposes is listed here in full,
    // including names such as Health_bullet and MyHealthBar that the aircraft and FreindTankAI
    // also register for themselves.
    registry.Class<E>("EnemyAI")
        .Field("DeathSound", &E::DeathSound)
        .Field("patrol", &E::patrol)
        .Field("PatrolPoint", &E::PatrolPoint)
        .Field("MyDestroyEffect", &E::MyDestroyEffect)
        .Field("moveSpeed", &E::moveSpeed)
        .Field("MyHealthBar", &E::MyHealthBar)
        .Field("Health_bullet", &E::Health_bullet)
        .Field("Health_Messile", &E::Health_Messile)
        .Field("Health_Rocket", &E::Health_Rocket)
        .Field("Health_TargetMessil_Rocket", &E::Health_TargetMessil_Rocket)
        .Field("Registered", &E::Registered)
        .Field("Lock_UI", &E::Lock_UI)
        .Field("Human", &E::Human)
        .Field("ScoreShow", &E::ScoreShow)
        .Field("scoreValue", &E::scoreValue)
        .Field("Destroyed", &E::Destroyed)
        .Field("Loop", &E::Loop)
        .Field("StopMe", &E::StopMe)
        .Field("DoNotLookat", &E::DoNotLookat)
        .Field("Rotationspeed", &E::Rotationspeed)
        .Field("Red_Zone", &E::Red_Zone)
        .Field("RedZone", &E::RedZone)
        .Field("IsSuicideBomber", &E::IsSuicideBomber)
        .Field("isLevelCompleteEnemy", &E::isLevelCompleteEnemy)
        .Field("IncludeStopAll", &E::IncludeStopAll)
        .Field("StopByShooting", &E::StopByShooting)
        .Field("MyShield", &E::MyShield)
        .Field("UseIncreaseSpeed", &E::UseIncreaseSpeed)
        .Field("newSpeed", &E::newSpeed)
        .Field("testPoint", &E::testPoint)
        .Method("lockUI", &E::lockUI)
        .Method("Destroy_Me", &E::Destroy_Me)
        .Method("DestroyNow", &E::DestroyNow)
        .Method("StopAnimations", &E::StopAnimations)
        .Method("ResumeAnimations", &E::ResumeAnimations)
        .Method("ChangeSpeedFunc", &E::ChangeSpeedFunc);
    // Shared by the whole class, in contrast to IncludeStopAll and StopMe, which each enemy holds
    // for itself.
    registry.Static("EnemyAI.StopAll", &E::StopAll);

    // The second template argument names the base class. OnDead is bound again although
    // FlightOnDead has an entry of that name, so that the one under EnemyDead is typed for this
    // class.
    registry.Class<EnemyDead, FlightOnDead>("EnemyDead")
        .Field("ScoreAdd", &EnemyDead::ScoreAdd)
        .Method("OnDead", &EnemyDead::OnDead);

    registry.Class<explosion_of_plane_Messile>("explosion_of_plane_Messile")
        .Field("time_destroy", &explosion_of_plane_Messile::time_destroy);
}
