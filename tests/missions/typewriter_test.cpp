// The two typewriters: the pace of the letters, which control follows which message of the briefing, and
// what repeating and restarting do to the label and to the continue control.
#include <algorithm>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/ui/text.h"
#include "missions/instructions_typing.h"
#include "missions/stage_fixture.h"
#include "missions/typing.h"

namespace missions_test {
namespace {

class TypewriterTest : public StageFixture {
  protected:
    /// The briefing label with its typing sound, the two continue controls (hidden), and the mission's
    /// messages.
    void BuildBriefing(std::vector<std::string> messages) {
        manager->Instructions = std::move(messages);
        engine::GameObject& panel = Create("BriefingText");
        label = &panel.AddComponent<engine::Text>();
        label->text = "left from the scene";
        sound = &AddSource(panel, true);
        close = &Create("CloseButton", glm::vec3(0.0f), false);
        next = &Create("NextButton", glm::vec3(0.0f), false);
        typing = &panel.AddComponent<InstructionsTyping>();
        typing->CloseButton = close;
        typing->NextButton = next;
    }
    /// Runs frames until the label stops changing for a second, at most `limit` seconds.
    void TypeOut(float limit = 10.0f) {
        std::string last = label->text;
        int still = 0;
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f) && still < 60; ++frame) {
            Frames(1);
            still = label->text == last ? still + 1 : 0;
            last = label->text;
        }
    }

    engine::Text* label = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::GameObject* close = nullptr;
    engine::GameObject* next = nullptr;
    InstructionsTyping* typing = nullptr;
};

TEST_F(TypewriterTest, TheBriefingShowsNextAfterEveryMessageButTheLastAndCloseAfterTheLast) {
    struct Case {
        std::vector<std::string> messages;
        // What the label shows after each message, and which control then appears.
        std::vector<std::string> shown;
        std::vector<const char*> control;
    };
    const Case cases[] = {
        {{"Hold fire"}, {"Hold fire"}, {"close"}},
        {{"Go", "Now"}, {"Go", "Now"}, {"next", "close"}},
        {{"One", "Two", "Three"}, {"One", "Two", "Three"}, {"next", "next", "close"}},
        // An empty message types nothing, and nothing moves the briefing on.
        {{""}, {""}, {"none"}},
        {{"Look", ""}, {"Look", ""}, {"next", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.messages));
        Restart();
        BuildBriefing(c.messages);
        for (size_t m = 0; m < c.messages.size(); ++m) {
            SCOPED_TRACE(m);
            if (m > 0) {
                next->SetActive(false);
                typing->Next();
            }
            TypeOut();
            EXPECT_EQ(label->text, c.shown[m]);
            const std::string control = close->activeSelf() ? (next->activeSelf() ? "both" : "close")
                                                            : (next->activeSelf() ? "next" : "none");
            EXPECT_EQ(control, c.control[m]);
            EXPECT_EQ(typing->stop, !c.messages[m].empty());
        }
    }
}

TEST_F(TypewriterTest, ATapFinishesThePageAndTheNextTapTurnsIt) {
    BuildBriefing({"Drag to aim the camera.", "Hold FIRE.", "Good hunting."});
    typing->letterpause = 0.1f;
    Seconds(0.35f);
    ASSERT_LT(label->text.size(), std::string("Drag to aim the camera.").size()) << "still typing";
    typing->CompletePage();
    EXPECT_EQ(label->text, "Drag to aim the camera.");
    EXPECT_TRUE(typing->stop);
    EXPECT_FALSE(sound->isPlaying()) << "the typing sound ends with the page";
    EXPECT_TRUE(next->activeSelf()) << "a finished page offers to go on at once";
    Seconds(1.0f);
    EXPECT_EQ(label->text, "Drag to aim the camera.") << "the stopped typist adds nothing more";

    typing->CompletePage();
    EXPECT_FALSE(next->activeSelf());
    Frames(2);
    typing->CompletePage();
    EXPECT_EQ(label->text, "Hold FIRE.");
    typing->CompletePage();
    Frames(2);
    typing->CompletePage();
    EXPECT_EQ(label->text, "Good hunting.");
    EXPECT_TRUE(close->activeSelf()) << "the last page offers to close";
    typing->CompletePage();
    EXPECT_EQ(label->text, "Good hunting.") << "past the last page a tap changes nothing";
}

TEST_F(TypewriterTest, LettersComeAtTheirPaceWithTheTypingSoundRunning) {
    BuildBriefing({"Déjà vu"});
    Frames(1);
    // The first letter at once, then one every 0.1 s; a letter is a character, never half of one.
    EXPECT_EQ(label->text, "D");
    EXPECT_TRUE(sound->isPlaying());
    Seconds(0.25f);
    EXPECT_EQ(label->text, "Déj");
    Seconds(0.4f);
    EXPECT_EQ(label->text, "Déjà vu");
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(typing->stop);
    // The close control follows the last letter after a short pause.
    EXPECT_FALSE(close->activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(TypewriterTest, RepeatWhileTypingRunsTwoTypistsAndTheFirstToFinishTheCountEnablesContinue) {
    BuildBriefing({"abcdef"});
    Seconds(0.25f);
    ASSERT_EQ(label->text, "abc");
    typing->Repeat();
    EXPECT_EQ(label->text, "a") << "a repeat clears the label and types its first letter at once";
    TypeOut();
    // The first run adds what it had left (d, e, f), the second the whole message.
    std::string letters = label->text;
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "abcddeeff");
    EXPECT_TRUE(close->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(typing->stop);
}

TEST_F(TypewriterTest, StartTypingAfterTheMessageAppendsACopyAndNeverEnablesContinueAgain) {
    BuildBriefing({"Go"});
    TypeOut();
    ASSERT_TRUE(close->activeSelf());
    close->SetActive(false);
    typing->startTyping();
    TypeOut();
    EXPECT_EQ(label->text, "GoGo");
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(TypewriterTest, TheObjectiveIsTypedAfterTheLabelsOwnTextAndRepeatStartsItAfresh) {
    ProfileStore(runtime->store()).SetString(profile_keys::kLevelObjective, "Take the bridge");
    engine::GameObject& object = Create("Objective");
    label = &object.AddComponent<engine::Text>();
    label->text = "Objective: ";
    sound = &AddSource(object, true);
    auto& objective = object.AddComponent<Typing>();
    TypeOut();
    EXPECT_EQ(label->text, "Objective: Take the bridge");
    EXPECT_TRUE(objective.stop);
    EXPECT_FALSE(sound->isPlaying());
    objective.Repeat();
    EXPECT_TRUE(sound->isPlaying());
    TypeOut();
    EXPECT_EQ(label->text, "Take the bridge");
    EXPECT_FALSE(sound->isPlaying());
    objective.startTyping();
    TypeOut();
    EXPECT_EQ(label->text, "Take the bridgeTake the bridge");
    EXPECT_TRUE(sound->isPlaying())
        << "a copy typed on top never reaches the last letter that stops the sound";
}

}  // namespace
}  // namespace missions_test
