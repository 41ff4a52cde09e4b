/*
 * Feeds the mission manager's messages one by one to the base typewriter, with MessageNo as the
 * page being shown. The last letter schedules EnableToContinue, which offers a control, and Next
 * clears the label and begins the following page. A tap can cut the typing short or stand in for
 * the next control.
 */
#include "missions/instructions_typing.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

std::string InstructionsTyping::Message(int index) {
    const GameManager* manager = GameManager::instance.get();
    if (!manager || index < 0 || index >= static_cast<int>(manager->Instructions.size())) return {};
    return manager->Instructions[static_cast<size_t>(index)];
}

int InstructionsTyping::MessageCount() {
    const GameManager* manager = GameManager::instance.get();
    return manager ? static_cast<int>(manager->Instructions.size()) : 0;
}

void InstructionsTyping::Start() {
    InsText = gameObject().FindComponent<engine::Text>();
    if (engine::Text* label = InsText.get()) label->text.clear();
    Begin(Message(MessageNo));
}

void InstructionsTyping::OnLastLetter() {
    Invoke("EnableToContinue", kContinueDelaySeconds);
}

void InstructionsTyping::EnableToContinue() {
    // MessageNo counts from 0, so with 3 messages page 2 is the last and gets the close control.
    engine::GameObject* control = MessageNo + 1 == MessageCount() ? CloseButton.get() : NextButton.get();
    if (control) control->SetActive(true);
}

void InstructionsTyping::Next() {
    if (engine::Text* label = InsText.get()) label->text.clear();
    ++MessageNo;
    Begin(Message(MessageNo));
}

void InstructionsTyping::CompletePage() {
    if (!stop) {
        StopAllRoutines();
        // The control is enabled directly below, so a call still pending by name is dropped.
        CancelInvoke("EnableToContinue");
        start = false;
        count = 0;
        stop = true;
        StopSound();
        if (engine::Text* label = InsText.get()) label->text = mytext;
        EnableToContinue();
        return;
    }
    engine::GameObject* next = NextButton.get();
    // The active next control is the sign that another page may open. On the last page the close
    // control is enabled instead, so a tap there does nothing.
    if (!next || !next->activeSelf()) return;
    next->SetActive(false);
    Next();
}
