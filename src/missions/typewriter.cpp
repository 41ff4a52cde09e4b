/*
 * Update turns a pending start request into the typing sound and a TypeText run. The run appends
 * the message to the label letter by letter, counting down a count that Begin and Repeat set and
 * all runs share. The step that brings it to zero stops the sound and calls OnLastLetter.
 */
#include "missions/typewriter.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"

namespace {
// Splits UTF-8 text into its characters; continuation bytes stay with the byte that leads them.
std::vector<std::string> Letters(std::string_view text) {
    std::vector<std::string> letters;
    for (char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx: in C3 A9 (é), C3 opens a letter, while
        // A9 masks to 0x80 and joins it, giving one letter.
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
        if (continuation && !letters.empty()) {
            letters.back() += byte;
        } else {
            letters.emplace_back(1, byte);
        }
    }
    return letters;
}
}  // namespace

int Typewriter::LetterCount(std::string_view text) {
    return static_cast<int>(Letters(text).size());
}

void Typewriter::Begin(std::string text) {
    mytext = std::move(text);
    stop = false;
    start = true;
    count = LetterCount(mytext);
}

void Typewriter::Update() {
    if (!start) return;
    PlaySound();
    StartRoutine("TypeText");
    start = false;
}

engine::Routine Typewriter::TypeText() {
    // The run types the message it began with, even if the message changes while it runs.
    const std::vector<std::string> letters = Letters(mytext);
    for (const std::string& letter : letters) {
        --count;
        // For a three-letter message count goes 2, 1, 0, so the ending fires just before the last
        // letter is appended.
        if (count == 0) {
            StopSound();
            OnLastLetter();
            stop = true;
        }
        if (engine::Text* label = Label()) label->text += letter;
        co_await engine::Wait(letterpause);
    }
}

void Typewriter::Repeat() {
    count = LetterCount(mytext);
    if (engine::Text* label = Label()) label->text.clear();
    stop = false;
    PlaySound();
    if (gameObject().activeInHierarchy()) StartRoutine("TypeText");
}

void Typewriter::startTyping() {
    start = true;
}

void Typewriter::PlaySound() {
    if (auto* source = gameObject().FindComponent<engine::AudioSource>()) source->Play();
}

void Typewriter::StopSound() {
    if (auto* source = gameObject().FindComponent<engine::AudioSource>()) source->Stop();
}
