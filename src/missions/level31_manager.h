#pragma once
// Market day: once a bomber has been defused, the others are alerted and a countdown runs on the countdown
// panel; when it shows 0 the mission is lost. Each further defused bomber starts another run on the same
// counter, so with two runs it falls by 2 a second. The countdown stops once the mission has its outcome on
// the way: the last bomber defused wins, and a countdown still running must not turn that into a loss; its
// panel then leaves the screen.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/schedule/routine.h"

namespace engine {
class Text;
}
class Menu;

class Level31Manager : public engine::Behaviour {
  public:
    /// The countdown panel, shown at the first tick.
    engine::Ref<Menu> StartTimerMenu;
    /// The label the countdown is written into.
    engine::Ref<engine::Text> Timer_Text;

    void Start() override;
    void OnDisable() override;

    /// A bomber other than the last was defused: another run of the countdown starts.
    void StartTimer();
    /// One run of the countdown ("TimerCorutine", started by name).
    engine::Routine TimerCorutine();

    int count() const { return Count; }
    static constexpr int kCountdownSeconds = 10;

  private:
    static bool OutcomeOnItsWay();

    int Count = kCountdownSeconds;
};
