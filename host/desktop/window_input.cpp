/*
 * Turns SDL window events into touches and life-cycle changes for the game. handle() only updates
 * its own state (touching, background, last point) and returns the request as InputActions;
 * applyInputActions then carries out the touch and background parts, leaving quit and
 * drawableChanged to the caller. Touches keep a strict order: one Began, any number of Moved, then
 * one Ended or Cancelled.
 */
#include "host/desktop/window_input.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/application.h"
#include "engine/scene/director.h"

namespace desktop {

using engine::Size;
using engine::TouchPhase;
using engine::Vec2;

// The smaller of the two side ratios wins, so the aspect is kept. A 1080x1920 device on a usable
// 1920x1080 has ratios 1.6 and 0.50625, giving a window of 547x972. An empty usable size leaves
// the scale at 1. The device's sides are divisors and must be positive.
Size fitWindowSize(Size device, Size usableDisplay, float fraction) {
    float scale = 1;
    if (usableDisplay.width > 0 && usableDisplay.height > 0) {
        scale = std::min({1.0f, fraction * usableDisplay.width / device.width,
                          fraction * usableDisplay.height / device.height});
    }
    return {std::max(1.0f, std::round(device.width * scale)),
            std::max(1.0f, std::round(device.height * scale))};
}

// With a window 540 wide and a device 1080 wide, x = 0 maps to 1 and x = 539 to 1079. Positions
// outside the window, as in a drag past its edge, are clamped to 0 or 1080.
Vec2 windowToDevice(Vec2 windowPoint, Size windowSize, Size device) {
    // A window side of 0 would divide by zero, so that axis is left unscaled.
    const float sx = windowSize.width > 0 ? device.width / windowSize.width : 1;
    const float sy = windowSize.height > 0 ? device.height / windowSize.height : 1;
    return {std::clamp((windowPoint.x + 0.5f) * sx, 0.0f, device.width),
            std::clamp((windowPoint.y + 0.5f) * sy, 0.0f, device.height)};
}

std::optional<TouchInput> WindowInput::touchAt(TouchPhase phase, int x, int y, Size windowSize) {
    _lastPoint =
        windowToDevice(Vec2(static_cast<float>(x), static_cast<float>(y)), windowSize, _device);
    // Ended clears the flag, so the next left press can begin a new touch.
    _touching = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    return TouchInput{phase, _lastPoint};
}

std::optional<TouchInput> WindowInput::cancelTouch() {
    // Without this check the game would get a Cancelled for a touch that never began or has
    // already ended.
    if (!_touching) return std::nullopt;
    _touching = false;
    // Focus and minimise events carry no position, so the touch is cancelled where it was last
    // seen.
    return TouchInput{TouchPhase::Cancelled, _lastPoint};
}

InputActions WindowInput::handle(const SDL_Event& event, Size windowSize) {
    InputActions actions;
    switch (event.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_KEYDOWN:
            actions.quit = event.key.keysym.sym == SDLK_ESCAPE;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press during a touch is ignored, so Began is never sent twice in a row.
            if (event.button.button == SDL_BUTTON_LEFT && !_touching) {
                actions.touch =
                    touchAt(TouchPhase::Began, event.button.x, event.button.y, windowSize);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no touch in progress is mere hovering, which a finger cannot
            // do.
            if (_touching) {
                // A release the window never saw (outside it, without capture) ends the touch.
                const bool held = (event.motion.state & SDL_BUTTON_LMASK) != 0;
                actions.touch = touchAt(held ? TouchPhase::Moved : TouchPhase::Ended,
                                        event.motion.x, event.motion.y, windowSize);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _touching) {
                actions.touch =
                    touchAt(TouchPhase::Ended, event.button.x, event.button.y, windowSize);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    actions.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    actions.touch = cancelTouch();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    actions.touch = cancelTouch();
                    // Minimised and hidden can both arrive for one action; only the first reports
                    // a change. The flag is read before it is set.
                    actions.enterBackground = !_background;
                    _background = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // A window shown for the first time was never in the background, so it asks
                    // for nothing.
                    actions.enterForeground = _background;
                    _background = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    actions.drawableChanged = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return actions;
}

void applyInputActions(const InputActions& actions, engine::Application& app) {
    // The touch goes first, so a touch cancelled by minimising reaches the view before the app is
    // told it is in the background. With no view the touch is dropped.
    if (actions.touch) {
        if (engine::View* view = engine::Director::getInstance()->getView()) {
            view->handleTouch(actions.touch->phase, 0, actions.touch->point);
        }
    }
    if (actions.enterBackground) app.applicationDidEnterBackground();
    if (actions.enterForeground) app.applicationWillEnterForeground();
}

}  // namespace desktop
