#pragma once
// The full-screen card the game draws for an advertising break or a rewarded "video": it counts down on the
// unscaled clock (breaks come while the game is paused), offers a skip after a short while, and reports once
// how it ended. A break card never stays up during play: when play resumes under it, it closes.
#include <functional>
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "services/advert_services.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class AdvertCard : public engine::Behaviour {
  public:
    enum class Kind { Break, Rewarded };

    /// Shown once the card may be skipped.
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Message;
    /// "Skip in 2", then the seconds left.
    engine::Ref<engine::Text> Countdown;
    /// Fills as the card runs.
    engine::Ref<engine::Image> Progress;
    float skipAfterSeconds = 2.0f;
    float lengthSeconds = 6.0f;

    /// Draws a card of `kind` under `host` from the "advert_card" template. `onResult` hears once how it
    /// ended: at once as failed, with a log line and a null return, when the template is missing or a break
    /// would cover play.
    static AdvertCard* ShowOver(engine::GameObject& host, Kind kind,
                                VideoAdvertService::ResultCallback onResult);
    /// A mission is being played: not paused and not over. Breaks wait for such moments to pass.
    static bool IsDuringPlay();

    /// The skip control: ends the card as skipped once skipping is allowed; a rewarded card then pays
    /// nothing.
    void Skip();
    float elapsedSeconds() const { return elapsed_; }
    Kind kind() const { return kind_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void Setup(Kind kind, VideoAdvertService::ResultCallback onResult);
    void Refresh();
    void End(ShowResult result);
    void Report(ShowResult result);

    Kind kind_ = Kind::Break;
    VideoAdvertService::ResultCallback onResult_;
    float elapsed_ = 0.0f;
    bool ended_ = false;
};
