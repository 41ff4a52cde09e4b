/*
 * Runs an enemy from its start place to its death. Start scales the damage it takes by the
 * player's selected weapons, FixedUpdate walks it along its routes, and collisions and the damage
 * event lower TotalHealth. The killing branches meet in Destroy_Me, which runs once per enemy,
 * pays the rewards through Pay, informs the other systems and schedules the removal. Walking needs
 * a started mission and StopAll, StopMe and StopByShooting all clear, so a halt set by one cause
 * is not lifted by another.
 */
#include "actors/enemy_ai.h"

#include <spdlog/spdlog.h>

#include <array>
#include <glm/glm.hpp>

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/game_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "hud/create_my_icons_on_map.h"
#include "missions/level_arrangment_ui.h"
#include "player/damage.h"
#include "player/player_controller.h"

// Units of other subsystems that this one drives when the mission has them.
#if __has_include("actors/enemy_shooting.h")
#include "actors/enemy_shooting.h"
// Stays undefined when the header is absent; #if reads an undefined name as 0, so the blocks that
// depend on it drop out.
#define VALKORETH_HAS_ENEMY_SHOOTING 1
#endif
#if __has_include("actors/freind_tank_ai.h")
#include "actors/freind_tank_ai.h"
#define VALKORETH_HAS_FREIND_TANK 1
#endif
#if __has_include("actors/check_effected_crowd.h")
#include "actors/check_effected_crowd.h"
#define VALKORETH_HAS_CROWD_CHECK 1
#endif

namespace {

// One row per selectable gun. The factor applies by selection alone, the bonus only once the
// damage upgrade is bought: row 2 gives 2.0, or 2.0 * 1.2 = 2.4 with it.
struct GunLevel {
    float factor;
    float bonus;
};
constexpr std::array<GunLevel, 6> kMiniGunLevels{
    {{1.3f, 1.2f}, {1.6f, 1.2f}, {2.0f, 1.2f}, {2.5f, 1.1f}, {2.8f, 1.1f}, {3.0f, 1.1f}}};

// The two upgrades act separately: the blast upgrade picks the large radius over the small one,
// the damage upgrade adds the bonus. Row 1 with only the blast upgrade reaches 7 units at factor
// 1.6.
struct MissileLevel {
    float largeRadius;
    float smallRadius;
    float factor;
    float bonus;
};
constexpr std::array<MissileLevel, 4> kMissileLevels{
    {{6.0f, 5.0f, 1.3f, 1.2f}, {7.0f, 6.0f, 1.6f, 1.2f}, {8.0f, 7.0f, 2.0f, 1.2f}, {9.0f, 8.0f, 2.5f, 1.1f}}};

// What one kill of a given tag is worth: totalScore and money go to the stored profile, levelCash
// to the running mission total, and counter points at the tally to raise.
struct Payout {
    std::string_view tag;
    int totalScore;
    int* counter;
    int money;
    int levelCash;
};

// Below the threshold only the next hit kills, so that a unit always shows an empty bar for one hit first.
bool StillAlive(float health) {
    return static_cast<double>(health) > EnemyAI::kAliveThreshold;
}

bool IsBlocker(const engine::GameObject& other) {
    return other.CompareTag(tags::kTank) || other.CompareTag(tags::kHuman);
}

}  // namespace

void EnemyAI::OnEnable() {
    Damage::DamageHandler.Add(this, &EnemyAI::DamageHandler);
    ChangeSpeedEvent.Add(this, &EnemyAI::ChangeSpeedFunc);
}

void EnemyAI::OnDisable() {
    Damage::DamageHandler.Remove(this, &EnemyAI::DamageHandler);
    ChangeSpeedEvent.Remove(this, &EnemyAI::ChangeSpeedFunc);
}

void EnemyAI::Start() {
#if VALKORETH_HAS_CROWD_CHECK
    if (Red_Zone) EffectedCrowd = gameObject().FindComponentInChildren<CheckEffectedCrowd>(true);
#endif
    MiniGunDamage();
    MissileDamage();
    // A zero factor would make the Slerp step in WalkRoute 0, and the enemy would never turn.
    if (Rotationspeed == 0.0f) Rotationspeed = 0.1f;
    StopAll = false;
    Destroyed = false;
    if (gamplaymanager* menu = gamplaymanager::instance.get(); menu && menu->LevelUI) {
        Level_Arrange = menu->LevelUI;
    }
    if (engine::GameObject* sounds = runtime().FindObject(names::kSoundsSource)) {
        SoundSource = sounds->FindComponent<engine::AudioSource>();
    }
    if (Lock_UI) Lock_UI->SetActive(false);
    Registered = false;
    TotalHealth = 1.0f;
    if (MyHealthBar) MyHealthBar->fillAmount = 1.0f;
    // The start place comes from PatrolPoint when that is set, otherwise from the patrol list; an
    // index past the end or an empty entry leaves the enemy where it stands.
    if (!patrol.empty()) {
        engine::Transform* start = nullptr;
        if (PatrolPoint) {
            if (Currentpoint < PatrolPoint->transform().childCount()) {
                start = &PatrolPoint->transform().GetChild(Currentpoint);
            }
        } else if (Currentpoint < static_cast<int>(patrol.size()) && patrol[Currentpoint]) {
            start = &patrol[Currentpoint]->transform();
        }
        if (start) transform().SetPosition(start->position());
    }
    // The delayed call finds its method by a string, so renaming StopAnimations means changing the
    // text here too.
    if (IncludeStopAll) Invoke("StopAnimations", 5.0f);
}

// Multiplies Health_bullet in place, so it must run once per enemy: a second call would compound
// the factor. A selection outside the table leaves the damage as it was.
void EnemyAI::MiniGunDamage() {
    ProfileStore profile(runtime().store());
    const int level = profile.GetInt(profile_keys::kMiniGunSelected);
    if (level < 0 || level >= static_cast<int>(kMiniGunLevels.size())) return;
    Health_bullet *= kMiniGunLevels[level].factor;
    if (profile.GetInt(profile_keys::Upgrade(profile_keys::kMiniGunSelected, profile_keys::kUpgradeDamage,
                                             level)) == 1) {
        Health_bullet *= kMiniGunLevels[level].bonus;
    }
}

void EnemyAI::MissileDamage() {
    ProfileStore profile(runtime().store());
    const int level = profile.GetInt(profile_keys::kMessileSelected);
    if (level < 0 || level >= static_cast<int>(kMissileLevels.size())) return;
    const MissileLevel& row = kMissileLevels[level];
    const bool largeBlast =
        profile.GetInt(profile_keys::Upgrade(profile_keys::kMessileSelected,
                                             profile_keys::kUpgradeFireRateOrBlastArea, level)) == 1;
    MissileDamageArea = largeBlast ? row.largeRadius : row.smallRadius;
    Health_Messile *= row.factor;
    if (profile.GetInt(profile_keys::Upgrade(profile_keys::kMessileSelected, profile_keys::kUpgradeDamage,
                                             level)) == 1) {
        Health_Messile *= row.bonus;
    }
}

engine::Animator* EnemyAI::Controller() const {
    return gameObject().FindComponent<engine::Animator>();
}

void EnemyAI::FixedUpdate() {
    if (MyHealthBar) MyHealthBar->fillAmount = TotalHealth;
    const bool moving = !StopAll && GameManager::StartMission && !StopMe && !StopByShooting;
    if (moving) {
        const float step = runtime().clock().deltaTime();
        if (PatrolPoint) {
            std::vector<engine::Transform*> route(PatrolPoint->transform().children());
            WalkRoute(route, false, step);
        }
        if (!patrol.empty()) {
            std::vector<engine::Transform*> route;
            route.reserve(patrol.size());
            // Empty entries stay in the route as null so that its indices match those of patrol.
            for (const auto& point : patrol)
                route.push_back(point ? &point->transform() : nullptr);
            WalkRoute(route, true, step);
        }
    }
    testPoint = Currentpoint;
}

void EnemyAI::WalkRoute(const std::vector<engine::Transform*>& route, bool arrayRoute, float stepSeconds) {
    if (route.empty()) return;
    const int count = static_cast<int>(route.size());
    // The index is shared with the other route, which may be longer; wrap it before it is used here.
    if (Currentpoint >= count) {
        Currentpoint = 0;
        if (!Loop) StopMe = true;
    }
    engine::Transform* target = route[Currentpoint];
    // Arriving at index 2 of three points makes the index 3, which wraps to 0 below. Without Loop
    // that also sets StopMe, which FixedUpdate tests on its next run, so this call still steps
    // towards the first point.
    if (target && glm::distance(transform().position(), target->position()) < kWaypointReach) ++Currentpoint;
    if (Currentpoint >= count) {
        Currentpoint = 0;
        if (!Loop) StopMe = true;
    }
    target = route[Currentpoint];
    if (!target) return;
    const glm::vec3 goal = target->position();
    transform().SetPosition(engine::MoveTowards(transform().position(), goal, moveSpeed * stepSeconds));
    const glm::vec3 offset = goal - transform().position();
    // On the goal the offset is zero and gives no direction, so the rotation is left alone.
    if (!DoNotLookat && glm::dot(offset, offset) > 0.0f) {
        const float t = engine::Clamp01(moveSpeed * Rotationspeed * stepSeconds);
        transform().SetRotation(engine::Slerp(transform().rotation(), engine::LookRotation(offset), t));
    }
    // A bomber walking the patrol list speeds up once when its health falls to half; clearing
    // checkSpeed keeps later steps from resetting moveSpeed to 2.
    if (arrayRoute && TotalHealth <= 0.5f && IsSuicideBomber && checkSpeed) {
        if (engine::Animator* animator = Controller()) {
            animator->speed = 2.0f;
            moveSpeed = 2.0f;
        }
        checkSpeed = false;
    }
}

void EnemyAI::OnCollisionEnter(const engine::Collision& collision) {
    // Removal follows death by 0.1 s, so contacts can still arrive; they must not count as further
    // kills.
    if (deathRun) return;
    const engine::GameObject& other = collision.gameObject;
    if (other.CompareTag(tags::kBullet) && !HasShield()) {
        if (engine::Animator* animator = Controller()) {
            animator->speed = 1.5f;
            moveSpeed = 1.5f;
        }
        if (StillAlive(TotalHealth)) {
            TotalHealth -= Health_bullet;
        } else {
            ++GameManager::Bullet_kills;
            Destroy_Me();
        }
        // While enabled, this enemy is subscribed too: ChangeSpeedFunc replaces the 1.5 set above
        // with newSpeed and clears UseIncreaseSpeed, so later bullets do not raise the event again
        // from here.
        if (UseIncreaseSpeed) ChangeSpeedEvent.Raise();
    }
    if (other.CompareTag(tags::kFriendTankBullet) && !HasShield()) {
        if (StillAlive(TotalHealth)) {
            TotalHealth -= 0.01f;
        } else {
            ++GameManager::Bullet_kills;
            Destroy_Me();
        }
    }
    // Unlike bullets, this missile ignores the remaining health and kills at the first unshielded
    // hit.
    if (other.CompareTag(tags::kTargetMessile) && !HasShield()) {
        if (engine::GameObject* fighter = runtime().FindObject(names::kFighter)) {
            if (PlayerController* player = fighter->FindComponent<PlayerController>()) {
                if (player->LockTarget_count == 0) player->TurnON_ShootTarget_Once();
            }
        }
        ++GameManager::TMessile_Kills;
        Destroy_Me();
    }
}

void EnemyAI::DamageHandler(engine::GameObject* BombObj, std::string _tag) {
    if (!BombObj || HasShield() || deathRun) return;
    const float d = glm::distance(BombObj->transform().position(), transform().position());
    const bool rocket = _tag == tags::kRocket && d < RocketDamageArea;
    const bool missile = _tag == tags::kMessile && d < MissileDamageArea;
    if (!rocket && !missile) return;
    // Enemies with the selector tag lose health blast by blast, and return before the rocket and
    // missile tallies. Others die from a single blast in range, whatever their health.
    if (CompareTag(tags::kSelector)) {
        if (StillAlive(TotalHealth)) {
            TotalHealth -= rocket ? Health_Rocket : Health_Messile;
        } else {
            Destroy_Me();
        }
        return;
    }
    if (rocket) {
        ++GameManager::Rocket_Kills;
    } else {
        ++GameManager::Messile_Kills;
    }
    Destroy_Me();
}

void EnemyAI::OnTriggerEnter(engine::Collider& other) {
    if (IsBlocker(other.gameObject())) StopByShooting = true;
}

void EnemyAI::OnTriggerExit(engine::Collider& other) {
    if (IsBlocker(other.gameObject())) StopByShooting = false;
}

void EnemyAI::lockUI() {
    spdlog::debug("Lock ui");
    if (Lock_UI) Lock_UI->SetActive(true);
}

void EnemyAI::Destroy_Me() {
    if (deathRun) return;
    // Set before anything else, so a callback raised by the steps below cannot enter again and pay
    // the reward twice.
    deathRun = true;
    if (MyDestroyEffect) {
        runtime().scenes().Instantiate(*MyDestroyEffect, transform().position(), transform().rotation());
    }
    if (CreateMyIconsOnMap* icons = gameObject().FindComponent<CreateMyIconsOnMap>()) {
        if (icons->targetIcon) runtime().Destroy(*icons->targetIcon);
        if (icons->targetArrow) runtime().Destroy(*icons->targetArrow);
    }
#if VALKORETH_HAS_ENEMY_SHOOTING && VALKORETH_HAS_FREIND_TANK
    if (gameObject().FindComponent<EnemyShooting>()) FreindTankAI::stop = false;
#endif
    Destroyed = true;
    ++GameManager::Total_Kills;
    Pay(tag());
#if VALKORETH_HAS_CROWD_CHECK
    // Comes before the move to the origin, so the zone judges the civilians around the place where
    // the bomber fell.
    if (Red_Zone && EffectedCrowd) EffectedCrowd->CheckCount();
#endif
    if (Level_Arrange) Level_Arrange->UpdateChallenges(tag());
    // The death sound is skipped while the shared source is still playing, so kills close together
    // do not pile up sounds.
    if (engine::AudioSource* sounds = SoundSource.get(); sounds && !sounds->isPlaying()) {
        sounds->PlayOneShot(DeathSound);
    }
    if (ScoreShow) ScoreShow->SetActive(true);
    ProfileStore profile(runtime().store());
    // kScore holds just this kill's value, while kTotalScore accumulates on top of what Pay has
    // already stored: a tank with scoreValue 50 adds 500 + 50 = 550.
    profile.SetInt(profile_keys::kScore, scoreValue);
    profile.SetInt(profile_keys::kTotalScore, profile.GetInt(profile_keys::kTotalScore) + scoreValue);
    IncreaseScore.Raise();
    // The effect and the zone check above rely on the old position, so the move has to stay after
    // them; the object itself lives on until DestroyNow.
    transform().SetPosition(glm::vec3(0.0f));
    Invoke("DestroyNow", 0.1f);
    if (isLevelCompleteEnemy) {
        if (GameManager* manager = GameManager::instance.get()) manager->PlayMissionCompletedSound();
    }
}

void EnemyAI::Pay(const std::string& tag) {
    // Stands in for the manager's counter when there is no manager, so each row holds a valid
    // pointer and the loop needs no null check.
    int selectorScratch = 0;
    int* selectorCounter = &selectorScratch;
    if (GameManager* manager = GameManager::instance.get()) selectorCounter = &manager->SelectorKilled;
    // Built on each call because the selector row's counter depends on the current manager. A
    // helicopter kill, for example, adds 700 score, 40 money and 80 level cash; a tag with no row
    // pays nothing.
    const std::array<Payout, 6> table{{{tags::kHuman, 100, &GameManager::Human_killed, 10, 10},
                                       {tags::kTank, 500, &GameManager::Tanks_destroyed, 20, 20},
                                       {tags::kHeli, 700, &GameManager::Heli_destroyed, 40, 80},
                                       {tags::kJet, 1000, &GameManager::Jets_destroyed, 50, 100},
                                       {tags::kEnemyRPG, 600, &GameManager::HumanRpg_killed, 25, 25},
                                       {tags::kSelector, 1000, selectorCounter, 50, 100}}};
    for (const Payout& row : table) {
        if (row.tag != tag) continue;
        ProfileStore profile(runtime().store());
        profile.SetInt(profile_keys::kTotalScore, profile.GetInt(profile_keys::kTotalScore) + row.totalScore);
        ++*row.counter;
        profile.SetInt(profile_keys::kMoney, profile.GetInt(profile_keys::kMoney) + row.money);
        GameManager::LevelCash += row.levelCash;
        return;
    }
}

void EnemyAI::DestroyNow() {
    runtime().Destroy(gameObject());
}

void EnemyAI::StopAnimations() {
    if (!Human) return;
    engine::Animator* animator = Controller();
    if (animator) animator->speed = 0.05f;
    if (IsSuicideBomber && animator) {
        animator->speed = 1.0f;
        moveSpeed = 2.0f;
    }
    // Save the speed before overwriting it, since ResumeAnimations restores it from currentSpeed.
    // An animated bomber saves 2, walks at 0.5 and resumes at 2; others get their earlier speed
    // back. Pair each stop with a resume, or a repeated stop may save 0.5.
    currentSpeed = moveSpeed;
    moveSpeed = 0.5f;
}

void EnemyAI::ResumeAnimations() {
    if (!Human) return;
    if (RedZone) RedZone->SetActive(true);
    if (engine::Animator* animator = Controller()) animator->speed = 1.0f;
    moveSpeed = currentSpeed;
}

void EnemyAI::ChangeSpeedFunc() {
    // The flag makes the change one-time: the first event sets newSpeed, and later ones leave the
    // speed alone.
    if (!UseIncreaseSpeed) return;
    moveSpeed = newSpeed;
    UseIncreaseSpeed = false;
}
