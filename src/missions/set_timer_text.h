#pragma once
// The mission clock: counts game seconds once play begins, shows them as MM:SS on the play screen, and hands
// the final time to the two end menus when the mission manager freezes it at the outcome.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

class setTimerText : public engine::Behaviour {
  public:
    /// The clock of the current scene; set on creation, empty once its scene is gone.
    static inline engine::Ref<setTimerText> instance;
    /// True: the clock does not advance. Set at the clock's start and at the outcome; cleared when play
    /// begins.
    static inline bool stop = true;

    /// The running clock on the play screen.
    engine::Ref<engine::Text> GameplayTimerText;
    /// The final time on the accomplished and failure panels.
    engine::Ref<engine::Text> LevelCompleteTimerText;
    engine::Ref<engine::Text> LevelFailedTimerText;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Writes the last time shown while running (00:00 if the clock never ran) to both end-menu labels.
    void ShowMissionClearFailTimer();

    /// MM:SS with at least two digits each; minutes are not capped (100:00). Seconds are floored.
    static std::string Format(float minutes, float seconds);
    /// Game seconds counted since the clock was started.
    float elapsedSeconds() const { return timer; }

  private:
    float timer = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;
};
