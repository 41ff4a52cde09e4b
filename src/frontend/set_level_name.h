#pragma once
// The mission scene's name label: the name of the mission picked in the menu. Started straight from the
// command line, with no mission picked, the label keeps the scene's own text.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

class SetLevelName : public engine::Behaviour {
  public:
    void Start() override;

  private:
    engine::Ref<engine::Text> myText;
};
