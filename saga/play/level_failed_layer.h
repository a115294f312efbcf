#pragma once
// The popup of a failed saga level: the targets with what was collected, and three ways on:
// give up (back to the map, the life stays spent), five more moves for 9 gold, or for a
// rewarded video. The play scene disables a way once it was used in this play.
#include <functional>
#include <memory>

#include "engine/base/ref_vector.h"
#include "saga/progress/bz_game_base_layer.h"

class AnimationSprite;
class ButtonPress;

namespace engine {
class Layer;
}

namespace Buzzaria {

class TargetSprite;

class LevelFailedLayer : public BZGameBaseLayer {
public:
    static constexpr int CONTINUE_PRICE = 9;
    static constexpr float MAP_FADE_SECONDS = 1;
    using Callback = std::function<void()>;

    static LevelFailedLayer* create(engine::Layer* playScene, bool withGreyBackground,
                                    const engine::RefVector<TargetSprite>& targets, int level);
    using BZGameBaseLayer::init;
    bool init(engine::Layer* playScene, bool withGreyBackground,
              const engine::RefVector<TargetSprite>& targets, int level);
    ~LevelFailedLayer() override;

    void setButtonBuyNowCallBack(Callback action) { _buyNow = std::move(action); }
    void setButtonWatchVideoCallBack(Callback action) { _watchVideo = std::move(action); }
    void disableButtonUseGem();
    void disableButtonFreeVideo();

    void buttonGiveUpClicked();
    void buttonUseGemClicked();
    void buttonFreeVideoClicked();
    void onConsumeGemSuccessed() override;
    void onReceivedRewardWatchVideo(const char* text) override;

    AnimationSprite* getGiveUpButton() const { return _giveUpButton; }
    AnimationSprite* getGemButton() const { return _gemButton; }
    AnimationSprite* getVideoButton() const { return _videoButton; }
    bool isGemButtonEnabled() const { return _gemEnabled; }
    bool isVideoButtonEnabled() const { return _videoEnabled; }

private:
    void onReleased(engine::Node* button);
    // Runs the action, shows the scene's header again and removes the popup.
    void continuePlay(const Callback& action);

    engine::Layer* _playScene = nullptr;
    int _level = 0;
    bool _gemEnabled = true;
    bool _videoEnabled = true;
    bool _waitingForGold = false;
    bool _waitingForVideo = false;
    Callback _buyNow, _watchVideo;
    AnimationSprite* _giveUpButton = nullptr;
    AnimationSprite* _gemButton = nullptr;
    AnimationSprite* _videoButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
};

}  // namespace Buzzaria
