/*
 * Decides when a placement may show a card and passes the caller's callback on to that card. Show
 * stores the card in shown_ and the next due time in readyAt_; IsReady reads both, so one card
 * blocks every placement while each kind refills on its own timer.
 */
#include "services/local_video_adverts.h"

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace {

bool IsRewarded(std::string_view placement) {
    return placement == LocalVideoAdverts::kRewardedPlacement;
}

bool IsKnownPlacement(std::string_view placement) {
    return placement.empty() || placement == "video" || IsRewarded(placement);
}

}  // namespace

LocalVideoAdverts::LocalVideoAdverts(engine::GameObject& host) : host_(&host) {}

void LocalVideoAdverts::Initialize(std::string_view gameId, bool testMode) {
    initialized_ = true;
    spdlog::debug("video adverts: the game's own cards for game {}{}", gameId,
                  testMode ? " (test mode)" : "");
}

double LocalVideoAdverts::Now() const {
    const engine::GameObject* host = host_.get();
    return host ? host->runtime().clock().preciseUnscaledTime() : 0.0;
}

bool LocalVideoAdverts::IsReady(std::string_view placement) const {
    if (!initialized_ || !host_ || shown_ || !IsKnownPlacement(placement)) return false;
    // The empty text and "video" share the empty key, so showing either one delays both.
    const auto due = readyAt_.find(IsRewarded(placement) ? kRewardedPlacement : std::string_view());
    // A placement with no entry has not been shown yet and is ready at once.
    return due == readyAt_.end() || Now() >= due->second;
}

void LocalVideoAdverts::Show(std::string_view placement, ResultCallback onResult) {
    engine::GameObject* host = host_.get();
    if (!IsReady(placement) || !host) {
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    const bool rewarded = IsRewarded(placement);
    const auto kind = rewarded ? AdvertCard::Kind::Rewarded : AdvertCard::Kind::Break;
    shown_ = AdvertCard::ShowOver(*host, kind, std::move(onResult));
    // ShowOver took the callback and reports the failure itself; returning here leaves the refill
    // time unchanged.
    if (!shown_) return;
    // Counted from when the card appears, not from when it closes: a break shown at 100 is due
    // again at 160, a rewarded card at 110.
    readyAt_[std::string(rewarded ? kRewardedPlacement : std::string_view())] =
        Now() + (rewarded ? kRewardedRefillSeconds : kBreakRefillSeconds);
}
