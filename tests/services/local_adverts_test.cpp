// The game's own advert cards: drawn from the real card template, timed on the real clock (breaks come while
// the game is paused), paying only when a rewarded card runs to its end, and never covering play.
#include <gtest/gtest.h>

#include <memory>

#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "services/ad_network_controller.h"
#include "services/advert_card.h"
#include "services/advert_controller.h"

namespace {

namespace keys = profile_keys;

// Runs the advert components in a bare runtime without loading a scene, and steps it frame by
// frame so that card timing can be checked to a fraction of a second. Each test asks the shared
// AdvertController for an advert, lets time pass, then looks in the world for an AdvertCard.
// Payment is read back from the profile held in the same runtime's store. Every test gets a new
// fixture and so a new runtime, but the static GameManager state outlives it and has to be set by
// hand.
class LocalAdvertsTest : public ::testing::Test {
  protected:
    LocalAdvertsTest() {
        // The classes are registered before any object or component is made. The runtime already
        // exists here because its member initialiser runs before this body.
        RegisterGameClasses(runtime->registry());
        engine::GameObject& object = runtime->CreateObject("Adverts");
        object.AddComponent<AdvertController>();
        object.AddComponent<AdNetworkController>();
        GameManager::instance.reset();
    }

    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.1 s gives 6 frames even if the float
        // product lands just under 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            runtime->Frame(1.0f / 60.0f);
    }
    AdvertCard* Card() const {
        const auto cards = runtime->world().FindObjectsOfType<AdvertCard>();
        // No card is a normal answer here, and calling front() on an empty list would be
        // undefined.
        return cards.empty() ? nullptr : cards.front();
    }
    ProfileStore profile() { return ProfileStore(runtime->store()); }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{1, std::filesystem::path(VALKORETH_SOURCE_DIR) / "assets"});
};

TEST_F(LocalAdvertsTest, ARewardedCardPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* watch;
        float skipAt;  // seconds into the card; 0 never skips
        bool paid;
    };
    const Case cases[] = {{"to the end", 0.0f, true}, {"skipped after 2.5 s", 2.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watch);
        profile().SetInt(keys::kCoins, 0);
        profile().SetInt(keys::kMoney, 0);
        Seconds(11.0f);  // the rewarded placement refills between cases
        AdvertController::instance->ShowRewardVideo("rewardedVideo");
        Seconds(1.0f);
        AdvertCard* card = Card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->kind(), AdvertCard::Kind::Rewarded);
        EXPECT_FALSE(card->SkipButton->activeSelf()) << "no skip in the first 2 seconds";
        card->Skip();
        Seconds(0.1f);
        // This stops the test if the card has gone, since the pointer is used again below.
        ASSERT_EQ(Card(), card) << "an early skip is refused";
        if (c.skipAt > 0.0f) {
            // The card has already run 1.0 + 0.1 s, so a skip at 2.5 s waits another 1.4 s.
            Seconds(c.skipAt - 1.1f);
            EXPECT_TRUE(card->SkipButton->activeSelf());
            card->Skip();
        } else {
            // With the 1.1 s already run, this brings the unskipped card to 6.2 s.
            Seconds(5.1f);
        }
        Seconds(0.1f);
        EXPECT_EQ(Card(), nullptr);
        EXPECT_EQ(profile().GetInt(keys::kCoins), c.paid ? 3 : 0);
        EXPECT_EQ(profile().GetInt(keys::kMoney), c.paid ? 300 : 0);
    }
}

TEST_F(LocalAdvertsTest, BreaksSoonAfterABreakFallBackToTheNetworkWhichShowsEverySecondOne) {
    Seconds(1.5f);  // the network's first interstitial has loaded
    const char* expected[] = {"video card", "interstitial card", "nothing", "interstitial card"};
    for (const char* shown : expected) {
        SCOPED_TRACE(shown);
        AdvertController::instance->ShowAd("");
        const bool card = Card() != nullptr;
        // Only the presence of a card is compared; the kind named in the list appears just in the
        // trace.
        EXPECT_EQ(card, std::string(shown) != "nothing");
        // Requests therefore fall 6.5 s apart, at 1.5, 8, 14.5 and 21 s.
        Seconds(6.5f);  // a break card closes by itself after 6 seconds
        EXPECT_EQ(Card(), nullptr);
    }
}

TEST_F(LocalAdvertsTest, ABreakNeverCoversPlay) {
    runtime->CreateObject("GameManager").AddComponent<GameManager>();
    Seconds(0.1f);
    AdvertController::instance->ShowAd("");
    EXPECT_EQ(Card(), nullptr) << "asked for during play";
    GameManager::GamePaused = true;
    AdvertController::instance->ShowAd("");
    ASSERT_NE(Card(), nullptr) << "asked for at a pause";
    GameManager::GamePaused = false;
    Seconds(0.1f);
    EXPECT_EQ(Card(), nullptr) << "play resumed under the card";
}

}  // namespace
