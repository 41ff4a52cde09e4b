/*
 * Opens an SDL window with an OpenGL or OpenGL ES context, or an offscreen one, and feeds its
 * events to the input system. Create does all the setup in a fixed order and returns null with a
 * message if a required step fails; State owns what has been opened so far and releases it on
 * every path. Afterwards PollEvents passes on input and the drawable size, and returns false once
 * the user has asked to quit. SwapBuffers shows the finished frame.
 */
#include "engine/platform/display.h"

#include <SDL.h>

#include <string_view>

#include <spdlog/spdlog.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/input/input.h"
#include "engine/input/sdl_event_translation.h"

namespace engine {

struct Display::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool gles = false;
    bool quitRequested = false;

    // The order matters: the context goes before the window it was made for, and both go before
    // the video subsystem shuts down. The null checks let a half-finished Create clean up through
    // here as well.
    ~State() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// SDL reads these attributes when it creates the window and the context, so this has to run before
// both. The reset clears whatever an earlier display asked for.
void RequestContext(bool gles) {
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

// These SDL video drivers run without showing a window. A null driver name counts as empty and
// returns false.
bool IsWindowless(const char* driver) {
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

constexpr const char* kRunHeadless = "run with --headless, or under xvfb-run for a window";

// Keeps the GL and EGL libraries SDL opened (and the driver they opened) loaded for the rest of the process.
// Unloading them when the display closes gains nothing, a second display would load LLVM's JIT again, and
// memory their globals still point to would read as lost to leak checkers.
void PinGraphicsLibraries() {
#if defined(__linux__)
    // Visits every library loaded in the process; returning 0 from the callback continues to the
    // next one.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            const auto slash = path.rfind('/');
            // Cuts the path down to the file name, so "/usr/lib/libGL.so.1" is matched as
            // "libGL.so.1". Drivers are recognised by their dri folder instead, since their file
            // names vary.
            const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
            const bool graphics = file.starts_with("libEGL") || file.starts_with("libGL") ||
                                  file.starts_with("libglapi") ||
                                  path.find("/dri/") != std::string_view::npos;
            // RTLD_NOLOAD finds a library that is already loaded and does not load a new one;
            // RTLD_NODELETE keeps it mapped even after its last dlclose.
            if (graphics) dlopen(std::string(path).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

Display::Display(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here, where State is a complete type, because unique_ptr needs that to delete it.
Display::~Display() = default;

// Returns null on failure and writes the reason to `error` if the caller gave one.
std::unique_ptr<Display> Display::Create(const DisplayOptions& options, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Display> {
        if (error) *error = message;
        return nullptr;
    };
    // SDL chooses its driver during initialisation, so the hint must be set first. The reset
    // undoes an offscreen hint left by an earlier headless display in the same process.
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string reason = SDL_GetError();
        if (options.headless) return fail("cannot start offscreen rendering: " + reason);
        return fail("no display is available (" + reason + "); " + kRunHeadless);
    }
    // Created only after SDL has started, because its destructor shuts the video subsystem down.
    // From here on, every early return cleans up through it.
    auto state = std::make_unique<State>();
    state->headless = options.headless;
    state->gles = options.gles;
    // SDL falls back to its offscreen driver when there is no display server; a player would see nothing.
    if (!options.headless && IsWindowless(SDL_GetCurrentVideoDriver())) {
        return fail("no display is available; " + std::string(kRunHeadless));
    }

    RequestContext(options.gles);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Raises a zero or negative size to 1 pixel on each axis.
    const glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.x, size.y, flags);
    if (!state->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        return fail(std::string("cannot create an OpenGL ") + (options.gles ? "ES 3.0" : "3.3 core") +
                    " context: " + SDL_GetError());
    }
    if (SDL_GL_MakeCurrent(state->window, state->context) != 0) {
        return fail(std::string("cannot use the OpenGL context: ") + SDL_GetError());
    }
    // Runs once the context exists, since by then SDL has loaded the graphics libraries that are
    // to be pinned.
    PinGraphicsLibraries();
    // Failing to get vsync is logged and does not fail Create. A headless display turns it off, so
    // swaps do not wait for a screen refresh.
    if (!options.headless && SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        spdlog::info("display: vsync is not available ({})", SDL_GetError());
    } else if (options.headless) {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<Display>(new Display(std::move(state)));
}

// Drains the whole event queue. A quit request stays set, so every later call returns false as
// well.
bool Display::PollEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                state_->quitRequested = true;
                break;
            case SDL_KEYDOWN:
                // Ignoring repeats keeps a held F11 from flipping the mode back and forth.
                // `continue` skips the translation below, so this key press does not reach the
                // input system.
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                    SetFullscreen(!isFullscreen());
                    continue;
                }
                break;
            default:
                break;
        }
        // A headless display still empties the queue but passes no events on.
        if (!state_->headless) TranslateSdlEvent(event, input, pixelScale());
    }
    // Set after the loop, so a resize handled in this call is already included.
    input.SetScreenSize(drawableSize());
    return !state_->quitRequested;
}

void Display::SwapBuffers() {
    SDL_GL_SwapWindow(state_->window);
}

void Display::SetFullscreen(bool fullscreen) {
    if (state_->headless) return;
    // The desktop variant covers the screen at its current resolution instead of switching the
    // video mode.
    if (SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("display: cannot switch fullscreen ({})", SDL_GetError());
    }
}

bool Display::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain fullscreen bit, so this is true for either
    // kind of fullscreen.
    return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

glm::ivec2 Display::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(state_->window, &width, &height);
    // At least 1 on each axis, so callers can divide by the size even when the window has no area.
    return glm::ivec2(std::max(width, 1), std::max(height, 1));
}

float Display::pixelScale() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(state_->window, &width, &height);
    // Pixels per window unit: a drawable 2560 wide in a window 1280 wide gives 2. A window without
    // width gives 1.
    return width > 0 ? static_cast<float>(drawableSize().x) / static_cast<float>(width) : 1.0f;
}

bool Display::isHeadless() const {
    return state_->headless;
}

bool Display::isGles() const {
    return state_->gles;
}

std::string Display::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

}  // namespace engine
