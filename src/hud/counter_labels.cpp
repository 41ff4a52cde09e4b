#include "hud/counter_labels.h"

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
    SetScoreValue();
}
void SetTotalScoreText::OnEnable() {
    EnemyAI::IncreaseScore.Add(this, &SetTotalScoreText::SetScoreValue);
}
void SetTotalScoreText::OnDisable() {
    EnemyAI::IncreaseScore.Remove(this, &SetTotalScoreText::SetScoreValue);
}
void SetTotalScoreText::SetScoreValue() {
    Write(myText, std::to_string(TotalScore(runtime())));
}

void SetScoreText::Start() {
    myText = gameObject().FindComponent<engine::Text>();
    EnemyAI::IncreaseScore.Add(this, &SetScoreText::SetScoreValue);
}
void SetScoreText::OnDestroy() {
    EnemyAI::IncreaseScore.Remove(this, &SetScoreText::SetScoreValue);
}
void SetScoreText::SetScoreValue() {
    Write(myText, "+" + std::to_string(ProfileStore(runtime().store()).GetInt(profile_keys::kScore)));
}
