/*
 * Draws an advert as a card over a host object and reports through a callback how it ended.
 * ShowOver creates the card from its template and passes it to Setup, then Update adds up the time
 * until the card finishes or a break is cut short by play. These endings and Skip go through End,
 * while a card destroyed in another way reports from OnDestroy.
 */
#include "services/advert_card.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

constexpr const char* kCardTemplate = "advert_card";

}  // namespace

// Without a GameManager instance this is false, so a break may be shown there.
bool AdvertCard::IsDuringPlay() {
    return GameManager::instance && !GameManager::GamePaused && !GameManager::GameOver &&
           !GameManager::LevelCleared;
}

AdvertCard* AdvertCard::ShowOver(engine::GameObject& host, Kind kind,
                                 VideoAdvertService::ResultCallback onResult) {
    // The callback is moved away only after the last check that can fail, so it is still here to
    // be told.
    const auto fail = [&] {
        if (onResult) onResult(ShowResult::Failed);
        return nullptr;
    };
    if (kind == Kind::Break && IsDuringPlay()) {
        spdlog::warn("an advertising break was asked for during play; none is shown");
        return fail();
    }
    engine::Scenes& scenes = host.runtime().scenes();
    engine::LoadError error;
    const engine::Template* card = scenes.FindTemplate(kCardTemplate, error);
    engine::GameObject* shown = card ? scenes.Instantiate(*card, &host.transform()) : nullptr;
    AdvertCard* behaviour = shown ? shown->FindComponent<AdvertCard>() : nullptr;
    if (!behaviour) {
        spdlog::error("the advert card cannot be drawn: {}",
                      card ? "its template has no AdvertCard" : error.ToString());
        if (shown) host.runtime().Destroy(*shown);
        return fail();
    }
    behaviour->Setup(kind, std::move(onResult));
    return behaviour;
}

void AdvertCard::Setup(Kind kind, VideoAdvertService::ResultCallback onResult) {
    kind_ = kind;
    onResult_ = std::move(onResult);
    if (engine::Text* title = Title.get())
        title->text = kind == Kind::Rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    if (engine::Text* message = Message.get()) {
        message->text = kind == Kind::Rewarded ? "Watch to the end for 3 coins and 300 cash"
                                               : "New drones and missiles wait for you in the hangar";
    }
    // Sets the button, countdown and bar at once instead of leaving the template's values until
    // the first Update.
    Refresh();
}

void AdvertCard::Skip() {
    if (elapsed_ < skipAfterSeconds) return;
    End(ShowResult::Skipped);
}

// Breaks come while the game clock is all but stopped, so the card keeps real time.
void AdvertCard::Update() {
    if (ended_) return;
    if (kind_ == Kind::Break && IsDuringPlay()) return End(ShowResult::Skipped);
    elapsed_ += runtime().clock().unscaledDeltaTime();
    if (elapsed_ >= lengthSeconds) return End(ShowResult::Finished);
    Refresh();
}

void AdvertCard::Refresh() {
    const bool skippable = elapsed_ >= skipAfterSeconds;
    if (engine::GameObject* skip = SkipButton.get()) skip->SetActive(skippable);
    if (engine::Text* countdown = Countdown.get()) {
        // With a skip time of 5 and a length of 15, 3.2 seconds elapsed shows "Skip in 2" and 6.5
        // shows "9 s".
        const float waitFor = skippable ? lengthSeconds - elapsed_ : skipAfterSeconds - elapsed_;
        const int seconds = static_cast<int>(std::ceil(std::max(waitFor, 0.0f)));
        countdown->text = skippable ? std::to_string(seconds) + " s" : "Skip in " + std::to_string(seconds);
    }
    if (engine::Image* progress = Progress.get())
        progress->fillAmount = std::min(elapsed_ / lengthSeconds, 1.0f);
}

void AdvertCard::End(ShowResult result) {
    runtime().Destroy(gameObject());
    Report(result);
}

// Delivers one result at most. The flag is set before the callback runs, so a later call from
// OnDestroy, or one made inside the callback, returns at once.
void AdvertCard::Report(ShowResult result) {
    if (ended_) return;
    ended_ = true;
    if (onResult_) std::exchange(onResult_, nullptr)(result);
}

// A card torn down before it ended (the program quits under it) did not show its advert through.
void AdvertCard::OnDestroy() {
    Report(ShowResult::Failed);
}
