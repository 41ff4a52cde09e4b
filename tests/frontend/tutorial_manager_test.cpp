// The guided tour: which control each step highlights, where its panel and pointer line go, which panel shows
// which instruction, the launcher's path through step 5, and the first-run purse.
#include "frontend/tutorial_manager.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/progression_fixture.h"

namespace frontend_test {
namespace {

// Fixture for the tour tests. BuildTour sets up a canvas with controls, panels and anchors and
// starts the tour; a test then calls ChangeInputFromHere with a step number and reads the outcome
// through HighlightedControls, ShownTexts and ScreenOf. Those readers dereference tour, so
// BuildTour has to run first.
class TutorialManagerTest : public ProgressionFixture {
  protected:
    // The flag is static and outlives the fixture. Left set, it would send step 5 of a later test
    // down the launcher's path.
    ~TutorialManagerTest() override { TutorialManager::GoToOtherPoint = false; }

    // Positions are relative to the parent and the turn is in degrees about z, so the same numbers
    // under another parent mean another place on the screen.
    engine::RectTransform& Rect(const std::string& name, glm::vec2 position, engine::GameObject* parent,
                                float turn = 0.0f) {
        engine::GameObject& object = Create(name, true, parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(position);
        object.transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, turn));
        return rect;
    }
    /// A panel of the tour at `position` with one label; returns the label.
    engine::Text& TourPanel(const std::string& name, glm::vec2 position, engine::RectTransform** panel) {
        *panel = &Rect(name, position, canvas);
        // The label is made a child of its panel, so hiding the panel also makes the label
        // inactive in the hierarchy. ShownTexts relies on that.
        engine::Text& label = Label(name + "Text", &(*panel)->gameObject());
        label.gameObject().AddComponent<engine::RectTransform>();
        return label;
    }
    /// The tour on a canvas: 23 controls, the panels and some anchors; Start runs.
    void BuildTour(int tutorialLevel = 0) {
        // Level 0 leaves the key unwritten, as in the profile of a player who has never started
        // the game.
        if (tutorialLevel) profile().SetInt("TutorialLevel", tutorialLevel);
        canvas = &Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The tour object is created inactive so that its fields can all be filled in before it
        // starts. SetActive and the single frame at the end of this method then run Start.
        engine::GameObject& tourObject = Create("Tour", false, canvas);
        tour = &tourObject.AddComponent<TutorialManager>();
        for (int i = 0; i < 23; ++i) {
            engine::GameObject& control = Create("Control" + std::to_string(i), true, canvas);
            control.AddComponent<engine::Canvas>();
            // The animator starts disabled, so finding it enabled later means that the tour
            // switched it on.
            control.AddComponent<engine::Animator>().SetEnabled(false);
            tour->MenuButtons.push_back(&control);
        }
        engine::RectTransform* panel = nullptr;
        // The variable panel is overwritten by each TourPanel call. Lines and panel fields that
        // use it must directly follow the call that made their panel: Line3 belongs to Penal3,
        // LineBuyPenal to BuyPenal.
        tour->myObjText1 = &TourPanel("Penal1", {0, -200}, &panel);
        tour->TextPenal2 = &TourPanel("Penal2", {100, 100}, &panel);
        tour->Penal2 = panel;
        tour->TextPenal2A = &TourPanel("Penal2A", {100, -300}, &panel);
        tour->TextPenal3 = &TourPanel("Penal3", {0, 0}, &panel);
        tour->Penal3 = panel;
        tour->Line3 = &Rect("Line3", {0, 0}, &panel->gameObject());
        tour->TextPenal4 = &TourPanel("Penal4", {0, 0}, &panel);
        tour->Penal4 = panel;
        tour->TextBuyPenal = &TourPanel("BuyPenal", {0, -230}, &panel);
        tour->LineBuyPenal = &Rect("LineBuyPenal", {0, 0}, &panel->gameObject());
        tour->Penal3Pos2 = &Rect("Penal3Pos2", {-280, 186}, canvas);
        // This anchor is turned by 90 degrees while Line3 starts at 0, so a line that copied the
        // position but not the rotation would be noticed.
        tour->Line3Pos2 = &Rect("Line3Pos2", {-60, 50}, canvas, 90.0f);
        tour->Point1 = &Rect("Point1", {-130, -160}, canvas);
        tour->StartCoins = 300;
        tour->StartCash = 6000;
        // The model's name doubles as the profile key that the purse test reads back.
        tour->StandardModels = {"M60MiniGun"};
        tourObject.SetActive(true);
        Frames(1);
    }
    // A highlight consists of two switches, the canvas's overrideSorting and the animator's
    // enabled state. They must agree; a mismatch fails the test here and names the control.
    bool Highlighted(int control) const {
        const engine::GameObject& object = *tour->MenuButtons[static_cast<size_t>(control)];
        const bool sorted = object.FindComponent<engine::Canvas>()->overrideSorting;
        EXPECT_EQ(sorted, object.FindComponent<engine::Animator>()->enabled()) << "control " << control;
        return sorted;
    }
    // The scan runs upwards from control 0, so expected lists have to be in ascending order.
    std::vector<int> HighlightedControls() const {
        std::vector<int> on;
        for (int i = 0; i < 23; ++i)
            if (Highlighted(i)) on.push_back(i);
        return on;
    }
    /// The panels shown, by their label's text.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> shown;
        // The labels are visited in this fixed order, which is also the order of the result when
        // several panels are open.
        for (const auto* label : {&tour->myObjText1, &tour->TextPenal2, &tour->TextPenal2A, &tour->TextPenal3,
                                  &tour->TextPenal4, &tour->TextBuyPenal}) {
            if (label->get()->gameObject().activeInHierarchy()) shown.push_back(label->get()->text);
        }
        return shown;
    }
    // Panels, lines and anchors can have different parents, so their anchored positions are not
    // comparable. Mapping each one's local origin to the screen gives a common measure.
    static glm::vec2 ScreenOf(const engine::RectTransform& rect) {
        return rect.LocalToScreen(glm::vec2(0.0f));
    }

    engine::GameObject* canvas = nullptr;
    TutorialManager* tour = nullptr;
};

TEST_F(TutorialManagerTest, EachStepHighlightsItsControlAndShowsOnlyItsPanel) {
    BuildTour();
    // No step has been requested yet: starting the tour is enough to enter step 0.
    EXPECT_EQ(HighlightedControls(), std::vector<int>{0});
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"It's time for Basic Training at Headquarter"});
    tour->ChangeInputFromHere(2);
    EXPECT_EQ(HighlightedControls(), std::vector<int>{2});
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Select the Heavy Drone from Hanger"});
    tour->ChangeInputFromHere(18);
    EXPECT_EQ(HighlightedControls(), std::vector<int>{18});
    // Texts are compared exactly, including the two spaces before "Accuracy".
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Want to Upgrade Launcher Rocket  Accuracy"});
    // A step beyond the table changes only the highlight.
    tour->ChangeInputFromHere(40);
    // Index 40 lies past the last control, 22, so control 18 loses its highlight and no other
    // gains one.
    EXPECT_EQ(HighlightedControls(), std::vector<int>{});
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Want to Upgrade Launcher Rocket  Accuracy"});
}

TEST_F(TutorialManagerTest, ThePanelAndItsLineGoToTheirAnchorsOnTheScreen) {
    BuildTour();
    tour->ChangeInputFromHere(9);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Upgrade M135 Mini Gun Damage"});
    const glm::vec2 panelAt = ScreenOf(*tour->Penal3);
    const glm::vec2 anchorAt = ScreenOf(*tour->Penal3Pos2);
    EXPECT_NEAR(panelAt.x, anchorAt.x, 0.01f);
    EXPECT_NEAR(panelAt.y, anchorAt.y, 0.01f);
    // The line sits inside its panel, which has just moved: it still lands on its own anchor.
    const glm::vec2 lineAt = ScreenOf(*tour->Line3);
    // If the line were placed at (-60, 50) before the panel moved from (0, 0) to (-280, 186), the
    // move would carry it along to (-340, 236). The panel therefore has to be placed first.
    const glm::vec2 lineAnchorAt = ScreenOf(*tour->Line3Pos2);
    EXPECT_NEAR(lineAt.x, lineAnchorAt.x, 0.01f);
    EXPECT_NEAR(lineAt.y, lineAnchorAt.y, 0.01f);
    // glm::eulerAngles returns radians, hence the conversion before comparing with 90.
    const glm::vec3 turn = glm::degrees(glm::eulerAngles(tour->Line3->transform().rotation()));
    EXPECT_NEAR(turn.z, 90.0f, 0.01f);
}

TEST_F(TutorialManagerTest, TheBuyStepNamesTheDroneFirstAndTheLauncherAfterwards) {
    BuildTour();
    // This reads whether the canvas itself is enabled, a different switch from the overrideSorting
    // that Highlighted checks.
    auto canvasOn = [&](int control) {
        return tour->MenuButtons[static_cast<size_t>(control)]->FindComponent<engine::Canvas>()->enabled();
    };
    // Controls 8 and 4 trade places: step 8 leaves the canvas of 4 off, and step 4 turns it on
    // while turning that of 8 off.
    tour->ChangeInputFromHere(8);
    EXPECT_TRUE(canvasOn(8));
    EXPECT_FALSE(canvasOn(4));
    tour->ChangeInputFromHere(4);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"To Purchase Heavy Drone Click on Cash Button"});
    EXPECT_FALSE(canvasOn(8));
    EXPECT_TRUE(canvasOn(4));
    EXPECT_NEAR(ScreenOf(*tour->LineBuyPenal).x, ScreenOf(*tour->Point1).x, 0.01f);
    // Asking for the same step again moves the text on from the drone to the launcher, so the
    // number of visits matters as well as the step.
    tour->ChangeInputFromHere(4);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"To Purchase Launcher Rocket Click on Cash Button"});
}

TEST_F(TutorialManagerTest, OnTheLaunchersPathStepFiveShowsStepSixteen) {
    BuildTour();
    tour->ChangeInputFromHere(5);
    EXPECT_EQ(HighlightedControls(), std::vector<int>{5});
    EXPECT_EQ(ShownTexts(),
              std::vector<std::string>{
                  "Item Purchased Successfully. Now Click Done Button to Defend your Self from Enemy"});
    // From here on step 5 stands for step 16, in both the text shown and the control that lights
    // up.
    tour->GOToOtherPointFtn();
    tour->ChangeInputFromHere(5);
    // Control 5 keeps the highlight it had: only control 16 is switched on, and nothing switches it off.
    EXPECT_EQ(HighlightedControls(), (std::vector<int>{5, 16}));
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Want to Upgrade Damage of Launcher Rocket"});
    // Moving on clears control 5, the step that was asked for, but 16 stays lit beside 17.
    tour->ChangeInputFromHere(17);
    EXPECT_EQ(HighlightedControls(), (std::vector<int>{16, 17}));
    // After the second call, another step 17 leaves 16 dark again.
    tour->GOToOtherPointFtn();
    tour->ChangeInputFromHere(17);
    EXPECT_EQ(HighlightedControls(), std::vector<int>{17});
}

TEST_F(TutorialManagerTest, TheFirstRunPurseAndStandardModelsAreGivenOnceAndMarkTheFirstRunBegun) {
    struct Case {
        int tutorialLevel;
        int coins, cash;
    };
    // Level 0 is a first run and receives 300 coins, 6000 cash and the standard model. Level 1 has
    // already begun, so the same start gives nothing.
    for (const Case& c : {Case{0, 300, 6000}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.tutorialLevel);
        // Without a restart the second case would find the purse that the first one was given.
        Restart();
        BuildTour(c.tutorialLevel);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Cash(), c.cash);
        // Both cases end at 1 for different reasons: the tour writes it in the first, and
        // BuildTour preset it in the second.
        EXPECT_EQ(profile().GetInt("TutorialLevel"), 1);
        EXPECT_EQ(profile().GetInt("M60MiniGun"), c.tutorialLevel == 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace frontend_test
