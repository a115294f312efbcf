#pragma once
// The saga's message box: a dimmed screen and a panel that springs in from the left with a
// title, a message and a yes button (and a no button, on the left, when a no action is given).
// A released button slides the panel out; then the node the box was added to runs that
// button's action and the box removes itself. Every touch is swallowed while it is up, and
// touches press nothing while the panel slides.
#include <memory>

#include "engine/scene/layer.h"

class AnimationSprite;
class ButtonPress;

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class BZMessageBoxLayer : public engine::Layer {
public:
    static constexpr const char* PANEL_IMAGE = "message_background.png";
    static constexpr const char* YES_IMAGE = "btn_green.png";
    static constexpr const char* NO_IMAGE = "btn_red.png";
    // A yes text that makes the yes button idle.
    static constexpr const char* RESUME_TEXT = "RESUME";
    static constexpr float ENTRANCE_SECONDS = 0.5f;
    static constexpr float EXIT_SECONDS = 1.0f;
    static constexpr float CLOSE_SECONDS = 0.5f;

    // Null texts show an empty title or message, or the localized "OK" / "CANCEL". Null (the
    // missing picture logged) when a picture is missing.
    static BZMessageBoxLayer* create(const char* title, const char* message, engine::Node* parent,
                                     engine::FiniteTimeAction* yesAction, const char* yesText,
                                     engine::FiniteTimeAction* noAction, const char* noText);
    using engine::Layer::init;
    bool init(const char* title, const char* message, engine::Node* parent,
              engine::FiniteTimeAction* yesAction, const char* yesText,
              engine::FiniteTimeAction* noAction, const char* noText);
    ~BZMessageBoxLayer() override;

    // Slides the panel out in CLOSE_SECONDS and removes the box; no action runs.
    void closePopUpMessage();

    engine::Node* getParentNode() const { return _parent; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::Label* getTitleLabel() const { return _title; }
    engine::Label* getMessageLabel() const { return _message; }
    AnimationSprite* getYesButton() const { return _yesButton; }
    // Null without a no action.
    AnimationSprite* getNoButton() const { return _noButton; }
    engine::Node* getPressedButton() const;
    // The panel is springing in or sliding out.
    bool isSliding() const { return _sliding; }

private:
    void onReleased(engine::Node* button);
    // Slides the panel one panel width left of the origin, then runs `action` (may be null)
    // on the node the box was added to and removes the box.
    void leave(float seconds, engine::FiniteTimeAction* action);

    engine::FiniteTimeAction* _yesAction = nullptr;  // retained
    engine::FiniteTimeAction* _noAction = nullptr;   // retained
    engine::Node* _parent = nullptr;                 // not retained: the box lives inside it
    engine::Sprite* _panel = nullptr;                // children from here on
    engine::Label* _title = nullptr;
    engine::Label* _message = nullptr;
    AnimationSprite* _yesButton = nullptr;
    AnimationSprite* _noButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
    bool _sliding = false;
    bool _leaving = false;
};

}  // namespace Buzzaria
