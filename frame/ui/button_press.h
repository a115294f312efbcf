#pragma once
// The button pattern of both games' screens: a one-touch listener on the layer that swallows
// the touches it claims; the button under a beginning touch is pressed; leaving it releases it
// and forgets it; lifting the finger on it releases it and runs the action.
//
// A press looks one of two ways. Tint (the classic screens): the pressed button is tinted gray
// and every touch is claimed. Scale (the saga screens, whose buttons are AnimationSprite): the
// button shrinks and springs back through its press animations, and a touch that begins on a
// disabled button is not claimed.
#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

class ButtonPress {
public:
    enum class Look { Tint, Scale };

    // Points are converted into `space` (the buttons' parent) before the hit test.
    using Action = std::function<void(engine::Node* button)>;
    // A touch that began on no button (the point in `space`); the options screen's sliders.
    using Free = std::function<void(engine::Vec2 point)>;

    // Installs the listener on `owner` (scene-graph priority).
    ButtonPress(engine::Node* owner, engine::Node* space, Action onRelease, Look look = Look::Tint);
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
    // alone (no filter: every button is tinted). Tint look only.
    void setTint(engine::Color3B pressed,
                 std::function<bool(const engine::Node*)> tinted = nullptr) {
        _pressedTint = pressed;
        _tinted = std::move(tinted);
    }
    // While false, touches are still claimed and swallowed but press no button (a box that is
    // sliding in or out).
    void setButtonsActive(bool active);
    bool areButtonsActive() const { return _buttonsActive; }
    engine::Node* getPressed() const { return _pressed; }
    engine::EventListenerTouchOneByOne* getListener() const { return _listener; }
    void setEnabled(bool enabled);

private:
    void press(engine::Node* button);
    void release();
    bool isTinted(const engine::Node* button) const { return !_tinted || _tinted(button); }
    // Scale look: an AnimationSprite that is disabled.
    bool isDisabled(const engine::Node* button) const;

    engine::Node* _space;
    Action _onRelease;
    Look _look;
    Free _freeBegan, _freeMoved, _freeEnded;
    std::vector<engine::Node*> _buttons;
    engine::Node* _pressed = nullptr;
    engine::Color3B _pressedTint{128, 128, 128};
    std::function<bool(const engine::Node*)> _tinted;
    bool _freeTouch = false;
    bool _buttonsActive = true;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};
