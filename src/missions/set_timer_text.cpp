/*
 * Accumulates frame time while the static stop flag is down, and keeps the split minutes and
 * seconds so that the end panels repeat the last value shown.
 */
#include "missions/set_timer_text.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

void setTimerText::Awake() {
    instance = this;
}

void setTimerText::Start() {
    // The flag is static and outlives a scene, so each new clock has to raise it again.
    stop = true;
    timer = 0.0f;
}

void setTimerText::Update() {
    if (stop) return;
    timer += runtime().clock().deltaTime();
    // For example, 125.5 s gives 2 minutes and 5.5 seconds, shown as 02:05.
    minutes = std::floor(timer / 60.0f);
    seconds = std::fmod(timer, 60.0f);
    if (engine::Text* label = GameplayTimerText.get()) label->text = Format(minutes, seconds);
}

void setTimerText::ShowMissionClearFailTimer() {
    const std::string shown = Format(minutes, seconds);
    for (const auto& label : {LevelCompleteTimerText, LevelFailedTimerText}) {
        if (engine::Text* text = label.get()) text->text = shown;
    }
}

std::string setTimerText::Format(float minutes, float seconds) {
    return fmt::format("{:02d}:{:02d}", static_cast<long long>(minutes),
                       static_cast<long long>(std::floor(seconds)));
}
