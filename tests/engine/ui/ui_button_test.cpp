// Buttons: press, release and click as fingers make them, what stops them, their tint, the data-bound click
// lists, and the presses automation and desktop keys make through the same control.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/reflect/registry.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Json;
using engine::Ref;
using ui_test::UiTest;

// The behaviour data-bound calls reach.
class Receiver : public engine::Behaviour {
  public:
    void SetNumber(int value) { calls.push_back("SetNumber " + std::to_string(value)); }
    // Records the panel's name and also switches it on, so a test can check both that the call
    // arrived and that its argument was the real object. An empty reference is recorded as
    // "nothing".
    void Show(Ref<GameObject> panel) {
        calls.push_back("Show " + (panel ? panel->name() : std::string("nothing")));
        if (panel) panel->SetActive(true);
    }
    void Poke() { calls.push_back("Poke"); }
    std::vector<std::string> calls;
    /// A singleton's field, which a click list can name instead of an object.
    static inline Ref<Receiver> live;
};

// A canvas with one button whose three events write to a journal. Tests push touches or keys, run
// frames so that the UI handles them, then compare what Take returns with the expected order.
// Receiver is registered here as well, so click lists can name its methods from data.
class UiButton : public UiTest {
  protected:
    UiButton() {
        // Has to come before any click list is decoded, since a list that names an unknown class
        // or method is refused.
        runtime.registry()
            .Class<Receiver>("UiTestReceiver")
            .Method("SetNumber", &Receiver::SetNumber)
            .Method("Show", &Receiver::Show)
            .Method("Poke", &Receiver::Poke);
        // Registers the address of the reference, not its present value, so what a test assigns
        // later is what a click sees.
        runtime.registry().Static("UiTestReceiver.live", &Receiver::live);
        canvas = &MakeCanvas();
        // 200×100 in the middle of the window.
        button = &MakeImage(*canvas, "Fire", {}, glm::vec4(1)).AddComponent<Button>();
        // Covers x 540 to 740 and y 310 to 410 in window pixels.
        button->gameObject().FindComponent<engine::RectTransform>()->sizeDelta = {200, 100};
        button->pressed.Add(this, [this] { journal.push_back("press"); });
        button->released.Add(this, [this] { journal.push_back("release"); });
        button->clicked.Add(this, [this] { journal.push_back("click"); });
    }
    // Empties the journal as it returns it, so each comparison covers only what happened since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // Decodes a click list as a scene file would.
    bool DecodeClicks(const Json& data, std::string& error) {
        engine::DecodeContext context(runtime);
        // The object that owns the list being read, as it would be when a scene is loaded.
        context.self = &button->gameObject();
        const engine::FieldInfo* field = runtime.registry().FindClass("Button")->FindField("onClick");
        const bool ok = field->decode(static_cast<engine::Component*>(button), data, context);
        // Copied out because the context ends with this function. A test reads it to learn why
        // decoding returned false.
        error = context.error;
        return ok;
    }

    GameObject* canvas = nullptr;
    Button* button = nullptr;
    std::vector<std::string> journal;
    // The window's centre, which is also the button's centre.
    static constexpr glm::vec2 kOn{640, 360};
    // 240 pixels below the centre, well past the button's lower edge at 410.
    static constexpr glm::vec2 kOff{640, 600};
};

// Two conditions make a click: the press began on the button and the finger lifts over it. What
// happens in between does not matter, so sliding off and back still clicks, while a finger that
// came down outside gets no events even when it lifts on the button.
TEST_F(UiButton, ClicksOnlyWhenTheFingerLiftsOverTheButtonItPressed) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // down at the first point, moves, up at the last
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"tap", {kOn, kOn}, {"press", "release", "click"}},
        {"lifted elsewhere", {kOn, kOff}, {"press", "release"}},
        {"off and back on", {kOn, kOff, kOn}, {"press", "release", "click"}},
        {"slid on from outside", {kOff, kOn, kOn}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(1, c.path.front());
        Frame();
        // Visits only the points between first and last. A path of two points skips the loop, so
        // in "lifted elsewhere" the lift itself carries the new position with no move before it.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            MoveTo(1, c.path[i]);
            Frame();
        }
        Up(1, c.path.back());
        Frame();
        // A second frame without input: an event reported late lands in this case's journal
        // instead of the next one's.
        Frame();
        EXPECT_EQ(Take(), c.expected);
    }
}

// Presses are counted per finger: each finger that goes down reports its own press and, unless the
// button is hidden meanwhile, its own release. The button stays pressed until the last finger has
// gone.
TEST_F(UiButton, ReleasesComeInPairsWithPressesAcrossFingersAndHiding) {
    Down(1, kOn);
    Down(2, kOn);
    Frame();
    EXPECT_TRUE(button->isPressed());
    Up(1, kOn);
    Frame();
    EXPECT_TRUE(button->isPressed()) << "the second finger still holds it";
    Up(2, kOff);
    Frame();
    // Finger 1 lifts over the button, giving release and click. Finger 2 lifts at the point below
    // it, giving a release alone.
    EXPECT_EQ(Take(), (std::vector<std::string>{"press", "press", "release", "click", "release"}));

    // Hidden under a finger, the button forgets the press and reports nothing when the finger lifts.
    Down(1, kOn);
    Frame();
    button->gameObject().SetActive(false);
    // Shown again before the finger lifts, so the missing release comes from the forgotten press
    // and not from the button being hidden at that moment.
    button->gameObject().SetActive(true);
    Up(1, kOn);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"press"}));
    EXPECT_FALSE(button->isPressed());
}

// Whether a button can be used and whether it stops pointers are separate questions. A button that
// is disabled or not interactable still covers what lies behind it; one that is hidden or faded to
// zero lets the finger through. None of them reports an event.
TEST_F(UiButton, NothingHappensWhenTheButtonCannotBeUsed) {
    struct Case {
        const char* name;
        // Each case undoes its own change, so the next starts from a working button.
        std::function<void()> apply, undo;
        bool catchesPointer;
    };
    // Sits on the canvas, so it reaches the button as a parent's group.
    auto& group = canvas->AddComponent<engine::CanvasGroup>();
    const Case cases[] = {
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; },
         true},
        {"group not interactable", [&] { group.interactable = false; }, [&] { group.interactable = true; },
         true},
        {"group faded out", [&] { group.alpha = 0; }, [&] { group.alpha = 1; }, false},
        {"behaviour disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }, true},
        {"hidden", [&] { button->gameObject().SetActive(false); },
         [&] { button->gameObject().SetActive(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        Down(1, kOn);
        Frame();
        // Asked while the finger is still down, since a lifted finger is over nothing.
        EXPECT_EQ(runtime.ui().IsPointerOverUi(1), c.catchesPointer);
        Up(1, kOn);
        Frame();
        // The automated click obeys the same conditions as a finger.
        EXPECT_FALSE(button->SimulateClick());
        EXPECT_EQ(Take(), std::vector<std::string>{});
        c.undo();
    }
    // With every change undone a normal tap works again, so the silence above came from the cases
    // and not from a broken setup.
    Tap(kOn);
    EXPECT_EQ(Take(), (std::vector<std::string>{"press", "release", "click"}));
}

// The state colour multiplies the image's own colour channel by channel: red (1, 0, 0, 1) times
// the pressed grey (0.5, 0.5, 0.5, 1) gives (0.5, 0, 0, 1), and the disabled tint takes the alpha
// from 1 to 0.25.
TEST_F(UiButton, TheTargetGraphicIsTintedByState) {
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.25f};
    button->gameObject().FindComponent<engine::Image>()->color = {1, 0, 0, 1};
    // Builds a new drawing list at each call, so it shows the state at that moment. The button is
    // the one image on the canvas, hence the first quad.
    auto colour = [&] { return Batch().quads().at(0).color; };
    EXPECT_EQ(colour(), glm::vec4(1, 0, 0, 1));
    Down(1, kOn);
    Frame();
    EXPECT_EQ(colour(), glm::vec4(0.5f, 0, 0, 1));
    Up(1, kOn);
    Frame();
    EXPECT_EQ(colour(), glm::vec4(1, 0, 0, 1));
    button->interactable = false;
    // No frame runs after the flag changes: the tint follows the state when the list is built.
    EXPECT_EQ(colour(), glm::vec4(1, 0, 0, 0.25f));
}

TEST_F(UiButton, ADragOnTheScrollViewBehindReleasesTheButtonWithoutAClick) {
    // The button is a row of a list: the scroll view owns drags that start on it.
    auto& scroll = canvas->AddComponent<engine::ScrollRect>();
    // Makes the button itself the content that scrolls.
    scroll.content = button->gameObject().FindComponent<engine::RectTransform>();
    Down(1, kOn);
    Frame();
    MoveTo(1, kOn + glm::vec2(0, 5));  // under the drag threshold: still a press
    Frame();
    EXPECT_TRUE(button->isPressed());
    // At y 400 the finger is still within the 310 to 410 the button started with, so the release
    // comes from the scroll view taking the drag and not from the finger leaving.
    MoveTo(1, kOn + glm::vec2(0, 40));
    Frame();
    EXPECT_FALSE(button->isPressed());
    // Lifts at the point where the press began, and still no click follows, because the drag has
    // already ended the press.
    Up(1, kOn);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"press", "release"}));
}

// The calls run in list order, and each argument is turned into its method's parameter type: 7
// into an int, a path into an object reference. Poke takes none, so its entry leaves the key out.
TEST_F(UiButton, DataBoundClicksCallRegisteredMethodsWithTheirArguments) {
    GameObject& manager = runtime.CreateObject("Manager");
    auto& receiver = manager.AddComponent<Receiver>();
    GameObject& panel = runtime.CreateObject("Panel", &canvas->transform());
    // Inactive from the start, so the path has to resolve to a hidden object, and Show has
    // something to change.
    panel.SetActive(false);
    std::string error;
    ASSERT_TRUE(DecodeClicks(Json::parse(R"([
        {"target": "/Manager", "class": "UiTestReceiver", "method": "SetNumber", "argument": 7},
        {"target": "/Manager", "class": "UiTestReceiver", "method": "Show", "argument": "/Canvas/Panel"},
        {"target": "/Manager", "class": "UiTestReceiver", "method": "Poke"}])"),
                             error))
        << error;
    Tap(kOn);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"SetNumber 7", "Show Panel", "Poke"}));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(button->onClick.size(), 3u);
}

TEST_F(UiButton, AnArgumentPathKeepsTheObjectItNamedWhereTheListWasRead) {
    // Inside a template "/Menu/Panel" names the template's own child; once instantiated that object has
    // another path, so the call must hold on to the object, not re-read the text.
    class TemplateScope : public engine::DecodeContext {
      public:
        TemplateScope(engine::Runtime& runtime, GameObject& panel) : DecodeContext(runtime), panel_(panel) {}
        // Redirects the one template path to the instance and leaves others, such as "/Manager",
        // to the normal lookup.
        GameObject* ResolvePath(std::string_view path) const override {
            return path == "/Menu/Panel" ? &panel_ : DecodeContext::ResolvePath(path);
        }

      private:
        GameObject& panel_;
    };
    GameObject& manager = runtime.CreateObject("Manager");
    auto& receiver = manager.AddComponent<Receiver>();
    // Named differently from the path in the data, and no "/Menu" is created here, so looking the
    // text up again at the click could not reach this object.
    GameObject& panel = runtime.CreateObject("Panel (instance)", &canvas->transform());
    TemplateScope context(runtime, panel);
    context.self = &button->gameObject();
    const Json data = Json::parse(
        R"([{"target": "/Manager", "class": "UiTestReceiver", "method": "Show", "argument": "/Menu/Panel"}])");
    // Decodes directly, because DecodeClicks builds a plain context that does not know the
    // template path.
    ASSERT_TRUE(runtime.registry().FindClass("Button")->FindField("onClick")->decode(
        static_cast<engine::Component*>(button), data, context))
        << context.error;
    EXPECT_TRUE(button->SimulateClick());
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Show Panel (instance)"}));
}

// A target is tied to an object when the list is read; an instance is tied to the registered
// static and followed at each click. The same list therefore reaches first, then second, without
// being decoded again.
TEST_F(UiButton, AClickBoundToASingletonReachesWhicheverObjectItNamesAtTheClick) {
    auto& first = runtime.CreateObject("First").AddComponent<Receiver>();
    auto& second = runtime.CreateObject("Second").AddComponent<Receiver>();
    std::string error;
    ASSERT_TRUE(DecodeClicks(
        Json::parse(R"([{"instance": "UiTestReceiver.live", "class": "UiTestReceiver", "method": "SetNumber",
                         "argument": 3}])"),
        error))
        << error << " (nothing is live yet: the singleton is looked up at the click)";
    Receiver::live = &first;
    EXPECT_TRUE(button->SimulateClick());
    Receiver::live = &second;
    EXPECT_TRUE(button->SimulateClick());
    // With nothing live the click still counts as made, and the call has no receiver: both lists
    // below keep their single entry. Clearing it also matters to later tests, because the static
    // outlives this fixture and the two receivers.
    Receiver::live = nullptr;
    EXPECT_TRUE(button->SimulateClick());
    EXPECT_EQ(first.calls, std::vector<std::string>{"SetNumber 3"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"SetNumber 3"});
}

// Each case breaks one rule of a click entry and expects a message that names the culprit. A
// static that is not registered is an error at load, unlike a registered one that is merely empty,
// which the singleton test accepts.
TEST_F(UiButton, BadClickListsAreLoadErrorsThatSayWhy) {
    GameObject& manager = runtime.CreateObject("Manager");
    manager.AddComponent<Receiver>();
    // Exists but carries no Receiver, which separates "has no behaviour of class" from a path that
    // leads nowhere.
    runtime.CreateObject("Empty");
    struct Case {
        const char* data;
        // A part of the message, searched for as a substring, so the wording around it may change.
        const char* error;
    };
    const Case cases[] = {
        {R"({"target": "/Nowhere", "class": "UiTestReceiver", "method": "Poke"})",
         "no object at path '/Nowhere'"},
        {R"({"target": "/Manager", "class": "Nobody", "method": "Poke"})", "no class 'Nobody'"},
        {R"({"target": "/Empty", "class": "UiTestReceiver", "method": "Poke"})", "has no behaviour of class"},
        {R"({"target": "/Manager", "class": "UiTestReceiver", "method": "Jump"})", "has no method 'Jump'"},
        {R"({"target": "/Manager", "class": "UiTestReceiver", "method": "Poke", "argument": 1})",
         "takes no argument"},
        {R"({"target": "/Manager", "class": "UiTestReceiver", "method": "Poke", "delay": 1})",
         "no key 'delay'"},
        {R"({"target": "/Manager", "method": "Poke"})", "needs a text 'class'"},
        {R"({"class": "UiTestReceiver", "method": "Poke"})", "either a 'target' or an 'instance'"},
        {R"({"target": "/Manager", "instance": "UiTestReceiver.live", "class": "UiTestReceiver", "method": "Poke"})",
         "either a 'target' or an 'instance'"},
        {R"({"instance": "Nobody.live", "class": "UiTestReceiver", "method": "Poke"})",
         "no static 'Nobody.live' refers to an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::string error;
        // The list is an array of entries, so the single entry is wrapped in one.
        EXPECT_FALSE(DecodeClicks(Json::array({Json::parse(c.data)}), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(button->onClick.empty()) << "a bad list is not half applied";
    }
}

// A shortcut works its own button instead of calling the click list directly, so the same three
// events appear and a hidden button refuses the key. The Simulate calls follow the same path and
// report by their result whether they did anything.
TEST_F(UiButton, KeysAndAutomationPressThroughTheVisibleControl) {
    auto& fire = button->gameObject().AddComponent<engine::KeyShortcut>();
    fire.key = "F";
    // Hold mirrors the key: down presses, up releases, and no click follows.
    fire.mode = engine::KeyShortcutMode::Hold;
    Key(true, "F");
    Frame();
    EXPECT_TRUE(button->isPressed());
    // A second frame with the key still down must not press again; the journal below holds one
    // press.
    Frame();
    Key(false, "F");
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"press", "release"}));

    fire.mode = engine::KeyShortcutMode::Click;
    Key(true, "F");
    Frame();
    Key(false, "F");
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"press", "release", "click"}));

    // Hidden, the key does nothing, as a finger could do nothing.
    button->gameObject().SetActive(false);
    Key(true, "F");
    Frame();
    Key(false, "F");
    Frame();
    EXPECT_FALSE(button->SimulatePress());
    // Shown again before the journal is read, so a key press kept back while hidden would have a
    // chance to appear.
    button->gameObject().SetActive(true);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // No frame runs between these calls: each takes effect at once.
    EXPECT_TRUE(button->SimulatePress());
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(button->SimulateRelease());
    EXPECT_FALSE(button->SimulateRelease()) << "nothing left to release";
    // Makes the whole sequence of press, release and click by itself, whereas the separate press
    // and release above gave no click.
    EXPECT_TRUE(button->SimulateClick());
    EXPECT_EQ(Take(), (std::vector<std::string>{"press", "release", "press", "release", "click"}));
}

// The whole path at once: a scene file is loaded, its click list is bound, a touch goes through
// the input queue, and the method changes another object of the scene. The button's argument names
// PauseMenu, which stands later in the file than the button itself.
TEST_F(UiButton, AButtonBuiltFromSceneDataIsTappedThroughTheInputQueue) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("valkoreth-ui-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before the loader opens it.
    std::ofstream(file) << R"([
        {"name": "Manager", "components": [{"class": "UiTestReceiver"}]},
        {"name": "Hud", "components": [{"class": "Canvas", "fields": {"sortingOrder": 3}}], "children": [
            {"name": "Pause", "position": [-540, 260, 0], "components": [
                {"class": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
                {"class": "Image", "fields": {"color": [1, 0, 0, 1]}},
                {"class": "Button", "fields": {"onClick": [
                    {"target": "/Manager", "class": "UiTestReceiver", "method": "Show", "argument": "/Hud/PauseMenu"}]}}]},
            {"name": "PauseMenu", "active": false}]}])";
    engine::LoadError error;
    const bool loaded = runtime.scenes().LoadSceneFile(file, error);
    // Removed before the assertion, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded) << error.ToString();
    Frame();
    Tap({100, 100});  // the pause button's centre: 540 left and 260 up from the window's centre
    // Looked up by path although it starts inactive; the tap must have switched it on.
    GameObject* menu = runtime.world().FindByPath("/Hud/PauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeSelf());
    // Exactly one entry: a single tap makes a single call.
    EXPECT_EQ(runtime.world().FindByPath("/Manager")->FindComponent<Receiver>()->calls,
              (std::vector<std::string>{"Show PauseMenu"}));
}

}  // namespace
