// The indicator-layer switch and the counter labels, on a fresh runtime.
#include <gtest/gtest.h>

#include <memory>

#include "actors/enemy_ai.h"
#include "app/class_catalogue.h"
#include "core/game_manager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/counter_labels.h"
#include "hud/off_screen_canvas_toggle.h"
#include "hud/off_screen_toggle_reciever.h"

namespace {

// Fixture giving each test its own runtime, and with it its own profile store. The game's classes
// are registered before any object is made.
class HudTest : public ::testing::Test {
  protected:
    HudTest() { RegisterGameClasses(runtime.registry()); }
    // The kill counters are static and outlive the runtime, so they are zeroed here to keep one
    // test's kills out of the next one's labels.
    ~HudTest() override { GameManager::Human_killed = GameManager::HumanRpg_killed = 0; }
    ProfileStore profile() { return ProfileStore(runtime.store()); }
    engine::GameObject& Label(const char* name) {
        engine::GameObject& object = runtime.CreateObject(name);
        object.AddComponent<engine::Text>();
        return object;
    }
    std::string TextOf(engine::GameObject& object) { return object.FindComponent<engine::Text>()->text; }
    engine::Runtime runtime;
};

TEST_F(HudTest, TheLastPanelEventWinsAndAReceiverSubscribesOnce) {
    engine::GameObject& layer = runtime.CreateObject("Indicators");
    auto& group = layer.AddComponent<engine::CanvasGroup>();
    auto& receiver = layer.AddComponent<OffScreenToggleReciever>();
    receiver.thisCanvasGroup = &group;
    // Adding the component to an active object has already subscribed it. Switching it off and on
    // must release that subscription and take one again, leaving a single listener.
    receiver.SetEnabled(false);
    receiver.SetEnabled(true);
    EXPECT_EQ(OffScreenCanvasToggle::ToggleOff.listenerCount(), 1u);

    engine::GameObject& panelA = runtime.CreateObject("PanelA");
    // The panel is inactive while its component is added, so its first event comes from the
    // SetActive call below.
    panelA.SetActive(false);
    panelA.AddComponent<OffScreenCanvasToggle>();
    engine::GameObject& panelB = runtime.CreateObject("PanelB");
    panelB.SetActive(false);
    panelB.AddComponent<OffScreenCanvasToggle>();
    panelA.SetActive(true);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    panelB.SetActive(true);
    panelA.SetActive(false);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "no count is kept: B is open but the layer shows";

    // With no receiver enabled a panel changes nothing.
    receiver.SetEnabled(false);
    // Opening a panel would normally set alpha to 0. It stays at 1 because the disabled receiver
    // has unsubscribed.
    panelA.SetActive(true);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(OffScreenCanvasToggle::ToggleOff.listenerCount(), 0u);
}

TEST_F(HudTest, CounterLabelsFollowKillsAndTheScore) {
    // A total left over from earlier play, which the first frame in the scene must reset to 0.
    profile().SetInt(profile_keys::kTotalScore, 4321);
    engine::GameObject& soldiers = Label("Soldiers");
    soldiers.AddComponent<SetTextSoldiersKilled>();
    engine::GameObject& total = Label("Total");
    total.AddComponent<SetTotalScoreText>();
    engine::GameObject& popup = Label("Popup");
    popup.AddComponent<SetScoreText>();
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(profile().GetInt(profile_keys::kTotalScore), 0) << "the score counts from zero in the scene";
    EXPECT_EQ(TextOf(total), "0");

    engine::GameObject& panel = Label("Panel");
    // Kept inactive through the kills, so that the panel reads the total when it is enabled
    // further down.
    panel.SetActive(false);
    panel.AddComponent<setTotalScoreValue>();

    // One soldier of each kind, killed as the game kills them.
    for (const char* tag : {"Human", "EnemyRPG"}) {
        engine::GameObject& unit = runtime.CreateObject("Unit");
        unit.SetTag(tag);
        unit.AddComponent<EnemyAI>().scoreValue = 5;
        // This frame lets the new unit start before it is killed. In the second pass it also falls
        // between the two kills, so the pop-up handles them one at a time and ends on +605, not
        // +710.
        runtime.Frame(1.0f / 60.0f);
        unit.FindComponent<EnemyAI>()->Destroy_Me();
    }
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(TextOf(soldiers), "2");
    EXPECT_EQ(TextOf(total), "710");  // 100 + 5 and 600 + 5
    EXPECT_EQ(TextOf(popup), "+605") << "the pop-up shows what the kill added to the total";
    // Two frames more than the display time allow for rounding in the summed frame steps.
    for (int frame = 0; frame < static_cast<int>(SetScoreText::kShowSeconds * 60.0f) + 2; ++frame)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(TextOf(popup), "") << "and fades away";

    panel.SetActive(true);
    EXPECT_EQ(TextOf(panel), "710");
    // Changing the stored total directly shows that the open panel does not follow it.
    profile().SetInt(profile_keys::kTotalScore, 9);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(TextOf(panel), "710") << "shows the value of the moment it was enabled";
}

}  // namespace
