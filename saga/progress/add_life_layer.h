#pragma once
// The popup that refills lives: all of them for 9 gold (through the cloud account; the shop
// opens on top with less gold), one for a rewarded video, or asking Facebook friends. Only the
// answers to its own requests act: a gold consumption while its consumeGem waits, video
// answers after its own video. While a consumption waits the buy button does nothing.
#include <memory>

#include "saga/progress/bz_game_base_layer.h"
#include "saga/progress/rewarded_video_wait.h"

class AnimationSprite;
class ButtonPress;
class GraySprite;

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class AddLifeLayer : public BZGameBaseLayer {
public:
    static constexpr int REFILL_PRICE = 9;
    static constexpr int TAG_SHOP = 1004;
    static constexpr int Z_ORDER_SHOP = 3;
    static constexpr const char* DIALOG_IMAGE = "purchase_diaglog.png";
    static constexpr const char* CLOSE_FRAME = "btn_close.png";
    static constexpr const char* HEART_IMAGE = "alert_refill_live.png";
    static constexpr const char* PARTICLE_FILE = "AddLife.plist";
    static constexpr const char* PARTICLE_IMAGE = "alert_refill_plus.png";
    static constexpr const char* ASK_FRIENDS_FRAME = "purchase_ask_friend_text.png";
    static constexpr const char* FACEBOOK_LOGIN_FRAME = "main_menu_button_facebook.png";
    static constexpr const char* BUY_FRAME = "btn_green.png";
    static constexpr const char* GOLD_FRAME = "menu_ruby.png";
    static constexpr const char* VIDEO_IMAGE = "btn_get_free_ads.png";

    static AddLifeLayer* create(bool withShade);
    using BZGameBaseLayer::init;
    bool init(bool withShade);
    ~AddLifeLayer() override;

    // Each keeps the new action (may be null) and lets the old one go. Run on this popup.
    void setButtonFacebookCallBack(engine::FiniteTimeAction* action);
    void setButtonBuyNowCallBack(engine::FiniteTimeAction* action);

    void onConsumeGemSuccessed() override;
    void onConsumeGemFailed(const char* text) override;
    void onRefillAnEnergy() override;
    void onReceivedRewardWatchVideo(const char* text) override;
    void onCloseRewardWatchVideo() override;
    void onFailToShowWatchVideo() override;

    engine::Sprite* getDialog() const { return _dialog; }
    AnimationSprite* getCloseButton() const { return _closeButton; }
    AnimationSprite* getFacebookButton() const { return _facebookButton; }
    AnimationSprite* getBuyButton() const { return _buyButton; }
    AnimationSprite* getVideoButton() const { return _videoButton; }
    engine::Label* getCountLabel() const { return _countLabel; }
    engine::Label* getPriceLabel() const { return _priceLabel; }
    engine::Node* getPressedButton() const;
    bool isConsumeWaiting() const { return _isConsumeWaiting; }

private:
    bool buildButtons(float w, float h);
    void onReleased(engine::Node* button);
    void onBuy();
    void sendAnalytics(const char* label) const;
    void showMissingLives();

    RewardedVideoWait _video;
    bool _isConsumeWaiting = false;
    bool _withShade = false;
    GraySprite* _shade = nullptr;  // children from here on
    engine::Sprite* _dialog = nullptr;
    AnimationSprite* _closeButton = nullptr;
    AnimationSprite* _facebookButton = nullptr;
    AnimationSprite* _buyButton = nullptr;
    engine::Label* _priceLabel = nullptr;
    engine::Label* _countLabel = nullptr;
    AnimationSprite* _videoButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
    engine::FiniteTimeAction* _facebookAction = nullptr;  // retained
    engine::FiniteTimeAction* _buyNowAction = nullptr;    // retained
};

}  // namespace Buzzaria
