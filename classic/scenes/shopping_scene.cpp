/*
 * Builds the shop panel from pictures that may be absent and fills it with package rows from the
 * shared catalogue. init lays out the background, title, panel, balance and OK button, then either
 * builds the rows at once or sends the package query answered in onSuccessGetInAppInfo. Both
 * buttons of a row carry the package name as their node name, and a released touch hands that name
 * to buyInAppPackage. The balance label shows CommonConstant::totalCoin and is rewritten after a
 * purchase and after a balance read. The panel has to exist before the plate, OK button and rows,
 * which are all placed in its unscaled space.
 */
#include "classic/scenes/shopping_scene.h"

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

bool ShoppingScene::isSuccessGetInAppInfo = false;

namespace {

constexpr const char* BACKGROUND_IMAGE = "SHOPPING_SCREEN_BGR.png";
constexpr const char* PANEL_IMAGE = "Shopping.png";
constexpr const char* COIN_IMAGE = "COIN.png";
constexpr const char* OK_BUTTON_IMAGE = "Button_BE.png";
constexpr const char* BEST_SELLER_IMAGE = "BestSeller.png";
constexpr const char* PRICE_BUTTON_IMAGE = "Price_btn.png";

// Fractions of the panel's size.
constexpr float PLATE_Y = 0.9f;
constexpr float OK_Y = 0.01f;
constexpr float PACKAGE_X = 0.3f;
constexpr float PRICE_X = 0.75f;
// Rows step down from here by ROW_STEP of the panel's height: 0.75, 0.60, 0.45, 0.30, 0.15. A
// sixth row would be centred at 0, below the OK button at 0.01, so the layout holds five.
constexpr float FIRST_ROW_Y = 0.75f;
constexpr float ROW_STEP = 0.15f;
// Fractions of the plate's and the package button's size.
constexpr float PLATE_COIN_X = 0.45f;
constexpr float TITLE_X = 0.7f;

constexpr float COIN_FONT_SIZE = 14;
constexpr float TITLE_FONT_SIZE = 10;
constexpr float PRICE_FONT_SIZE = 14;
constexpr const char* PRICE_FONT = "Arial";

// A widget button over a sheet frame when one of that name is loaded, else over the file.
engine::ui::Button* widgetButton(const std::string& picture) {
    const bool inSheet = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(picture);
    return engine::ui::Button::create(picture, "", "",
                                      inSheet ? engine::ui::Widget::TextureResType::PLIST
                                              : engine::ui::Widget::TextureResType::LOCAL);
}

// The result is in the node's own unscaled space, so it suits children of the node and not its
// siblings. A 120 by 40 node gives (60, 20).
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

}  // namespace

engine::Scene* ShoppingScene::createScene() {
    return sceneOf(create());
}

ShoppingScene* ShoppingScene::create() {
    return engine::createAutoreleased<ShoppingScene>();
}

// Fails when the base layer, the panel or the OK button fails. The background, title, plate and
// captions are optional and are left out when their picture is missing.
bool ShoppingScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float w = visible.width, h = visible.height;
    const float scale = GlobalConstant::MAX_CONTENT_SCALE;

    if (engine::Sprite* background = createPicture(BACKGROUND_IMAGE)) {
        background->setPosition(origin + engine::Vec2(w / 2, h / 2));
        addChild(background);
    }
    // Without a title the panel centres in the whole height.
    float titleBottom = h;
    if (engine::Sprite* title = createPicture(
            LocalizedString::localizedString("IMG_SHOPPING_TEXT", "Shopping_TEXT.png"))) {
        // The scale is set before measuring, because getBoundingBox includes it and the layout
        // below needs the height as drawn.
        title->setScale(scale);
        const float height = title->getBoundingBox().size.height;
        // The title hangs directly under a strip of bannerHeight at the top. With h = 1000, a
        // banner of 50 and a title 100 high, y is 900, titleBottom is 850 and the panel is centred
        // at 425.
        const float y = h - height / 2 - GlobalConstant::bannerHeight;
        title->setPosition(origin + engine::Vec2(w / 2, y));
        addChild(title);
        titleBottom = y - height / 2;
    }
    _panel = createPicture(PANEL_IMAGE);
    if (!_panel) return false;
    _panel->setScale(scale);
    _panel->setPosition(origin + engine::Vec2(w / 2, titleBottom / 2));
    addChild(_panel);
    // Content size leaves out the scale set above. Children are placed in the panel's own space
    // and scaled along with it, so these must be the unscaled values.
    const float pw = _panel->getContentSize().width, ph = _panel->getContentSize().height;

    buildCoinPlate(pw, ph);
    if (!buildOkButton(pw, ph)) return false;

    // The flag is static and outlives the scene, which lets a later visit skip the query. With no
    // available package to ask about, neither the indicator nor the query is started.
    if (isSuccessGetInAppInfo) {
        createInAppGUI();
    } else if (getTotalAvailableItem() > 0) {
        showLoadingIndicator();
        NativeHelper::getInAppPackageInformation(getJsonListAvailablePackages().c_str());
    }
    return true;
}

void ShoppingScene::buildCoinPlate(float pw, float ph) {
    _coinLabel = engine::Label::createWithSystemFont(
        GameUtils::convertNumberToString(CommonConstant::totalCoin),
        CommonConstant::FONT_NAME_VERDANA, COIN_FONT_SIZE);
    // Anchored at the middle of its left edge, so a longer number grows to the right, away from
    // the coin. On a plate 200 wide the coin is centred at 90 and the number starts at 100.
    _coinLabel->setAnchorPoint({0, 0.5f});
    _coinLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);

    engine::Sprite* plate =
        createPicture(LocalizedString::localizedString("IMG_YOU_HAVE_TEXT", "YOUHAVE.png"));
    if (!plate) {
        // The balance still shows where the plate would be.
        _coinLabel->setPosition(pw / 2, PLATE_Y * ph);
        _panel->addChild(_coinLabel, PANEL_CONTENT_Z);
        return;
    }
    plate->setPosition(pw / 2, PLATE_Y * ph);
    _panel->addChild(plate, PANEL_CONTENT_Z);
    const engine::Size inside = plate->getContentSize();
    if (engine::Sprite* coin = createPicture(COIN_IMAGE)) {
        coin->setPosition(PLATE_COIN_X * inside.width, inside.height / 2);
        plate->addChild(coin);
    }
    _coinLabel->setPosition(centreOf(plate));
    plate->addChild(_coinLabel);
}

// A missing caption is tolerated, but a missing button makes init fail, since OK is what leads
// back to the main menu.
bool ShoppingScene::buildOkButton(float pw, float ph) {
    _okButton = widgetButton(OK_BUTTON_IMAGE);
    if (!_okButton) return false;
    if (engine::Sprite* text =
            createPicture(LocalizedString::localizedString("IMG_OK_TEXT", "Ok_TEXT.png"))) {
        text->setPosition(centreOf(_okButton));
        _okButton->addChild(text);
    }
    _okButton->setPosition(engine::Vec2(pw / 2, OK_Y * ph));
    _okButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
            touchButtonEvent(sender, event);
        });
    _panel->addChild(_okButton, PANEL_CONTENT_Z);
    return true;
}

engine::ui::Button* ShoppingScene::addInAppButton(const std::string& picture,
                                                  const std::string& name, float x, float y) {
    engine::ui::Button* button = widgetButton(picture);
    if (!button) return nullptr;
    // touchInAppButtonEvent reads this name back as the package to buy, so it must be the package
    // name and not the displayed title.
    button->setName(name);
    button->setPosition(engine::Vec2(x, y));
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
            touchInAppButtonEvent(sender, event);
        });
    _panel->addChild(button, PANEL_CONTENT_Z);
    // The panel holds the button as its child. The list keeps a plain pointer so that
    // createInAppGUI can take the row down again.
    _inAppButtons.push_back(button);
    return button;
}

void ShoppingScene::createInAppGUI() {
    if (!_panel) return;
    for (engine::ui::Button* button : _inAppButtons) button->removeFromParentAndCleanup(true);
    // Cleared together with the removal, since the pointers may no longer refer to living buttons.
    _inAppButtons.clear();

    const float pw = _panel->getContentSize().width, ph = _panel->getContentSize().height;
    int placed = 0;
    for (const auto& item : frame::cloud::ShopCatalogue::shared().listInAppItems) {
        if (!item || item->getStatus() != InAppItem::STATUS_AVAILABLE) continue;
        // `placed` counts rows and not list entries, so a skipped package leaves no gap. For
        // entries that are available, unavailable and available, the two rows stand at 0.75 and
        // 0.60 of ph.
        const float y = (FIRST_ROW_Y - ROW_STEP * placed) * ph;
        ++placed;
        const std::string& name = item->getPackageName();
        // A package whose picture is missing (logged) can still be bought through its price.
        if (engine::ui::Button* package =
                addInAppButton(item->getImageName(), name, PACKAGE_X * pw, y)) {
            const engine::Size size = package->getContentSize();
            engine::Label* title = engine::Label::createWithSystemFont(
                item->getDisplayTitle(), CommonConstant::FONT_NAME_VERDANA, TITLE_FONT_SIZE);
            title->setColor(engine::Color3B::BLACK);
            title->setPosition(TITLE_X * size.width, 0.5f * size.height);
            package->addChild(title);
            if (item->isBestSeller()) {
                if (engine::Sprite* badge = createPicture(BEST_SELLER_IMAGE)) {
                    badge->setPosition(size.width, size.height);
                    package->addChild(badge);
                }
            }
        }
        if (engine::ui::Button* price = addInAppButton(PRICE_BUTTON_IMAGE, name, PRICE_X * pw, y)) {
            price->setTitleFontName(PRICE_FONT);
            price->setTitleFontSize(PRICE_FONT_SIZE);
            price->setTitleColor(engine::Color3B::BLACK);
            price->setTitleText(item->getLocalPrice());
        }
    }
}

void ShoppingScene::touchInAppButtonEvent(engine::Ref* sender,
                                          engine::ui::Widget::TouchEventType event) {
    // One touch reports several events. Acting on ENDED alone makes one tap one purchase request.
    if (event != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    GameUtils::playSoundEffect(SOUND_EFFECT_SELECT);
    buyInAppPackage(button->getName().c_str());
}

void ShoppingScene::touchButtonEvent(engine::Ref* sender,
                                     engine::ui::Widget::TouchEventType event) {
    // A tap during the fade finds _leaving set and is ignored, so the menu is not created and
    // switched to twice.
    if (event != engine::ui::Widget::TouchEventType::ENDED || sender != _okButton || _leaving)
        return;
    engine::Scene* menu = MainMenuScene::createScene();
    if (!menu) {
        engine::log("ShoppingScene::touchButtonEvent no main menu");
        return;
    }
    // Set only once the menu exists: after a failed creation OK stays usable for another try.
    _leaving = true;
    engine::Director::getInstance()->replaceScene(menu, SCENE_FADE_SECONDS);
}

void ShoppingScene::onSuccessGetInAppInfo(const char* text) {
    // The base handler runs first, so the rows are built from the catalogue as it stands after the
    // answer was handled.
    CXGameBaseLayer::onSuccessGetInAppInfo(text);
    createInAppGUI();
    isSuccessGetInAppInfo = true;
}

void ShoppingScene::onSuccessBuyInApp(const char* text) {
    // The label is written after the base handler, so it shows the total as that handler left it.
    CXGameBaseLayer::onSuccessBuyInApp(text);
    _coinLabel->setString(GameUtils::convertNumberToString(CommonConstant::totalCoin));
}

void ShoppingScene::onCoinBalanceRead() {
    _coinLabel->setString(GameUtils::convertNumberToString(CommonConstant::totalCoin));
}

}  // namespace Corundex
