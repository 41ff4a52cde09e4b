// Opening the display: headless always works here; a window without a display server fails clearly.
#include "engine/platform/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/input/input.h"

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
  public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // because setenv may invalidate what getenv returned. Only the pointer to the name is kept, so
    // the name must outlive this object, as a literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was absent before is removed again, not left behind as an empty one.
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Display, AWindowWithoutADisplayServerFailsAndSaysHowToRun) {
    // Pins SDL to X11 and then takes away the display it would connect to, so the outcome doesn't
    // depend on the desktop the test runs on.
    const ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
    const ScopedEnvironment x11("DISPLAY", nullptr);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    auto display = Display::Create(DisplayOptions{}, &error);
    EXPECT_EQ(display, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(Display, HeadlessGivesAnOffscreenSurfaceOfTheAskedSize) {
    DisplayOptions options;
    options.headless = true;
    options.size = {640, 360};
    std::string error;
    auto display = Display::Create(options, &error);
    // A machine that can't give a GL context skips the test and doesn't fail it.
    if (!display) GTEST_SKIP() << "no headless GL context: " << error;
    EXPECT_EQ(display->videoDriver(), "offscreen");
    EXPECT_EQ(display->drawableSize(), glm::ivec2(640, 360));
    EXPECT_TRUE(display->isHeadless());
    Input input;
    // Polling is also what passes the surface size on to Input.
    EXPECT_TRUE(display->PollEvents(input));
    EXPECT_EQ(input.screenSize(), glm::ivec2(640, 360));
    // Fullscreen means nothing without a window.
    display->SetFullscreen(true);
    EXPECT_FALSE(display->isFullscreen());
}

}  // namespace
}  // namespace engine
