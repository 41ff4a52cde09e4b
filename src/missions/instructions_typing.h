#pragma once
// The mission briefing: the mission manager's instruction messages typed one after another on the briefing
// panel. After each message the next control appears, after the last one the close control.
#include "engine/object/ref.h"
#include "missions/typewriter.h"

class InstructionsTyping : public Typewriter {
  public:
    /// The label typed into: the one on this object, taken and cleared before the first frame.
    engine::Ref<engine::Text> InsText;
    /// Shown after the last message.
    engine::Ref<engine::GameObject> CloseButton;
    /// Shown after every other message.
    engine::Ref<engine::GameObject> NextButton;

    void Start() override;

    /// Moves on to the next message, typed from the next frame into a cleared label.
    void Next();
    /// A tap on the briefing: finishes the page being typed at once; on a finished page it moves on to the
    /// next message, as the next control does.
    void CompletePage();
    /// Shows the control that moves on: close after the last message, next after any other
    /// ("EnableToContinue", called by name shortly after the last letter).
    void EnableToContinue();

    /// Delay between the last letter and the control that moves on.
    static constexpr float kContinueDelaySeconds = 0.1f;

  protected:
    engine::Text* Label() const override { return InsText.get(); }
    void OnLastLetter() override;

  private:
    /// The mission's message at `index`; empty when there is no such message.
    static std::string Message(int index);
    static int MessageCount();

    int MessageNo = 0;
};
