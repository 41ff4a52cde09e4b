#pragma once
// Types a message into a label one letter at a time, with the typing sound of the audio source on the same
// object running while it types. The briefing and the objective label are built on it; they differ in which
// label is typed into, where the message comes from and what the last letter sets off.
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/object/behaviour.h"
#include "engine/schedule/routine.h"

namespace engine {
class Text;
}

class Typewriter : public engine::Behaviour {
  public:
    /// Seconds of game time between two letters.
    float letterpause = 0.1f;
    /// The message being typed.
    std::string mytext;
    /// Kept for the scene; the typing sound is whatever clip the audio source on this object holds.
    engine::AudioClip MySound;
    /// Typing starts on the next frame.
    bool start = false;
    /// The last letter of the message has been typed.
    bool stop = false;

    void Update() override;

    /// Types the message again from its first letter into a cleared label, at once when the object is active;
    /// a run already under way goes on typing beside it.
    void Repeat();
    /// Types the message again on the next frame, after what the label already shows; the letters still to
    /// type are not reset, so this run never reaches the last letter.
    void startTyping();
    /// Types a copy of the message as it was when the run began ("TypeText", started by name).
    engine::Routine TypeText();

    /// Letters of a message: characters, not bytes, so a letter is never split.
    static int LetterCount(std::string_view text);

  protected:
    /// The label typed into; null skips the appending.
    virtual engine::Text* Label() const = 0;
    /// What the last letter sets off besides stopping the sound.
    virtual void OnLastLetter() {}
    /// Makes `text` the message and asks for it to be typed from the start on the next frame.
    void Begin(std::string text);
    void PlaySound();
    void StopSound();

    /// Letters still to type; the run that brings it to exactly 0 typed the last letter.
    int count = 0;
};
