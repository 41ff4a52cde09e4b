#pragma once
// Labels of the mission screen and the end menus that show the mission's counters and the score. Each takes
// the text label on its own object and writes a plain decimal number into it.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

/// Shows the helicopters destroyed, every frame.
class SetTextHeliDestroyed : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> Mytext;
};

/// Shows the tanks destroyed, every frame.
class SetTextTanksDestroyed : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> mytext;
};

/// Shows the soldiers of both kinds killed, every frame.
class SetTextSoldiersKilled : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> myText;
};

/// Shows the mission score as it is when the label's panel is enabled; it does not follow later changes.
class setTotalScoreValue : public engine::Behaviour {
  public:
    void OnEnable() override;

  private:
    engine::Ref<engine::Text> myText;
};

/// The running score label: zeroes "TotalScore" when the scene starts and rewrites itself on IncreaseScore.
class SetTotalScoreText : public engine::Behaviour {
  public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Writes "TotalScore".
    void SetScoreValue();

  private:
    engine::Ref<engine::Text> myText;
};

/// The score pop-up label: "+" and what the kill added to the mission score, on IncreaseScore; it fades out.
class SetScoreText : public engine::Behaviour {
  public:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    /// Writes "+" followed by the rise of "TotalScore" since the last pop-up ("Score" when it did not rise).
    void SetScoreValue();

    /// Seconds the pop-up stays, the last of them fading.
    static constexpr float kShowSeconds = 1.4f;
    static constexpr float kFadeSeconds = 0.6f;

  private:
    engine::Ref<engine::Text> myText;
    int shownTotal = 0;
    float shownAt = -1.0f;
};

/// The mission's progress on its kill goal, "KILLS 4/10"; without a goal, the kills alone.
class SetTextKillProgress : public engine::Behaviour {
  public:
    /// Kills that win; 0 takes the mission manager's kill count.
    int Goal = 0;

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> myText;
};
