#pragma once
// The classic game's message box: a dimmed screen, a dialog sliding in with the text, and Yes
// and No buttons (a single OK without a no action). The chosen action is run by the parent
// node after the dialog has slid out; the box then removes itself. Swallows every touch while
// it is up.
#include <memory>
#include <vector>

#include "engine/scene/layer.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class ButtonPress;

namespace Corundex {

class CXMessageBoxLayer : public engine::Layer {
public:
    static constexpr int ARRIVE_ACTION_TAG = 104;
    static constexpr int LEAVE_ACTION_TAG = 105;

    // `title`, the button texts and `flag` are not shown. Null when the dialog picture is
    // missing (logged).
    static CXMessageBoxLayer* create(const char* title, const char* text, engine::Node* parent,
                                     engine::FiniteTimeAction* yesAction, const char* yesText,
                                     engine::FiniteTimeAction* noAction, const char* noText,
                                     bool flag);
    using engine::Layer::init;
    bool init(const char* text, engine::Node* parent, engine::FiniteTimeAction* yesAction,
              engine::FiniteTimeAction* noAction);
    ~CXMessageBoxLayer() override;

    void buttonYesClicked();
    void buttonNoClicked();

    engine::Sprite* getDialog() const { return _dialog; }
    engine::Node* getYesButton() const { return _yesButton; }
    // Null for a single-button box.
    engine::Node* getNoButton() const { return _noButton; }

private:
    // Slides the dialog out, then runs the button's handler.
    void leave(engine::Node* button);

    engine::FiniteTimeAction* _yesAction = nullptr;  // retained
    engine::FiniteTimeAction* _noAction = nullptr;   // retained
    engine::Node* _parent = nullptr;                 // not retained: the box lives inside it
    engine::Sprite* _dialog = nullptr;               // children from here on
    engine::Node* _yesButton = nullptr;
    engine::Node* _noButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
    bool _leaving = false;
};

}  // namespace Corundex
