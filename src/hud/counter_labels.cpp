/*
 * Feeds HUD texts from two sources: the static counters of GameManager, polled each frame, and the
 * score kept in the profile store. The running score and the pop-up listen to
 * EnemyAI::IncreaseScore, which hands them no value; they read the store again. The store must
 * therefore hold the new total before the event is raised, or they show the old one.
 */
#include "hud/counter_labels.h"

#include <algorithm>
#include <string>

#include "actors/enemy_ai.h"
#include "core/game_manager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* text = label.get()) text->text = value;
}

int TotalScore(engine::Runtime& runtime) {
    return ProfileStore(runtime.store()).GetInt(profile_keys::kTotalScore);
}

}  // namespace

void SetTextHeliDestroyed::Start() {
    Mytext = gameObject().FindComponent<engine::Text>();
}
void SetTextHeliDestroyed::Update() {
    Write(Mytext, std::to_string(GameManager::Heli_destroyed));
}

void SetTextTanksDestroyed::Start() {
    mytext = gameObject().FindComponent<engine::Text>();
}
void SetTextTanksDestroyed::Update() {
    Write(mytext, std::to_string(GameManager::Tanks_destroyed));
}

void SetTextSoldiersKilled::Start() {
    myText = gameObject().FindComponent<engine::Text>();
}
void SetTextSoldiersKilled::Update() {
    Write(myText, std::to_string(GameManager::Human_killed + GameManager::HumanRpg_killed));
}

void setTotalScoreValue::OnEnable() {
    myText = gameObject().FindComponent<engine::Text>();
    Write(myText, std::to_string(TotalScore(runtime())));
}

// The label is taken on Awake so that a kill between enabling and the first frame still shows.
void SetTotalScoreText::Awake() {
    myText = gameObject().FindComponent<engine::Text>();
}
void SetTotalScoreText::Start() {
    ProfileStore(runtime().store()).SetInt(profile_keys::kTotalScore, 0);
    // Written directly because this label otherwise changes only on IncreaseScore, and would keep
    // its former text until the first kill.
    SetScoreValue();
}
void SetTotalScoreText::OnEnable() {
    EnemyAI::IncreaseScore.Add(this, &SetTotalScoreText::SetScoreValue);
}
// Mirrors OnEnable with the same object and method, so a disabled label is no longer called and
// enabling it again does not add it twice.
void SetTotalScoreText::OnDisable() {
    EnemyAI::IncreaseScore.Remove(this, &SetTotalScoreText::SetScoreValue);
}
void SetTotalScoreText::SetScoreValue() {
    Write(myText, std::to_string(TotalScore(runtime())));
}

void SetScoreText::Start() {
    myText = gameObject().FindComponent<engine::Text>();
    // The total found at start is the baseline, so the first pop-up does not count points that
    // were already there.
    shownTotal = TotalScore(runtime());
    EnemyAI::IncreaseScore.Add(this, &SetScoreText::SetScoreValue);
}
void SetScoreText::OnDestroy() {
    EnemyAI::IncreaseScore.Remove(this, &SetScoreText::SetScoreValue);
}
// A kill pays its kind's amount and its own score value together; the pop-up shows what the total gained.
void SetScoreText::SetScoreValue() {
    const int total = TotalScore(runtime());
    // With shownTotal at 300 and a new total of 450 the pop-up reads "+150". If the total was set
    // back to 0 after the baseline was taken, the difference could be zero or negative, so the
    // stored kScore is shown instead.
    const int rise = total > shownTotal ? total - shownTotal
                                        : ProfileStore(runtime().store()).GetInt(profile_keys::kScore);
    shownTotal = total;
    // Unscaled time keeps the pop-up's age independent of the game's time scale; Update must read
    // the same clock.
    shownAt = runtime().clock().unscaledTime();
    Write(myText, "+" + std::to_string(rise));
    if (engine::Text* text = myText.get()) text->color.a = 1.0f;
}
void SetScoreText::Update() {
    engine::Text* text = myText.get();
    // A negative shownAt means that no pop-up is running, so the text is left alone until the next
    // score event.
    if (!text || shownAt < 0.0f) return;
    const float age = runtime().clock().unscaledTime() - shownAt;
    if (age >= kShowSeconds) {
        text->text.clear();
        shownAt = -1.0f;
        return;
    }
    // Stays opaque for the first 0.8 seconds, where the quotient is 1 or more and is clamped, then
    // falls in a line: at age 1.1 it is 0.3 / 0.6 = 0.5.
    text->color.a = std::clamp((kShowSeconds - age) / kFadeSeconds, 0.0f, 1.0f);
}

void SetTextKillProgress::Start() {
    myText = gameObject().FindComponent<engine::Text>();
}
void SetTextKillProgress::Update() {
    const GameManager* manager = GameManager::instance.get();
    // A positive Goal on the label wins over the manager, whose number counts only in a kills
    // level; 0 stands for no goal.
    const int goal = Goal > 0 ? Goal : (manager && manager->isKillsLevel ? manager->NumbersToKill : 0);
    const int kills = GameManager::Total_Kills;
    // Kills beyond the goal are capped, so 12 kills on a goal of 10 read "KILLS 10/10".
    Write(myText, goal > 0 ? "KILLS " + std::to_string(std::min(kills, goal)) + "/" + std::to_string(goal)
                           : "KILLS " + std::to_string(kills));
}
