/*
 * Builds the gold shop, with a balance, a row that pays for watching a video and one row per
 * package on sale. Package rows come from the shared shop catalogue: at once if it is already
 * loaded, otherwise when onSuccessGetInAppInfo arrives after the request made in init. Touches go
 * through one ButtonPress, whose button list must be renewed after the rows change, and end in
 * onReleased. Purchases and video rewards come back through the callbacks at the end.
 */
#include "saga/progress/add_gold_layer.h"

#include "app/global_constant.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_menu_label.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr unsigned char SHADE_OPACITY = 150;
// Row positions are fractions of the panel, and the positions inside a row are fractions of the
// row's own size. ROW_GAP is a distance, scaled in makeRow.
constexpr float ROW_X = 0.52f;
constexpr float FIRST_ROW_Y = 0.22f;
constexpr float ROW_GAP = 3;
constexpr float AMOUNT_X = 0.2f, PICTURE_X = 0.35f, TEXT_X = 0.49f, ICON_X = 0.87f;
constexpr float PICTURE_SCALE = 0.8f;
constexpr float VIDEO_ICON_SCALE = 0.7f;
constexpr int PACKAGE_PICTURES = 5;  // "purchase_gold_%i.png" from 5 down
constexpr const char* REWARD_NOT_READY = "Reward video is not ready!\nPlease try again later!";

// A file is loaded by its path, while a frame name must belong to a sprite sheet that is already
// loaded.
engine::Sprite* picture(const char* name, bool isFile) {
    return isFile ? engine::Sprite::create(name) : engine::Sprite::createWithSpriteFrameName(name);
}
}  // namespace

AddGoldLayer* AddGoldLayer::create(bool withShade) {
    return engine::createAutoreleased<AddGoldLayer>(withShade);
}

// The flag lives in the shared catalogue, not in this layer, so a shop opened later can show its
// packages without asking again.
bool AddGoldLayer::isSuccessGetInAppInfo() {
    return frame::cloud::ShopCatalogue::shared().isSuccessGetInAppInfo;
}

// The panel comes first because the header and the rows are placed by its size and added to it. A
// missing panel, header or video row makes the creation fail; missing package rows do not.
bool AddGoldLayer::init(bool withShade) {
    if (!BZGameBaseLayer::init()) return false;
    setLayerKind(LayerKind::SagaAddGold);
    _withShade = withShade;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (withShade) {
        _shade = GraySprite::addScreenDimmer(this, SHADE_OPACITY);
        if (!_shade) return false;
    }
    _panel = engine::Sprite::create(PANEL_IMAGE);
    if (!_panel) return false;
    _panel->setScale(GlobalConstant::ABSOLUTE_CONTENT_SCALE);
    _panel->setPosition(origin + engine::Vec2(0.5f * visible.width, 0.5f * visible.height));
    addChild(_panel);
    const float w = _panel->getContentSize().width, h = _panel->getContentSize().height;
    if (!buildHeader(w, h)) return false;

    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    _videoRow = makeRow(VIDEO_ROW_POSITION, getGameSettings().getInsectWatchReward(),
                        VIDEO_ROW_PICTURE, LocalizedString::localizedString("STR_FREE", "FREE"),
                        24 * menu, VIDEO_ROW_ICON, true, VIDEO_ICON_SCALE);
    if (!_videoRow) return false;

    _press = std::make_unique<ButtonPress>(
        this, _panel, [this](engine::Node* button) { onReleased(button); },
        ButtonPress::Look::Scale);
    // With a loaded catalogue the rows are built now. Otherwise the package information is
    // requested behind a loading indicator, but only if there are packages to ask for; with none,
    // the shop offers just the video row.
    if (isSuccessGetInAppInfo()) {
        buildPackageRows();
    } else if (getTotalAvailableItem() > 0) {
        showLoadingIndicator();
        NativeHelper::getInAppPackageInformation(getJsonListAvailablePackages().c_str());
    }
    // Needed when no package rows were built, so that the close button and the video row still
    // react.
    updateButtons();
    return true;
}

bool AddGoldLayer::buildHeader(float w, float h) {
    const float r = CommonConstant::SHOPPING_SCALE_RATIO;
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    // Text inside a scaled sprite is created at the menu ratio, and the sprite's scale s brings it
    // to the shopping ratio. With r = 1.2 and menu = 1.5, s is 0.8 and a text of 28 * 1.5 = 42
    // appears at 33.6, the same as 28 * r for the labels placed directly on the panel.
    const float s = r / menu;

    _closeButton = createSagaButton(CLOSE_FRAME, s);
    if (!_closeButton) return false;
    const engine::Size close = _closeButton->getBoundingBox().size;
    const float out = 20 * CommonConstant::IMAGE_SCALE_RATIO;
    // Puts the button in the top right corner, pushed outwards by out on both axes so that it
    // overlaps the panel's edge.
    _closeButton->setPosition(w - 0.5f * close.width + out, h - 0.5f * close.height + out);
    _panel->addChild(_closeButton);

    engine::Label* title =
        createMenuLabel(LocalizedString::localizedString("STR_SHOPPING", "SHOPPING"), 28 * r);
    title->setPosition(0.5f * w, 0.92f * h);
    _panel->addChild(title);

    engine::Label* balance =
        createMenuLabel(LocalizedString::localizedString("STR_BALANCE", "BALANCE:"), 28 * r);
    balance->setAnchorPoint(engine::Vec2(1, 0.5f));
    balance->setPosition(0.5f * w, 0.78f * h);
    _panel->addChild(balance);

    engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName(COUNTER_FRAME);
    // The coin is created only if the counter exists, so the single check on gold covers both.
    engine::Sprite* gold =
        counter ? engine::Sprite::createWithSpriteFrameName(GOLD_FRAME) : nullptr;
    if (!gold) return false;
    counter->setScale(s);
    counter->setAnchorPoint(engine::Vec2(0, 0.5f));
    counter->setPosition(0.5f * w, 0.78f * h);
    _panel->addChild(counter);
    const engine::Size box = counter->getContentSize();
    _goldLabel = createMenuLabel("", 28 * menu);
    _goldLabel->setPosition(0.5f * box.width, 0.5f * box.height);
    counter->addChild(_goldLabel);
    gold->setPosition(box.width, 0.5f * box.height);
    counter->addChild(gold);
    // The purchase callback also writes the first balance, so _goldLabel has to exist by now.
    onPurchaseSucceed();
    return true;
}

// Makes one row and adds it to the panel, or returns null with nothing added when the button or
// one of its pictures is missing.
AnimationSprite* AddGoldLayer::makeRow(int position, long amount, const char* pictureName,
                                       const std::string& text, float textSize,
                                       const char* iconName, bool iconIsFile, float iconScale) {
    const float r = CommonConstant::SHOPPING_SCALE_RATIO;
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    const float s = r / menu;
    AnimationSprite* row = createSagaButton(ROW_FRAME, s);
    // Each part is created only if the one before it exists, so checking icon alone covers all
    // three.
    engine::Sprite* gold = row ? picture(pictureName, false) : nullptr;
    engine::Sprite* icon = gold ? picture(iconName, iconIsFile) : nullptr;
    if (!icon) return nullptr;
    const engine::Size panel = _panel->getContentSize();
    const engine::Size box = row->getContentSize();
    row->setPosition(ROW_X * panel.width,
                     FIRST_ROW_Y * panel.height + position * (ROW_GAP * r + box.height * s));
    _panel->addChild(row);

    engine::Label* amountLabel =
        createMenuLabel(GameUtils::convertNumberToString(amount), 28 * menu);
    amountLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    amountLabel->setPosition(AMOUNT_X * box.width, 0.5f * box.height);
    row->addChild(amountLabel);
    gold->setScale(PICTURE_SCALE);
    gold->setPosition(PICTURE_X * box.width, 0.5f * box.height);
    row->addChild(gold);
    engine::Label* textLabel = createMenuLabel(text, textSize);
    textLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    textLabel->setPosition(TEXT_X * box.width, 0.5f * box.height);
    row->addChild(textLabel);
    icon->setScale(iconScale);
    icon->setPosition(ICON_X * box.width, 0.5f * box.height);
    row->addChild(icon);
    return row;
}

// Can run again: the old rows leave the panel before new ones are made, so none are shown twice.
// Packages beyond MAX_PACKAGE_ROWS are logged and left out.
void AddGoldLayer::buildPackageRows() {
    for (AnimationSprite* row : _packageRows) row->removeFromParentAndCleanup(true);
    _packageRows.clear();
    const auto& items = frame::cloud::ShopCatalogue::shared().listBZInAppItems;
    const int total = static_cast<int>(items.size());
    if (total > MAX_PACKAGE_ROWS)
        engine::log("AddGoldLayer: %d saga packages; the shop shows the first %d", total,
                    MAX_PACKAGE_ROWS);
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    for (int i = 0; i < total && i < MAX_PACKAGE_ROWS; ++i) {
        const InAppItem& item = *items[static_cast<std::size_t>(i)];
        const std::string goldPicture =
            GameUtils::format("purchase_gold_%i.png", PACKAGE_PICTURES - i);
        // The picture number falls as the index rises: row 0 uses purchase_gold_5.png, row 1
        // purchase_gold_4.png.
        AnimationSprite* row = makeRow(i, static_cast<long>(item.getAmount()), goldPicture.c_str(),
                                       item.getLocalPrice(), 20 * menu, PACKAGE_ICON, false, 1);
        if (!row) continue;
        // The tag is the index in the catalogue, not in _packageRows. The two differ once a row
        // has failed and been skipped, and onReleased looks the package up by this tag.
        row->setTag(i);
        _packageRows.pushBack(row);
    }
    // The press handler still holds the removed rows until it gets the new list.
    updateButtons();
}

// Replaces the whole list, so the close button and the video row are passed in each time along
// with the current package rows.
void AddGoldLayer::updateButtons() {
    if (!_press) return;
    std::vector<engine::Node*> buttons{_closeButton, _videoRow};
    for (AnimationSprite* row : _packageRows) buttons.push_back(row);
    _press->setButtons(std::move(buttons));
}

// Valid only after init has created _press, as there is no check here.
engine::Node* AddGoldLayer::getPressedButton() const {
    return _press->getPressed();
}

// The parent's kind tells where the shop was opened. Without a parent, or with one that is not the
// level map, it counts as opened after a failure.
std::string AddGoldLayer::getGAIActionName() const {
    auto* parent = dynamic_cast<const GameBaseLayer*>(getParent());
    return parent && parent->getLayerKind() == LayerKind::SagaLevelMap
               ? "ShoppingFromMenu_Dialog"
               : "ShoppingWhenFailed_Dialog";
}

// The close button and the video row are recognised by pointer before the tag is read, since only
// package rows have a tag set here.
void AddGoldLayer::onReleased(engine::Node* button) {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    if (button == _closeButton) {
        closeLayer(false);
        return;
    }
    if (button == _videoRow) {
        _video.show();
        return;
    }
    const auto& items = frame::cloud::ShopCatalogue::shared().listBZInAppItems;
    const int index = button->getTag();
    // The index is checked against the catalogue as it is now, not as it was when the rows were
    // built.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // The name is copied into a local string because it is used again for analytics after the
    // purchase call.
    const std::string package = items[static_cast<std::size_t>(index)]->getPackageName();
    buyInAppPackage(package.c_str());
    // Reports that a purchase was started, not that it succeeded.
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel(getGAIActionName(), 0).c_str(), package.c_str(), 1);
}

void AddGoldLayer::onPurchaseSucceed() {
    _goldLabel->setString(
        GameUtils::convertNumberToString(GameData::getInstance()->getTotalGems()));
}

void AddGoldLayer::onReceivedRewardWatchVideo(const char* text) {
    _video.onReward(text);
}

// The gold is credited only if _video accepts the close and the reward is above 0. It goes through
// the same purchaseSuccess call on ParseManager, with the reward as the amount.
void AddGoldLayer::onCloseRewardWatchVideo() {
    int reward = 0;
    if (_video.onClose(reward) && reward > 0) ParseManager::getInstance()->purchaseSuccess(reward);
}

void AddGoldLayer::onFailToShowWatchVideo() {
    // The message appears only when onFail returns true; otherwise the callback is ignored.
    if (!_video.onFail()) return;
    showToasMessage(
        LocalizedString::localizedString("STR_REWARD_VIDEO_NOT_READY", REWARD_NOT_READY).c_str());
}

// The base class handles the event first. The rows are then built only if the catalogue is marked
// as loaded, so the callback alone is not enough.
void AddGoldLayer::onSuccessGetInAppInfo(const char* text) {
    BZGameBaseLayer::onSuccessGetInAppInfo(text);
    if (isSuccessGetInAppInfo()) buildPackageRows();
}

}  // namespace Buzzaria
