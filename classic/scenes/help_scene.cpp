/*
 * Shows the help pages one at a time under a close button. init builds all the pages up front, one
 * over another, and from then on a touch only changes which one is visible. displayHelpAtIndex
 * keeps `_pageIndex` and the visible page in step, and the touch handler works out the next page
 * from that index.
 */
#include "classic/scenes/help_scene.h"

#include <algorithm>
#include <string>

#include "classic/scenes/classic_pictures.h"
#include "app/global_constant.h"
#include "frame/ui/button_press.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_sprite.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/text_colours.h"

namespace Corundex {

namespace {

constexpr const char* CLOSE_IMAGE = "close_help.png";
constexpr const char* PAGE_LABEL_FONT = "Market Felt";

// The page picture's name: the table's pattern with its number put in.
std::string pageFile(int number) {
    // Both %i and %d are replaced, so a localized pattern may use either: help%i.png with number 2
    // gives help2.png.
    std::string pattern = LocalizedString::localizedString("TXT_HELP_IMAGE_FORMAT", "help%i.png");
    std::string text = std::to_string(number);
    return GameUtils::ReplaceAll(GameUtils::ReplaceAll(pattern, "%i", text), "%d", text);
}

}  // namespace

engine::Scene* HelpScene::createScene() {
    return sceneOf(engine::createAutoreleased<HelpScene>());
}

HelpScene::~HelpScene() = default;

bool HelpScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    const float scale = GlobalConstant::MAX_CONTENT_SCALE;

    for (int number = 1; number <= PAGE_COUNT; ++number) {
        engine::Sprite* page = engine::Sprite::create(pageFile(number));
        // One missing page fails the whole init, so later code can count on PAGE_COUNT pages.
        if (!page) return false;
        page->setScale(scale);
        // Centred in what is left below a strip of bannerHeight at the top: with h 1000 and a
        // banner of 100, y is 450.
        page->setPosition(w / 2, (h - GlobalConstant::bannerHeight) / 2);
        engine::Label* label =
            engine::Label::createWithSystemFont(GameUtils::format("%i / %i", number, PAGE_COUNT),
                                                PAGE_LABEL_FONT, PAGE_LABEL_FONT_SIZE);
        label->setTextColor(engine::Color4B{255, 255, 255, 255});
        // It rests on the page's cream edge: the outline keeps the white readable there.
        label->enableOutline(DARK_OUTLINE_COLOUR, 2);
        label->setAnchorPoint(engine::Vec2(0.5f, 0));
        label->setPosition(page->getContentSize().width / 2, 0);
        // As a child of the page, the number scales and hides together with it.
        page->addChild(label);
        addChild(page);
        _pages.pushBack(page);
    }

    _closeButton = GameUtils::createMenuItemSpriteWithEffect(
        CLOSE_IMAGE, [this](engine::Ref*) { buttonBackClicked(); });
    if (!_closeButton) return false;
    _closeButton->setScale(scale);
    // The button is centred on the first page's top right corner but pulled in to stay on screen:
    // w 640, a button 60 wide and a page edge at 630 give x 610. Both scales are set beforehand
    // because the bounding boxes include them.
    const engine::Rect first = _pages.at(0)->getBoundingBox();
    const engine::Size close = _closeButton->getBoundingBox().size;
    _closeButton->setPosition(std::min(first.getMaxX(), w - close.width / 2),
                              std::min(first.getMaxY(), h - close.height / 2));
    engine::Menu* menu = engine::Menu::create({_closeButton});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, CLOSE_Z_ORDER);

    // No buttons of its own: a touch ending anywhere on the layer turns the page (the close
    // button's menu claims the touches that begin on it).
    _press = std::make_unique<ButtonPress>(this, this, nullptr);
    _press->setFreeTouch(nullptr, nullptr, [this](engine::Vec2 point) {
        // The remainder wraps the last page round to the first.
        if (getBoundingBox().containsPoint(point))
            displayHelpAtIndex((_pageIndex + 1) % PAGE_COUNT);
    });
    displayHelpAtIndex(0);
    return true;
}

void HelpScene::displayHelpAtIndex(int index) {
    if (index < 0 || index >= PAGE_COUNT) return;
    _pageIndex = index;
    for (int i = 0; i < PAGE_COUNT; ++i) _pages.at(i)->setVisible(i == index);
}

void HelpScene::buttonBackClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // Returns to the scene underneath, so this scene has to be pushed over another one.
    engine::Director::getInstance()->popScene();
}

}  // namespace Corundex
