/*
 * Opens a GL ES 2 window through SDL and hands it out only once its context is current. open()
 * works in the order SDL needs: video driver, context attributes, window, context, swap interval.
 * It fills an SdlWindow on the way, so a later early return lets the destructor undo what exists
 * so far; the two failures before that object is made call SDL_Quit themselves. Destroying an
 * SdlWindow shuts down SDL as a whole, not just its own window.
 */
#include "host/desktop/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/desktop/window_input.h"

namespace desktop {
namespace {

constexpr int TARGET_FPS = 60;
// Used when the display cannot say how much of it is usable.
constexpr engine::Size FALLBACK_DISPLAY{1280, 720};

// A variable that is set but empty counts as not set.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

engine::Size usableDisplaySize() {
    SDL_Rect bounds;
    // Asks about display 0 only. An empty rectangle is treated like a failed call, so the sizes
    // returned are positive.
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        return FALLBACK_DISPLAY;
    }
    return {static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
}

// Frames of the display per game frame: 1 at 60 Hz, 2 at 120 Hz.
int swapIntervalFor(int refreshRate) {
    // An unknown rate (0) gets an interval of 1, which is plain vsync.
    if (refreshRate <= 0) return 1;
    // Rounds to the nearest whole interval: 144 Hz gives 2.4, so 2 (72 frames a second), and 75 Hz
    // gives 1.25, so 1. The lower bound matters for slow displays: 24 Hz rounds to 0, which would
    // turn vsync off.
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<double>(refreshRate) / TARGET_FPS)));
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before either, and after SDL_Init.
void setContextAttributes(const engine::SurfaceAttributes& surface) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencilBits);
}

}  // namespace

bool hasDisplayEnvironment() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

SdlWindow::OpenResult SdlWindow::open(const std::string& title, engine::Size device,
                                      const engine::SurfaceAttributes& surface) {
    OpenResult result;
    // Probe only the display server the environment names (the environment variable, when
    // set, still wins over this hint).
    if (isSet("DISPLAY") != isSet("WAYLAND_DISPLAY")) {
        // With both variables set, or neither, no hint is given and SDL tries its drivers in its
        // own order.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, isSet("DISPLAY") ? "x11" : "wayland");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        result.noDisplay = true;
        // The message is copied before SDL_Quit, which may discard it.
        result.error = SDL_GetError();
        SDL_Quit();
        return result;
    }
    // Unless asked for, SDL's windowless drivers are its fallback when no display answered.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!isSet("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        result.noDisplay = true;
        result.error = "no display server answered";
        SDL_Quit();
        return result;
    }
    // From here on the destructor shuts SDL down.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    setContextAttributes(surface);

    const engine::Size size = fitWindowSize(device, usableDisplaySize());
    window->_window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
        static_cast<int>(size.height), SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->_window) {
        // The text is taken while SDL is still up; returning destroys `window`, and with it SDL.
        // noDisplay stays false, which tells this failure from a missing display.
        result.error = std::string("cannot open a window: ") + SDL_GetError();
        return result;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        result.error = std::string("cannot make an OpenGL ES 2 context: ") + SDL_GetError();
        return result;
    }
    if (SDL_GL_MakeCurrent(window->_window, window->_context) != 0) {
        result.error = std::string("cannot make the OpenGL ES context current: ") + SDL_GetError();
        return result;
    }
    SDL_DisplayMode mode;
    // Asks the display the window landed on, which need not be display 0. A failed query becomes
    // 0, and swapIntervalFor turns that into 1.
    const int refresh =
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window->_window), &mode) == 0
            ? mode.refresh_rate
            : 0;
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    // A refusal is not an error: the window still opens, with hasVsync() false.
    window->_vsync = SDL_GL_SetSwapInterval(swapIntervalFor(refresh)) == 0;
    result.window = std::move(window);
    return result;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and both before SDL itself. Either may be null when
    // open() gave up halfway.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

engine::Size SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Size SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace desktop
