#include "actors/actor_classes.h"

#include "actors/enemy_ai.h"
#include "actors/enemy_dead.h"
#include "actors/explosion_of_plane_messile.h"
#include "engine/reflect/registry.h"
#include "engine/ui/image.h"

void RegisterActorClasses(engine::Registry& registry) {
    using E = EnemyAI;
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
    registry.Static("EnemyAI.StopAll", &E::StopAll);

    registry.Class<EnemyDead>("EnemyDead")
        .Field("ScoreAdd", &EnemyDead::ScoreAdd)
        .Method("OnDead", &EnemyDead::OnDead);

    registry.Class<explosion_of_plane_Messile>("explosion_of_plane_Messile")
        .Field("time_destroy", &explosion_of_plane_Messile::time_destroy);
}
