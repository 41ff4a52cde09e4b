// The challenge board fed by real kills of ground units, the completed-count label, and the objective and
// end-message labels, through real frames of a mission scene.
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "missions/level_arrangment_ui.h"
#include "missions/mission_objective_text.h"
#include "missions/set_mission_objective.h"
#include "missions/set_value_challeges_com.h"
#include "objectives_fixture.h"

namespace {

namespace keys = profile_keys;

constexpr int kMission = 4;  // build index 7

class ChallengeBoardTest : public ObjectivesFixture {
  protected:
    ChallengeBoardTest()
        : completedIcon(engine::Texture::Create("done", {1, 1}, {0, 255, 0, 255})),
          inProgressIcon(engine::Texture::Create("open", {1, 1}, {255, 255, 0, 255})) {}

    /// The selected mission's profile: its total, its completed count and the slot texts "Slot 0", ...
    void Profile(int total, int completed) {
        ProfileStore store = profile();
        store.SetInt(keys::kMissionSelected, kMission);
        store.SetInt(keys::TotalChallenges(kMission), total);
        store.SetInt(keys::CompletedChallenges(kMission), completed);
        for (int slot = 0; slot < kRows; ++slot)
            store.SetString(keys::Challenges(slot), "Slot " + std::to_string(slot));
    }
    /// Opens the mission with a board of kRows rows handed to the menu handler, as the scene wires it.
    LevelArrangment_UI& OpenWithBoard() {
        OpenMission(7);
        engine::GameObject& panel = runtime->CreateObject("ChallengeBoard");
        panel.SetActive(false);
        board = &runtime->CreateObject("Board").AddComponent<LevelArrangment_UI>();
        board->ChallengesMenu = &panel.AddComponent<Menu>();
        for (int slot = 0; slot < kRows; ++slot) {
            engine::GameObject& row = runtime->CreateObject("Row" + std::to_string(slot), &panel.transform());
            board->Challenges.emplace_back(&row);
            board->ChallengesText.emplace_back(&Label("Text", &row, "?"));
            board->CompletedText.emplace_back(&Label("Status", &row, "?"));
            board->StatusImage.emplace_back(
                &runtime->CreateObject("Icon", &row.transform()).AddComponent<engine::Image>());
        }
        board->CompletedImage = completedIcon;
        board->InProgressImage = inProgressIcon;
        menus->LevelUI = board;
        return *board;
    }
    /// Kills `count` fresh units of `tag` through their own death routine.
    void Kill(const std::string& tag, int count) {
        std::vector<EnemyAI*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(&Unit(tag));
        Frames(1);
        for (EnemyAI* unit : units)
            unit->Destroy_Me();
        Frames(10);
    }
    /// Each row as "active|text|status|icon", icon "done", "open" or "-".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int slot = 0; slot < kRows; ++slot) {
            const engine::Sprite& icon = board->StatusImage[slot]->sprite;
            rows.push_back(std::string(board->Challenges[slot]->activeSelf() ? "on" : "off") + "|" +
                           board->ChallengesText[slot]->text + "|" + board->CompletedText[slot]->text + "|" +
                           (icon == completedIcon    ? "done"
                            : icon == inProgressIcon ? "open"
                                                     : "-"));
        }
        return rows;
    }
    int Completed() { return profile().GetInt(keys::CompletedChallenges(kMission)); }

    static constexpr int kRows = 4;
    engine::Sprite completedIcon;
    engine::Sprite inProgressIcon;
    LevelArrangment_UI* board = nullptr;
};

TEST_F(ChallengeBoardTest, SetUpShowsTheMissionsRowsWithTheirStatus) {
    struct Case {
        int total;
        int completed;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // A total never written by the selection screen: no rows at all.
        {0,
         0,
         {"off|Slot 0|IN PROGRESS|open", "off|Slot 1|IN PROGRESS|open", "off|Slot 2|IN PROGRESS|open",
          "off|Slot 3|IN PROGRESS|open"}},
        {3,
         1,
         {"on|Slot 0|COMPLETED|done", "on|Slot 1|IN PROGRESS|open", "on|Slot 2|IN PROGRESS|open",
          "off|Slot 3|IN PROGRESS|open"}},
        // More challenges than the scene has rows: every row shows, nothing is read past the arrays.
        {6,
         4,
         {"on|Slot 0|COMPLETED|done", "on|Slot 1|COMPLETED|done", "on|Slot 2|COMPLETED|done",
          "on|Slot 3|COMPLETED|done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.completed) + " of " + std::to_string(c.total));
        Profile(c.total, c.completed);
        OpenWithBoard();
        Frames(1);
        EXPECT_TRUE(board->ChallengesMenu->gameObject().activeSelf());
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(ChallengeBoardTest, TheNextOpenSlotCompletesWhicheverKindGetsThereFirst) {
    Profile(3, 0);
    OpenWithBoard();
    board->Ch_Tank_value = 3;
    board->Ch_Human_value = 5;
    Kill("Tank", 2);
    Kill("Human", 5);
    EXPECT_EQ(Completed(), 1);
    Kill("Tank", 1);
    EXPECT_EQ(Completed(), 2);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"on|Slot 0|COMPLETED|done", "on|Slot 1|COMPLETED|done",
                                        "on|Slot 2|IN PROGRESS|open", "off|Slot 3|IN PROGRESS|open"}));
    // Kills pay by kind; each challenge adds 100 to the cash and to the mission's earnings.
    EXPECT_EQ(profile().GetInt(keys::kMoney), 5 * 10 + 3 * 20 + 2 * 100);
    EXPECT_EQ(GameManager::LevelCash, 5 * 10 + 3 * 20 + 2 * 100);
}

TEST_F(ChallengeBoardTest, AKindCompletesOncePerPlayAndAgainInALaterPlay) {
    Profile(3, 0);
    OpenWithBoard();
    board->Ch_Human_value = 2;
    board->Ch_Heli_value = 0;  // no challenge for helicopters, however many fall
    Kill("Human", 6);
    Kill("Heli", 3);
    Kill("Selector", 2);
    EXPECT_EQ(Completed(), 1);
    // The counts start again with the next play; the completion stays.
    OpenWithBoard();
    board->Ch_Human_value = 2;
    Frames(1);
    EXPECT_EQ(Rows()[0], "on|Slot 0|COMPLETED|done");
    Kill("Human", 2);
    EXPECT_EQ(Completed(), 2);
    EXPECT_EQ(Rows()[1], "on|Slot 1|COMPLETED|done");
}

TEST_F(ChallengeBoardTest, NothingMoreIsCountedOrPaidOnceAllAreDone) {
    Profile(2, 2);
    ProfileStore store = profile();
    OpenWithBoard();
    board->Ch_Human_value = 1;
    Kill("Human", 3);
    EXPECT_EQ(Completed(), 2);
    EXPECT_EQ(store.GetInt(keys::kMoney), 3 * 10) << "only the kills pay";
    // Challenges added later (a new total from the selection screen) find the kills of this play uncounted.
    store.SetInt(keys::TotalChallenges(kMission), 3);
    Kill("Human", 1);
    EXPECT_EQ(Completed(), 3);
}

TEST_F(ChallengeBoardTest, TheCountLabelShowsTheSelectedMissionsCompletedOverTotal) {
    struct Case {
        int total;
        int completed;
        const char* shown;
    };
    const Case cases[] = {{0, 0, "0/0"}, {3, 2, "2/3"}, {5, 5, "5/5"}};
    for (const Case& c : cases) {
        ProfileStore store = profile();
        store.SetInt(keys::kMissionSelected, kMission);
        store.SetInt(keys::TotalChallenges(kMission), c.total);
        store.SetInt(keys::CompletedChallenges(kMission), c.completed);
        // Another mission's keys must not leak into the label.
        store.SetInt(keys::TotalChallenges(kMission + 1), 9);
        store.SetInt(keys::CompletedChallenges(kMission + 1), 7);
        OpenMission(7);
        engine::Text& label = Label("Count", nullptr, "-");
        auto& count = label.gameObject().AddComponent<SetValueChallegesCom>();
        Frames(1);
        count.Challenges();
        EXPECT_EQ(label.text, c.shown);
    }
}

using ObjectiveLabelTest = ObjectivesFixture;

TEST_F(ObjectiveLabelTest, ShowsTheObjectiveOrAnEndMessageWithItsPanelTitle) {
    struct Case {
        bool objective;
        bool clear;
        bool failed;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {true, true, false, "Destroy the depot", "Title"},  // the first flag set wins
        {false, true, true, "Well flown", "Mission Accomplished!"},
        {false, false, true, "The depot stands", "Mission Failed!"},
        {false, false, false, "unchanged", "Title"},
    };
    for (const Case& c : cases) {
        ProfileStore store = profile();
        store.SetString(keys::kLevelObjective, "Destroy the depot");
        store.SetString(keys::kClearMessage, "Well flown");
        store.SetString(keys::kFailedMessage, "The depot stands");
        OpenMission(7);
        engine::GameObject& panel = runtime->CreateObject("EndPanel");
        engine::Text& title = Label("Title", &panel, "Title");
        engine::Text& message = Label("Message", &panel, "unchanged");
        auto& objective = message.gameObject().AddComponent<SetMissionObjective>();
        objective.isObjectiveText = c.objective;
        objective.isClearMessage = c.clear;
        objective.isFailedMessage = c.failed;
        Frames(1);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(title.text, c.title);
    }
}

TEST_F(ObjectiveLabelTest, ThePlaceholderNamesMissionsOneToTwelveEveryFrame) {
    struct Case {
        int mission;
        const char* shown;
    };
    const Case cases[] = {
        {1, "Mission one Objective"},     {7, "Mission seven Objective"}, {12, "Mission twelve Objective"},
        {0, "Mission twelve Objective"},  // outside one to twelve the label keeps what it shows
        {13, "Mission twelve Objective"}, {3, "Mission three Objective"},
    };
    OpenMission(7);
    engine::Text& label = Label("Objective", nullptr, "");
    label.gameObject().AddComponent<MissionObjectiveText>();
    for (const Case& c : cases) {
        profile().SetInt(keys::kMissionSelected, c.mission);
        Frames(1);
        EXPECT_EQ(label.text, c.shown) << c.mission;
    }
}

}  // namespace
