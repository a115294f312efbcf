#pragma once
// The saga shop: the gold balance, up to two store-package rows and a free-gold video row
// (row position 2, above the packages). Prices are asked of the store once per run; a package
// bought is credited by the base layer, a video watched through the cloud account. Only its
// own video pays, once.
#include <memory>
#include <string>

#include "engine/base/ref_vector.h"
#include "saga/progress/bz_game_base_layer.h"
#include "saga/progress/rewarded_video_wait.h"

class AnimationSprite;
class ButtonPress;
class GraySprite;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class AddGoldLayer : public BZGameBaseLayer {
public:
    static constexpr const char* PANEL_IMAGE = "purchase_background.png";
    static constexpr const char* CLOSE_FRAME = "btn_close.png";
    static constexpr const char* COUNTER_FRAME = "info_count.png";
    static constexpr const char* GOLD_FRAME = "menu_ruby.png";
    static constexpr const char* ROW_FRAME = "table_shop_row.png";
    static constexpr const char* VIDEO_ROW_PICTURE = "purchase_gold_0.png";
    static constexpr const char* VIDEO_ROW_ICON = "btn_shop_watch_ads.png";
    static constexpr const char* PACKAGE_ICON = "purchase_shop_cart.png";
    // Row positions from the bottom: the packages take 0 and 1, the free video 2.
    static constexpr int VIDEO_ROW_POSITION = 2;
    static constexpr int MAX_PACKAGE_ROWS = 2;

    static AddGoldLayer* create(bool withShade);
    using BZGameBaseLayer::init;
    bool init(bool withShade);

    // The store's prices of the saga packages arrived once in this run.
    static bool isSuccessGetInAppInfo();
    // "ShoppingFromMenu_Dialog" over the level map, else "ShoppingWhenFailed_Dialog".
    std::string getGAIActionName() const;

    void onPurchaseSucceed() override;
    void onReceivedRewardWatchVideo(const char* text) override;
    void onCloseRewardWatchVideo() override;
    void onFailToShowWatchVideo() override;
    void onSuccessGetInAppInfo(const char* text) override;

    engine::Sprite* getPanel() const { return _panel; }
    AnimationSprite* getCloseButton() const { return _closeButton; }
    engine::Label* getGoldLabel() const { return _goldLabel; }
    AnimationSprite* getVideoRow() const { return _videoRow; }
    const engine::RefVector<AnimationSprite>& getPackageRows() const { return _packageRows; }
    engine::Node* getPressedButton() const;

private:
    bool buildHeader(float w, float h);
    // A row at `position` with its amount, picture, text and icon; null when a picture is
    // missing.
    AnimationSprite* makeRow(int position, long amount, const char* picture,
                             const std::string& text, float textSize, const char* icon,
                             bool iconIsFile, float iconScale);
    // The package rows again, from the saga package list (at most MAX_PACKAGE_ROWS).
    void buildPackageRows();
    void updateButtons();
    void onReleased(engine::Node* button);

    RewardedVideoWait _video;
    bool _withShade = false;
    GraySprite* _shade = nullptr;  // children from here on
    engine::Sprite* _panel = nullptr;
    AnimationSprite* _closeButton = nullptr;
    engine::Label* _goldLabel = nullptr;
    AnimationSprite* _videoRow = nullptr;
    engine::RefVector<AnimationSprite> _packageRows;  // retained, in package order
    std::unique_ptr<ButtonPress> _press;
};

}  // namespace Buzzaria
