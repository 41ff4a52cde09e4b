#pragma once
// The objective label: types the selected mission's objective from the profile after the text the scene
// gives the label.
#include "missions/typewriter.h"

class Typing : public Typewriter {
  public:
    void Start() override;

  protected:
    engine::Text* Label() const override;
};
