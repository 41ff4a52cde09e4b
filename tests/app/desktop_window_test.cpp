// What the desktop window adds to a mission: a focus loss or a minimise pauses it, and only the player's
// resume lets it go on; the window comes back at the size and fullscreen state it was left in.
#include <functional>
#include <string>
#include <vector>

#include "../core/mission_fixture.h"
#include "app/desktop_window.h"

namespace {

namespace keys = profile_keys;

// A window whose focus, size and fullscreen state the test sets, recording what the game asks of it.
class FakeWindow final : public WindowControls {
  public:
    bool TakeFocusLoss() override { return std::exchange(focusLost, false); }
    bool isFullscreen() const override { return fullscreen; }
    void SetFullscreen(bool on) override {
        asked.push_back(on ? "fullscreen" : "windowed");
        fullscreen = on;
    }
    // A fullscreen window reports the screen.
    glm::ivec2 windowSize() const override { return fullscreen ? glm::ivec2(1920, 1080) : size; }
    void SetWindowSize(glm::ivec2 to) override {
        asked.push_back("size " + std::to_string(to.x) + "x" + std::to_string(to.y));
        size = to;
    }

    bool focusLost = false;
    bool fullscreen = false;
    glm::ivec2 size{1280, 720};
    std::vector<std::string> asked;
};

class DesktopWindowTest : public MissionFixture {
  protected:
    DesktopWindow& MakeWindow(bool sizeGiven = false) {
        auto owned = std::make_unique<FakeWindow>();
        window = owned.get();
        desktop = std::make_unique<DesktopWindow>(std::move(owned), *runtime);
        desktop->Restore(sizeGiven);
        return *desktop;
    }
    /// One frame of the program's loop: the window's events, then the frame.
    void Frame() {
        desktop->AfterEvents();
        Frames(1);
    }

    FakeWindow* window = nullptr;
    std::unique_ptr<DesktopWindow> desktop;
};

TEST_F(DesktopWindowTest, LosingTheWindowPausesPlayOnceAndOnlyThePlayersResumeGoesOn) {
    struct Case {
        const char* moment;
        std::function<void()> before;
        bool pausedAfter;
    };
    const Case cases[] = {
        {"in play", [] {}, true},
        {"already paused", [this] { menus->GamePause(); }, true},
        // The end panel stays as it is; no pause panel comes over it.
        {"after the clear", [] { GameManager::LevelCleared = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        OpenMission(7);
        MakeWindow();
        Frame();
        c.before();
        Frame();
        window->focusLost = true;
        for (int frame = 0; frame < 600; ++frame)
            Frame();
        EXPECT_EQ(GameManager::GamePaused, c.pausedAfter);
        EXPECT_EQ(Shown(pause), c.pausedAfter);
        if (!c.pausedAfter) continue;
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 0.00001f) << "ten seconds later, still held";
        menus->Resume(pause);
        Frame();
        EXPECT_FALSE(GameManager::GamePaused);
        EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    }
}

TEST_F(DesktopWindowTest, TheWindowComesBackAtTheSizeAndStateItWasLeftIn) {
    OpenMission(2);
    MakeWindow();
    EXPECT_EQ(window->asked, std::vector<std::string>{}) << "a first run keeps the default window";
    window->size = {1600, 900};
    Frame();
    window->fullscreen = true;
    Frame();
    EXPECT_EQ(profile().GetInt(keys::kFullscreen), 1);
    EXPECT_EQ(profile().GetInt(keys::kWindowWidth), 1600) << "the screen's size is not the window's";
    EXPECT_EQ(profile().GetInt(keys::kWindowHeight), 900);

    MakeWindow();
    EXPECT_EQ(window->asked, (std::vector<std::string>{"size 1600x900", "fullscreen"}));
    window->fullscreen = false;
    window->size = {1024, 640};
    Frame();
    EXPECT_EQ(profile().GetInt(keys::kFullscreen), 0);
    EXPECT_EQ(profile().GetInt(keys::kWindowWidth), 1024);
    EXPECT_EQ(profile().GetInt(keys::kWindowHeight), 640);

    MakeWindow(/*sizeGiven=*/true);
    EXPECT_EQ(window->asked, std::vector<std::string>{}) << "a size on the command line wins";
}

}  // namespace
