/*
 * Moves an aircraft toward its waypoint, launches its missiles and turns damage into a single
 * death. A derived class calls StartAircraft once, then ShowHealth, TargetInView and
 * FlyTowardWaypoint per frame, and passes contacts to TakeHit. reload_bool gates the salvo: firing
 * clears it and the delayed reload_it sets it again. Contacts and the two scene hit entries lower
 * the same myHealth and end in Death, where the dead flag stops a second run.
 */
#include "actors/attack_aircraft.h"

#include <spdlog/spdlog.h>

#include "actors/messile_from_plane.h"
#include "core/game_manager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/audio/audio_source.h"
#include "engine/base/game_math.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "hud/create_my_icons_on_map.h"
#include "player/player_controller.h"

namespace {

// Health of about 0.01 or less counts as worn out, so a tiny remainder from repeated float
// subtraction does not buy another hit.
bool StillAlive(float health) {
    return static_cast<double>(health) > 0.01;
}

void PlayRandom(engine::Runtime& runtime, engine::AudioSource* source,
                const std::vector<engine::AudioClip>& clips) {
    if (!source || clips.empty()) return;
    source->PlayOneShot(clips[runtime.random().Range(0, static_cast<int>(clips.size()))]);
}

}  // namespace

void AttackAircraft::StartAircraft() {
    // The aircraft starts loaded, so its first salvo need not wait for reload_it.
    reload_bool = true;
    Invoke("Sound_on", 2.0f);
    myHealth = maxHealth;
    if (MyHealthBar) MyHealthBar->fillAmount = maxHealth;
}

void AttackAircraft::ShowHealth() {
    if (MyHealthBar) MyHealthBar->fillAmount = myHealth;
}

engine::GameObject* AttackAircraft::Waypoint(int index) const {
    if (!target_ary || index < 0 || index >= target_ary->transform().childCount()) return nullptr;
    return &target_ary->transform().GetChild(index).gameObject();
}

int AttackAircraft::WaypointCount() const {
    return target_ary ? target_ary->transform().childCount() : 0;
}

// Target_Object must be set, since it is used unchecked; the jet's LateUpdate returns early
// without one. The angle is measured in 3D but the distance ignores height: from (0, 50, 0) to a
// target at (30, 0, 40) the result is 50, not about 70.7.
float AttackAircraft::TargetInView() {
    const glm::vec3 here = transform().position();
    const glm::vec3 there = Target_Object->transform().position();
    const glm::vec3 toTarget = there - here;
    // A target at the very same position gives no direction, and normalizing a zero vector would
    // yield NaN.
    if (glm::dot(toTarget, toTarget) == 0.0f) return -1.0f;
    const float cosine = glm::dot(glm::normalize(toTarget), transform().forward());
    // Rounding can push the cosine just past 1 or -1, where acos returns NaN, hence the clamp.
    const float angle = glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f)));
    if (!(angle < kViewAngle)) return -1.0f;
    temp_transform = glm::vec3(there.x, here.y, there.z);
    distance_calc = glm::distance(temp_transform, here);
    return distance_calc;
}

void AttackAircraft::FlyTowardWaypoint() {
    engine::GameObject* waypoint = Current_target.get();
    if (!waypoint) return;
    const glm::vec3 goal = waypoint->transform().position();
    transform().SetPosition(
        engine::MoveTowards(transform().position(), goal, speed * runtime().clock().deltaTime()));
    // The offset is taken again after the move. Once the waypoint is reached it is zero and has no
    // direction, so the last rotation is kept.
    const glm::vec3 offset = goal - transform().position();
    if (glm::dot(offset, offset) > 0.0f) transform().SetRotation(engine::LookRotation(offset));
}

void AttackAircraft::Sound_on() {
    if (auto* source = gameObject().FindComponent<engine::AudioSource>()) source->Play();
}

void AttackAircraft::fire_messile_from_plane() {
    if (!reload_bool) return;
    std::vector<engine::GameObject*> missiles;
    for (const auto& point : {Instantiate_obj1, Instantiate_obj2}) {
        if (!point || !Messile_Bullet) continue;
        const engine::Transform& at = point->transform();
        if (engine::GameObject* missile =
                runtime().scenes().Instantiate(*Messile_Bullet, at.position(), at.rotation())) {
            missiles.push_back(missile);
        }
    }
    if (Instantiate_obj1) Instantiate_obj1->SetActive(false);
    if (Instantiate_obj2) Instantiate_obj2->SetActive(false);
    Invoke("reload_it", static_cast<float>(Reload_Time));
    // Each missile gets its owner, target, scatter and damage here, after creation, because the
    // template cannot know which aircraft fired it.
    for (engine::GameObject* missile : missiles) {
        if (auto* flight = missile->FindComponent<messile_from_plane>()) {
            flight->parent_obj = &gameObject();
            flight->target_of_M_plane = Target_Object;
            flight->TargetRadius = Accuracy;
            flight->Damage = Damage;
        }
    }
    reload_bool = false;
}

void AttackAircraft::reload_it() {
    reload_bool = true;
    if (Instantiate_obj1) Instantiate_obj1->SetActive(true);
    if (Instantiate_obj2) Instantiate_obj2->SetActive(true);
}

void AttackAircraft::WearDownOrDie(float amount) {
    // The hit that empties the health does not kill; the next one does. With health 1 and 0.25 per
    // bullet, four hits bring it to 0 and the fifth calls Death.
    if (StillAlive(myHealth)) {
        myHealth -= amount;
        return;
    }
    ++GameManager::Bullet_kills;
    Death();
}

bool AttackAircraft::TakeHit(const engine::GameObject& other) {
    if (MyShield) return false;
    if (other.CompareTag(tags::kBullet)) {
        WearDownOrDie(Health_bullet);
        return true;
    }
    if (other.CompareTag(tags::kFriendTankBullet)) {
        WearDownOrDie(0.01f);
        return true;
    }
    if (other.CompareTag(tags::kTargetMessile)) {
        // The kill below does not depend on finding the fighter or its controller; only the call
        // to TurnON_ShootTarget_Once does, and that also needs a lock count of 0.
        if (engine::GameObject* fighter = runtime().FindObject(names::kFighter)) {
            if (auto* player = fighter->FindComponent<PlayerController>();
                player && player->LockTarget_count == 0) {
                player->TurnON_ShootTarget_Once();
            }
        }
        ++GameManager::TMessile_Kills;
        Death();
        return true;
    }
    return false;
}

void AttackAircraft::bulletHit(int take_damage_bullet) {
    PlayRandom(runtime(), myAudio.get(), bulletHitSound);
    myHealth -= static_cast<float>(take_damage_bullet);
    // Unlike a contact, this entry kills on the hit that empties the health. Health 0.8 with an
    // amount of 1 gives -0.2, which is set to 0 so that the bar never gets a negative fill.
    if (myHealth <= 0.0f) {
        myHealth = 0.0f;
        Death();
    }
}

void AttackAircraft::BombHit(int) {
    PlayRandom(runtime(), myAudio.get(), bombHitSound);
    myHealth = 0.0f;
    Death();
}

void AttackAircraft::Death() {
    // A kill and a second contact in the same step would otherwise count and pay twice.
    if (dead) return;
    dead = true;
    if (CreateMyIconsOnMap* icons = gameObject().FindComponent<CreateMyIconsOnMap>()) {
        if (icons->targetIcon) runtime().Destroy(*icons->targetIcon);
        if (icons->targetArrow) runtime().Destroy(*icons->targetArrow);
    }
    Downed();
    // Full wallets and counters stay full, as a ground unit's kill leaves them.
    GameManager::Total_Kills = engine::SaturatingAdd(GameManager::Total_Kills, 1);
    // Total_Kills has already counted the aircraft whatever its tag; the tag decides the rest: 100
    // score, 10 money, 10 level cash and one more in Human_killed.
    if (CompareTag(tags::kAirCraft)) {
        spdlog::debug("case is inn {}", tag());
        ProfileStore profile(runtime().store());
        profile.AddInt(profile_keys::kTotalScore, 100);
        GameManager::Human_killed = engine::SaturatingAdd(GameManager::Human_killed, 1);
        profile.AddInt(profile_keys::kMoney, 10);
        GameManager::LevelCash = engine::SaturatingAdd(GameManager::LevelCash, 10);
    }
    // The explosion copies the aircraft's position and rotation, so it is spawned before the
    // aircraft is destroyed.
    if (blastObj) runtime().scenes().Instantiate(*blastObj, transform().position(), transform().rotation());
    runtime().Destroy(gameObject());
}
