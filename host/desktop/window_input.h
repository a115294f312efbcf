#pragma once
// How the desktop window stands in for a phone screen: the window's size on the monitor, mouse
// positions in device pixels, and what each window event asks of the game (the left mouse
// button is the one finger; minimising sends the game to the background).
#include <SDL2/SDL_events.h>

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/view.h"

namespace engine {
class Application;
}

namespace desktop {

// The largest window of the device's aspect within `fraction` of the usable display, never
// larger than the device itself; sides are at least one pixel.
engine::Size fitWindowSize(engine::Size device, engine::Size usableDisplay, float fraction = 0.9f);

// A window position (pixels from the top-left corner) to device pixels (origin top-left, y
// down), taking the centre of the window pixel and keeping the result on the screen.
engine::Vec2 windowToDevice(engine::Vec2 windowPoint, engine::Size windowSize, engine::Size device);

struct TouchInput {
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 point;  // device pixels, origin top-left
};

// What one window event asks of the game.
struct InputActions {
    std::optional<TouchInput> touch;  // id 0, the only finger
    bool quit = false;
    bool enterBackground = false;
    bool enterForeground = false;
    bool drawableChanged = false;  // the window's size changed
};

class WindowInput {
public:
    explicit WindowInput(engine::Size device) : _device(device) {}

    // `windowSize` is the window's size in the units of its mouse positions.
    InputActions handle(const SDL_Event& event, engine::Size windowSize);

    bool isTouching() const { return _touching; }
    bool isInBackground() const { return _background; }

private:
    std::optional<TouchInput> touchAt(engine::TouchPhase phase, int x, int y,
                                      engine::Size windowSize);
    std::optional<TouchInput> cancelTouch();

    engine::Size _device;
    bool _touching = false;
    bool _background = false;
    engine::Vec2 _lastPoint;
};

// Hands the touch to the director's view as finger 0 and the background and foreground
// changes to `app`.
void applyInputActions(const InputActions& actions, engine::Application& app);

}  // namespace desktop
