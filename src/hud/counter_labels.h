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

/// The score pop-up label: "+" and the last kill's "Score", on IncreaseScore.
class SetScoreText : public engine::Behaviour {
  public:
    void Start() override;
    void OnDestroy() override;
    /// Writes "+" followed by "Score".
    void SetScoreValue();

  private:
    engine::Ref<engine::Text> myText;
};
