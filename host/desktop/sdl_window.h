#pragma once
// The desktop window: SDL video, one window in the device's aspect fitted to the monitor, and
// an OpenGL ES 2 context made current on it.
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/view.h"

struct SDL_Window;

namespace desktop {

// True when the environment names a display server or an SDL video driver to try.
bool hasDisplayEnvironment();

class SdlWindow {
public:
    struct OpenResult {
        std::unique_ptr<SdlWindow> window;
        bool noDisplay = false;  // SDL video could not start: no display to show a window on
        std::string error;       // why there is no window
    };

    // Starts SDL video and opens the window with a current GL ES 2 context whose buffers follow
    // `surface`. Vsync is asked for with a swap interval of about one frame of 60 per second.
    static OpenResult open(const std::string& title, engine::Size device,
                           const engine::SurfaceAttributes& surface);
    // Deletes the context and the window and shuts SDL down.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Size in the units of mouse positions.
    engine::Size windowSize() const;
    // Size of the GL drawable in pixels (larger than windowSize on a high-density display).
    engine::Size drawableSize() const;
    bool hasVsync() const { return _vsync; }
    void swap();

private:
    SdlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
};

}  // namespace desktop
