/*
 * Carries a mission script from play to its outcome. Declaring an outcome runs the listed steps in
 * order, then one action that raises a GameManager flag, now or by a delayed call, or hands over
 * to the manager. The flag behind armed() starts true and drops on declaration, which also keeps a
 * pending target offer from opening. Declare does not test that flag itself, so a second call
 * would run everything again.
 */
#include "missions/rule_script.h"

#include "actors/enemy_ai.h"
#include "actors/rpg_shooter.h"
#include "core/game_manager.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "decor/glass_texture.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

void RuleScript::Start() {
    once = true;
}

void RuleScript::shootBtnPopup() {
    const int targets = ProfileStore(runtime().store()).GetInt(profile_keys::kTargetsValue);
    // Returning here leaves once3 unspent: a press with 4 targets schedules nothing, and a later
    // press with 3 still can.
    if (targets > kOfferBelowTargets || !once3) return;
    Invoke("ShowTargetLockMenu", kOfferDelaySeconds);
    once3 = false;
}

// A decided mission sells nothing: the offer never opens after the outcome, and one still open closes with
// it, so that it cannot cover the end panel.
void RuleScript::ShowTargetLockMenu() {
    if (!once) return;
    if (Menu* offer = IncreaseTargetMenu.get()) offer->gameObject().SetActive(true);
}

void RuleScript::LevelComplete() {
    GameManager::LevelCleared = true;
}

void RuleScript::MissionComplete() {
    GameManager::LevelCleared = true;
}

void RuleScript::GameOver() {
    GameManager::GameOver = true;
}

// While the actor exists its own flag decides; once it is gone, a handle that differs from the
// default one shows that the reference had been set.
bool RuleScript::IsDestroyed(const engine::Ref<EnemyAI>& actor) {
    if (const EnemyAI* unit = actor.get()) return unit->Destroyed;
    return actor.handle() != engine::Handle{};
}

void RuleScript::Declare(std::initializer_list<Step> steps, Action action) {
    for (Step step : steps)
        Run(step);
    Run(action);
    // An offer still waiting on its delay finds this false and stays closed; the next line handles
    // one already open.
    once = false;
    if (Menu* offer = IncreaseTargetMenu.get()) offer->gameObject().SetActive(false);
}

void RuleScript::DeclareAfterStandDown(Outcome outcome, std::string_view method) {
    const Step sound = outcome == Outcome::Won ? Step::WinSound : Step::LossSound;
    Declare({Step::StopRocketFire, Step::StopEnemies, Step::HideBriefing, sound},
            {outcome, Via::Delay, method});
}

// The limit is inclusive: with 3, the third friendly loss gives true. A limit of 0 turns the check
// off.
bool RuleScript::FriendLimitReached(int limit) {
    return limit != 0 && GameManager::friendKilled >= limit;
}

void RuleScript::Run(Step step) {
    switch (step) {
        case Step::StopOwnSound:
            if (auto* own = gameObject().FindComponent<engine::AudioSource>()) own->Stop();
            break;
        case Step::MuteOwnSound:
            if (auto* own = gameObject().FindComponent<engine::AudioSource>()) own->mute = true;
            break;
        case Step::StopEnemies:
            // A static flag, so it reaches beyond this script's own object, and nothing in this
            // class clears it again.
            EnemyAI::StopAll = true;
            break;
        case Step::HideBriefing:
            if (engine::GameObject* briefing = TypingMenu.get()) briefing->SetActive(false);
            break;
        case Step::WinSound:
            if (engine::AudioSource* source = SoundSource.get()) source->PlayOneShot(LevelCompleteSound);
            break;
        case Step::LossSound:
            if (engine::AudioSource* source = SoundSource.get()) source->PlayOneShot(GameOverSound);
            break;
        case Step::StopRocketFire:
            RPG_Shooter::stop = true;
            break;
        case Step::NoGlassCracks:
            GlassTexture::once = false;
            break;
    }
}

void RuleScript::Run(const Action& action) {
    const bool won = action.outcome == Outcome::Won;
    switch (action.via) {
        case Via::Delay:
            // The outcome is not consulted here, so the caller must pass a method name that
            // matches it.
            Invoke(action.method, kOutcomeDelaySeconds);
            break;
        case Via::AtOnce:
            (won ? GameManager::LevelCleared : GameManager::GameOver) = true;
            break;
        case Via::Manager:
            if (GameManager* manager = GameManager::instance.get()) {
                won ? manager->PlayMissionCompletedSound() : manager->PlayMissionFailedSound();
            }
            break;
    }
}
