#pragma once
// The classic screens' button pattern: a one-touch listener on the layer that swallows and
// claims every touch; the button under a beginning touch is tinted gray; leaving it tints it
// white and forgets it; releasing on it tints it white and runs its action.
#include <functional>
#include <vector>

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
    engine::Node* getPressed() const { return _pressed; }
    engine::EventListenerTouchOneByOne* getListener() const { return _listener; }
    void setEnabled(bool enabled);

private:
    void release();

    engine::Node* _space;
    Action _onRelease;
    Free _freeBegan, _freeMoved, _freeEnded;
    std::vector<engine::Node*> _buttons;
    engine::Node* _pressed = nullptr;
    bool _freeTouch = false;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

}  // namespace Corundex
