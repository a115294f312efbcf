#pragma once
// The classic screens' button pattern: a one-touch listener on the layer that swallows and
// claims every touch; the button under a beginning touch is tinted gray; leaving it tints it
// white and forgets it; releasing on it tints it white and runs its action.
#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

namespace Corundex {

class ButtonPress {
public:
    // Points are converted into `space` (the buttons' parent) before the hit test.
    using Action = std::function<void(engine::Node* button)>;
    // A touch that began on no button (the point in `space`); the options screen's sliders.
    using Free = std::function<void(engine::Vec2 point)>;

    // Installs the listener on `owner` (scene-graph priority).
    ButtonPress(engine::Node* owner, engine::Node* space, Action onRelease);
    ButtonPress(const ButtonPress&) = delete;
    ButtonPress& operator=(const ButtonPress&) = delete;

    void setButtons(std::vector<engine::Node*> buttons) { _buttons = std::move(buttons); }
    const std::vector<engine::Node*>& getButtons() const { return _buttons; }
    void addButton(engine::Node* button) { _buttons.push_back(button); }
    // Touches beginning, moving and ending away from the buttons (each may be empty).
    void setFreeTouch(Free began, Free moved, Free ended = nullptr) {
        _freeBegan = std::move(began);
        _freeMoved = std::move(moved);
        _freeEnded = std::move(ended);
    }
    // The pressed buttons' tint (a mid gray by default); `tinted` false leaves a button's colour
    // alone (no filter: every button is tinted).
    void setTint(engine::Color3B pressed,
                 std::function<bool(const engine::Node*)> tinted = nullptr) {
        _pressedTint = pressed;
        _tinted = std::move(tinted);
    }
    engine::Node* getPressed() const { return _pressed; }
    engine::EventListenerTouchOneByOne* getListener() const { return _listener; }
    void setEnabled(bool enabled);

private:
    void release();
    bool isTinted(const engine::Node* button) const { return !_tinted || _tinted(button); }

    engine::Node* _space;
    Action _onRelease;
    Free _freeBegan, _freeMoved, _freeEnded;
    std::vector<engine::Node*> _buttons;
    engine::Node* _pressed = nullptr;
    engine::Color3B _pressedTint{128, 128, 128};
    std::function<bool(const engine::Node*)> _tinted;
    bool _freeTouch = false;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

}  // namespace Corundex
