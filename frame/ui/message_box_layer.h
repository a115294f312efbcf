#pragma once
// The modal message box: a dimmed screen, a panel with a title, a message and an OK button
// (and a cancel button when a cancel action is given). A released button plays its sound,
// has the node the box was added to run the button's action (when there is one) and closes
// the box. Every touch is swallowed while it is open.
#include "engine/scene/layer.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class MessageBoxLayer : public engine::Layer {
public:
    static constexpr const char* PANEL_IMAGE = "popup_message_bg.png";
    static constexpr const char* OK_IMAGE = "btn_yes.png";
    static constexpr const char* CANCEL_IMAGE = "btn_no.png";
    static constexpr const char* DEFAULT_OK_TEXT = "OK";
    static constexpr const char* DEFAULT_CANCEL_TEXT = "NO";
    static constexpr float ENTRANCE_SECONDS = 0.5f;

    ~MessageBoxLayer() override;
    // Null texts show empty labels (title, message) or the default button titles. Null
    // (one log line naming the picture) when a picture is missing.
    static MessageBoxLayer* create(const char* title, const char* message, engine::Node* parent,
                                   engine::FiniteTimeAction* okAction, const char* okText,
                                   engine::FiniteTimeAction* cancelAction, const char* cancelText);
    using engine::Layer::init;
    bool init(const char* title, const char* message, engine::Node* parent, engine::FiniteTimeAction* okAction,
              const char* okText, engine::FiniteTimeAction* cancelAction, const char* cancelText);

    engine::Node* getOwner() const { return _parent; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::Label* getTitleLabel() const { return _title; }
    engine::Label* getMessageLabel() const { return _message; }
    engine::ui::Button* getOkButton() const { return _okButton; }
    // Null without a cancel action.
    engine::ui::Button* getCancelButton() const { return _cancelButton; }

private:
    void onButton(engine::FiniteTimeAction* action);

    engine::Node* _parent = nullptr;  // not retained: the box lives inside it
    engine::FiniteTimeAction* _okAction = nullptr;      // retained
    engine::FiniteTimeAction* _cancelAction = nullptr;  // retained
    engine::Sprite* _panel = nullptr;                   // children from here on
    engine::Label* _title = nullptr;
    engine::Label* _message = nullptr;
    engine::ui::Button* _okButton = nullptr;
    engine::ui::Button* _cancelButton = nullptr;
    bool _closing = false;
};
