#pragma once
// A pointer for the game pad wherever there is nothing to aim: the left stick or the d-pad moves it over the
// menus and panels, and A taps where it points, as a finger would. It shows from the first use of the pad and
// hides when the mouse moves or a finger touches; during play the stick aims the view and the pointer waits.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class RectTransform;
}

class PadCursor : public engine::Behaviour {
  public:
    /// The drawn pointer; its centre is where A taps.
    engine::Ref<engine::RectTransform> Pointer;
    /// Window pixels per second at full stick.
    float speed = 900.0f;
    std::string TapKey = "PadA";

    void Update() override;

    /// The finger the pointer's taps are made with, apart from real fingers and the mouse.
    static constexpr int kPadFingerId = 9;

  private:
    /// A mission is in play: the stick belongs to the view.
    static bool IsPlaying();
    glm::vec2 Movement() const;
    bool SomeoneElseTouched() const;

    glm::vec2 pixel_{-1.0f};
    glm::vec2 lastMouse_{0.0f};
    bool shown_ = false;
};
