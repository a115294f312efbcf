#pragma once
// The option button of a saga screen and the panel it opens. On the play scene the panel
// offers back-to-game and quit-level; the screen sets what each does.
#include <functional>
#include <memory>

#include "saga/progress/bz_game_base_layer.h"

class AnimationSprite;
class ButtonPress;

namespace engine {
class Sprite;
}

namespace Buzzaria {

class OptionLayer : public BZGameBaseLayer {
public:
    static constexpr const char* OPTION_FRAME = "button_option.png";
    using Callback = std::function<void()>;

    static OptionLayer* create(bool withQuitLevel, bool withBackToGame);
    using BZGameBaseLayer::init;
    bool init(bool withQuitLevel, bool withBackToGame);
    ~OptionLayer() override;

    void setQuitAction(Callback action) { _quit = std::move(action); }
    void setResumeAction(Callback action) { _resume = std::move(action); }
    // The panel is open.
    bool isShowing() const { return _showing; }
    void setShowHideOptionLayer(bool show);
    // The option button at the lower-left corner of the visible area, the panel centred.
    void updateGuiLayout();

    AnimationSprite* getOptionButton() const { return _optionButton; }
    AnimationSprite* getQuitButton() const { return _quitButton; }
    AnimationSprite* getResumeButton() const { return _resumeButton; }

private:
    void onReleased(engine::Node* button);

    bool _showing = false;
    Callback _quit, _resume;
    AnimationSprite* _optionButton = nullptr;
    engine::Node* _panel = nullptr;
    AnimationSprite* _quitButton = nullptr;
    AnimationSprite* _resumeButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
};

}  // namespace Buzzaria
