#pragma once
// The classic game's save-life offer: pay coins or watch a video to go on, before a six-second
// bar runs out. The delegate hears exactly one of the answers or the time-out; the layer then
// removes itself. Every touch is swallowed while it is open.
#include <string>

#include "engine/scene/layer.h"

class SaveLifeDelegate;

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class SaveLifeLayer : public engine::Layer {
public:
    static constexpr const char* PANEL_IMAGE = "message_show_answer.png";
    static constexpr const char* BAR_BACKGROUND_IMAGE = "showAnswerProgressBg.png";
    static constexpr const char* BAR_IMAGE = "showAnswerProgressBar.png";
    static constexpr const char* BUTTON_IMAGE = "btn_yes.png";
    static constexpr const char* COIN_IMAGE = "COIN.png";
    static constexpr const char* VIDEO_ICON_IMAGE = "icon_free_video.png";
    static constexpr float COUNTDOWN_SECONDS = 6;

    // Null (one log line naming the picture) when a picture is missing.
    static SaveLifeLayer* create(SaveLifeDelegate* delegate, int price, bool canPay, bool offerVideo);
    using engine::Layer::init;
    bool init(SaveLifeDelegate* delegate, int price, bool canPay, bool offerVideo);

    void update(float dt) override;

    int getPrice() const { return _price; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::Label* getTitleLabel() const { return _title; }
    engine::ProgressTimer* getCountdown() const { return _countdown; }
    engine::ui::Button* getPayButton() const { return _payButton; }
    // Null when no video is offered.
    engine::ui::Button* getVideoButton() const { return _videoButton; }

private:
    enum class Answer { Pay, Video, TimeOut };

    // A button of BUTTON_IMAGE at (0.5 w, y) of the panel, titled, with the icon (named by
    // its file) after the title.
    engine::ui::Button* makeButton(const std::string& title, const char* iconImage, float iconScale, float y);
    // Hands the first answer to the delegate and closes; later ones are ignored.
    void finish(Answer answer);

    SaveLifeDelegate* _delegate = nullptr;
    int _price = 0;
    bool _answered = false;
    engine::Sprite* _panel = nullptr;  // children
    engine::Label* _title = nullptr;
    engine::ProgressTimer* _countdown = nullptr;
    engine::ui::Button* _payButton = nullptr;
    engine::ui::Button* _videoButton = nullptr;
};
