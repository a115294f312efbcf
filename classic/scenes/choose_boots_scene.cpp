/*
 * Lets the player fill a few slots with boosts, shows what they cost and starts the speed game
 * with them. init creates the boost infos, lays out the screen from them, hooks up the touches and
 * fills the coin labels, in that order because each step uses the one before. Every released
 * button goes through onReleased to its handler. The selected list runs parallel to the slot
 * sprites, and the selected cost must stay the sum of the listed prices. The player's coin total
 * is not touched until play is pressed and the game scene exists.
 */
#include "classic/scenes/choose_boots_scene.h"

#include <algorithm>

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/option_scene.h"
#include "classic/scenes/shopping_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/actions/instant_actions.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/text_colours.h"

namespace Corundex {

namespace {

const engine::Color3B COIN_COLOUR{235, 155, 0};
const engine::Color4B COIN_TEXT_COLOUR{235, 155, 0, 255};
const engine::Color4B PRICE_COLOUR{0, 0, 255, 255};
constexpr float DESCRIPTION_WIDTH = 0.9f;  // of the panel

// Bounding boxes include the node's scale, so these helpers give sizes as laid out in the parent.
// A missing picture counts as 0, which lets the layout go on without it.
float widthOf(const engine::Node* node) {
    return node ? node->getBoundingBox().size.width : 0;
}

float heightOf(const engine::Node* node) {
    return node ? node->getBoundingBox().size.height : 0;
}

}  // namespace

engine::Scene* ChooseBootsScene::createScene() {
    return sceneOf(create());
}

ChooseBootsScene* ChooseBootsScene::create() {
    return engine::createAutoreleased<ChooseBootsScene>();
}

ChooseBootsScene::~ChooseBootsScene() {
    // Gives up the reference that each new in init holds.
    for (BoostInfo*& info : _listBoostInfo) {
        if (info) info->release();
        info = nullptr;
    }
}

bool ChooseBootsScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    // Entry i holds boost type i + 1. The boost buttons carry the same i as their tag, so a tapped
    // button leads straight back to its info.
    for (int i = 0; i < BoostInfo::BOOST_COUNT; ++i)
        _listBoostInfo[static_cast<std::size_t>(i)] = new BoostInfo(static_cast<BOOST_TYPE>(i + 1));
    buildScreen();
    installTouches();
    updateCoinValues();
    return true;
}

void ChooseBootsScene::buildScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    float scale = GlobalConstant::MAX_CONTENT_SCALE;
    // The rows between the title and the bottom bar move down by half the banner's height, while
    // the title moves down by all of it.
    float offset = GlobalConstant::bannerHeight / 2;
    auto at = [&](float x, float y) { return origin + engine::Vec2(x, y); };
    // Accepts null, so a picture that fails to load leaves a gap instead of stopping the rest of
    // the screen.
    auto place = [&](engine::Node* node, engine::Vec2 position, int z) {
        if (!node) return;
        node->setPosition(position);
        addChild(node, z);
    };
    auto scaled = [&](const std::string& name) {
        engine::Sprite* sprite = createPicture(name);
        if (sprite) sprite->setScale(scale);
        return sprite;
    };

    place(createPicture("CHOOSEYOURBOOST_BGR.png"), at(w / 2, h / 2), -1);
    engine::Sprite* bottom = createPicture("BOTTOM.png");
    // Read before the bar buttons are placed, since their heights are fractions of this bar and
    // not of the screen.
    float bottomHeight = heightOf(bottom);
    place(bottom, at(w / 2, bottomHeight / 2), 0);

    engine::Sprite* title = scaled(
        LocalizedString::localizedString("IMG_CHOOSE_YOUR_BOOST", "CHOOSEYOURBOOTS_TEXT.png"));
    // The centre is one full title height below the banner, which leaves half a title height free
    // above the text.
    place(title, at(w / 2, h - heightOf(title) - GlobalConstant::bannerHeight), 0);

    // The coins left after the selection; on short screens just under the title.
    float boxY = 0.825f * h - offset;
    engine::Sprite* box = scaled("ADD_COIN.png");
    // The lower of two positions wins. With h 800, a banner of 100 and the origin at 0, the usual
    // height is 660 - 50 = 610. A title 60 high ends at 610 as well, so a box 40 high drops to 610
    // - 2 - 20 = 588.
    if (box && title) {
        constexpr float GAP = 2;
        boxY = std::min(boxY, title->getBoundingBox().getMinY() - GAP - heightOf(box) / 2);
    }
    if (box) {
        // Children are placed in the box's unscaled content size, because the box's own scale is
        // applied to them when drawn. Using the bounding box here would count the scale twice.
        engine::Size inside = box->getContentSize();
        if (engine::Sprite* icon = createPicture("COIN.png")) {
            icon->setPosition(0.45f * inside.width, 0.5f * inside.height);
            box->addChild(icon);
        }
        _coinLabel = engine::Label::createWithSystemFont("", CommonConstant::FONT_NAME_NORMAL, 14);
        _coinLabel->setColor(COIN_COLOUR);
        // Anchored at its left edge, so a longer number grows to the right and never over the
        // icon.
        _coinLabel->setAnchorPoint({0, 0.5f});
        _coinLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        _coinLabel->setPosition(0.5f * inside.width, 0.5f * inside.height);
        box->addChild(_coinLabel);
    }
    place(box, at(w / 2, boxY), 1);
    engine::Sprite* sign =
        scaled(LocalizedString::localizedString("IMG_ADD_COIN_BTN", "ADD_COIN_btn.png"));
    // The sign's left edge ends up a tenth of its own width inside the box's left edge.
    place(sign, at(w / 2 - widthOf(box) / 2 + 0.6f * widthOf(sign), boxY), 2);

    float slotY = 0.68f * h - offset;
    // Slot 1 is at the middle of the screen and its neighbours are 1.4 slot widths away, leaving
    // gaps of 0.4 of a width. Slots start gray, the look of an empty one.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        engine::Sprite* slot = scaled("O_BOOTS_LON.png");
        if (!slot) break;  // logged once
        _slotSize = slot->getBoundingBox().size;
        GameUtils::applyColorEffect(slot, engine::Color3B::GRAY);
        place(slot, at(w / 2 + (i - 1) * 1.4f * _slotSize.width, slotY), 1);
        _slots[static_cast<std::size_t>(i)] = slot;
    }

    if (engine::Sprite* plate = scaled("O_BOOTS_COIN.png")) {
        engine::Size inside = plate->getContentSize();
        if (engine::Sprite* icon = createPicture("COIN_ICON.png")) {
            icon->setPosition(0.1f * inside.width, 0.5f * inside.height);
            plate->addChild(icon);
        }
        _costLabel = engine::Label::createWithSystemFont("", CommonConstant::FONT_NAME_NORMAL, 12);
        _costLabel->setTextColor(COIN_TEXT_COLOUR);
        _costLabel->enableOutline(DARK_OUTLINE_COLOUR, 1);  // readable on the navy plate
        _costLabel->setAnchorPoint({0, 0.5f});
        _costLabel->setPosition(0.2f * inside.width, 0.5f * inside.height);
        plate->addChild(_costLabel);
        place(plate, at(w / 2, 0.56f * h - offset), 2);
    }

    engine::Vec2 panelAt = at(w / 2, 0.485f * h - offset);
    engine::Sprite* panel = scaled("BOOTS_INFO.png");
    place(panel, panelAt, 2);
    _descriptionLabel =
        engine::Label::createWithSystemFont("", CommonConstant::FONT_NAME_NORMAL, 13);
    // The label is a child of the layer, not of the panel, so it needs the scale itself. Its wrap
    // width is set before scaling and is therefore divided by it: a panel drawn 300 wide at scale
    // 1.5 gives 0.9 * 300 / 1.5 = 180, which appears as 270.
    _descriptionLabel->setScale(scale);
    _descriptionLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // Long descriptions wrap inside the panel.
    if (panel) _descriptionLabel->setMaxLineWidth(DESCRIPTION_WIDTH * widthOf(panel) / scale);
    place(_descriptionLabel, panelAt, 4);

    float frameY = 0.33f * h - offset;
    place(scaled("KHUNG_BOOTS.png"), at(w / 2, frameY), 1);
    for (int i = 0; i < BoostInfo::BOOST_COUNT; ++i) {
        engine::Sprite* button = scaled("O_BOOTS_NHO.png");
        if (!button) break;  // logged once
        const BoostInfo* info = _listBoostInfo[static_cast<std::size_t>(i)];
        engine::Size inside = button->getContentSize();
        if (engine::Sprite* icon = createPicture(info->getBoostImageName())) {
            icon->setPosition(inside.width / 2, inside.height / 2);
            button->addChild(icon);
        }
        // buttonAddBoostClicked reads this tag as the index into the boost infos.
        button->setTag(i);
        engine::Label* price = engine::Label::createWithSystemFont(
            GameUtils::convertNumberToString(info->getBoostPrice()),
            CommonConstant::FONT_NAME_NORMAL, 13);
        price->setScale(scale);
        // The blue of the prices reads on the frame's purple and orange through a white
        // outline.
        price->setTextColor(PRICE_COLOUR);
        price->enableOutline(LIGHT_OUTLINE_COLOUR, 2);
        // Each button with its price under it is centred on the frame, so the prices stay on it.
        float bw = widthOf(button);
        // Button 2 lands on the centre, so the row is balanced for five buttons. With a width of
        // 50 the offsets are -110, -55, 0, 55 and 110; another count needs a new starting offset.
        engine::Vec2 position =
            at(w / 2 - 2 * bw - 10 + i * (bw + 5), frameY + heightOf(price) / 2);
        place(button, position, 3);
        _boostButtons[static_cast<std::size_t>(i)] = button;
        place(price, position - engine::Vec2(0, heightOf(button) / 2 + heightOf(price) / 2), 3);
    }

    // Each row carries the address of the member to fill, so one loop both creates the button and
    // stores it. x is a fraction of the visible width, y of the bottom bar's height.
    struct BarButton {
        const char* picture;
        engine::Sprite** slot;
        float x, y;
    } barButtons[] = {
        {"MENU_BTN.png", &_menuButton, 0.224f, 0.48f},
        {"SETTING_BTN.png", &_settingButton, 0.498f, 0.56f},
        {"Play_btn.png", &_playButton, 0.7735f, 0.48f},
    };
    for (const BarButton& b : barButtons) {
        *b.slot = createPicture(b.picture);
        place(*b.slot, at(b.x * w, b.y * bottomHeight), 1);
    }

    // Must come after all the buttons exist, because installTouches hands this list over as it is.
    _touchNodes.assign(_slots.begin(), _slots.end());
    _touchNodes.insert(_touchNodes.end(), _boostButtons.begin(), _boostButtons.end());
    _touchNodes.insert(_touchNodes.end(), {_menuButton, _settingButton, _playButton});
}

// ---- Touches ----

void ChooseBootsScene::installTouches() {
    // This layer is both the listener's owner and the space for hit tests, as the buttons are its
    // direct children.
    _buttons =
        std::make_unique<ButtonPress>(this, this, [this](engine::Node* node) { onReleased(node); });
    _buttons->setButtons(_touchNodes);
    // Slots show filled or empty, never pressed.
    _buttons->setTint(engine::Color3B::GRAY,
                      [this](const engine::Node* node) { return !isSlot(node); });
}

// Used both to keep the press tint off the slots and to route their releases to removal.
bool ChooseBootsScene::isSlot(const engine::Node* node) const {
    return std::find(_slots.begin(), _slots.end(), node) != _slots.end();
}

void ChooseBootsScene::onReleased(engine::Node* node) {
    // What is neither a bar button nor a slot is taken for a boost button. A new kind of touch
    // node needs its own branch before the last one, or its tag would be read as a boost index.
    if (node == _menuButton) {
        buttonBackToMenuClicked(_menuButton);
    } else if (node == _settingButton) {
        buttonSettingClicked(_settingButton);
    } else if (node == _playButton) {
        buttonPlayClicked(_playButton);
    } else if (isSlot(node)) {
        buttonRemoveBoostClicked(node);
    } else {
        buttonAddBoostClicked(node);
    }
}

// ---- Choosing ----

void ChooseBootsScene::showInformation(const char* key, const char* fallback) {
    if (CXMessageBoxLayer* box = CXMessageBoxLayer::create(
            nullptr, LocalizedString::localizedString(key, fallback).c_str(), this,
            engine::CallFunc::create([this] { buttonCloseMessageDialog(); }), nullptr, nullptr,
            nullptr, false))
        addChild(box, MESSAGE_Z_ORDER);
}

void ChooseBootsScene::buttonAddBoostClicked(engine::Node* button) {
    if (!button) return;
    int index = button->getTag();
    if (index < 0 || index >= BoostInfo::BOOST_COUNT) return;
    const BoostInfo* info = _listBoostInfo[static_cast<std::size_t>(index)];
    // Description and sound come before the checks, so tapping a boost that is already chosen or
    // cannot be afforded still explains it.
    if (_descriptionLabel) _descriptionLabel->setString(info->getBoostDescription());
    GameUtils::playSoundEffect(SOUND_EFFECT_GEM_SELECT);

    BOOST_TYPE type = info->getBoostType();
    // Each boost can be chosen once; a second tap ends here without a message.
    if (std::find(_listSelectedBoost.begin(), _listSelectedBoost.end(), type) !=
        _listSelectedBoost.end())
        return;
    // BOOST_NONE marks a free slot and the first one is used. The list is never closed up: after
    // the middle boost of three is removed, the next choice goes into the middle.
    auto empty = std::find(_listSelectedBoost.begin(), _listSelectedBoost.end(), BOOST_NONE);
    if (empty == _listSelectedBoost.end()) {
        showInformation("MSG_NOT_OVER_3_BOOST", "You have selected 3 boosts.");
        return;
    }
    // The whole selection is checked, not just the new price, and summed in a wider type so that
    // it cannot overflow. With 500 coins and 300 selected, a price of 200 is accepted because it
    // uses exactly everything, while 250 needs 550 and is refused.
    long long needed = static_cast<long long>(_selectedCost) + info->getBoostPrice();
    if (CommonConstant::totalCoin < needed) {
        showInformation("MSG_NOT_ENOUGH_MONEY_SS", "You don't have enough coins");
        return;
    }
    *empty = type;
    // The list position is also the slot's index. A slot without a sprite still counts as filled;
    // only the icon and the brightening are skipped.
    if (engine::Sprite* slot =
            _slots[static_cast<std::size_t>(empty - _listSelectedBoost.begin())]) {
        if (engine::Sprite* icon = createPicture(info->getBoostImageName())) {
            engine::Size inside = slot->getContentSize();
            icon->setPosition(inside.width / 2, inside.height / 2);
            slot->addChild(icon);
        }
        GameUtils::applyColorEffect(slot, engine::Color3B::WHITE);
    }
    _selectedCost += info->getBoostPrice();
    updateCoinValues();
}

void ChooseBootsScene::buttonRemoveBoostClicked(engine::Node* slot) {
    // The slot's position in the array finds its entry in the selected list. Tapping an empty slot
    // does nothing, not even a sound.
    auto found = std::find(_slots.begin(), _slots.end(), slot);
    if (!slot || found == _slots.end()) return;
    BOOST_TYPE& chosen = _listSelectedBoost[static_cast<std::size_t>(found - _slots.begin())];
    if (chosen == BOOST_NONE) return;
    GameUtils::playSoundEffect(SOUND_EFFECT_GEM_SELECT);
    // The price is looked up from the type, so this must run before the entry, held by reference,
    // is reset to BOOST_NONE.
    _selectedCost -= BoostInfo(chosen).getBoostPrice();
    GameUtils::applyColorEffect(slot, engine::Color3B::GRAY);
    // The boost icon is the only child a slot gets, so removing all children just empties it.
    slot->removeAllChildren();
    chosen = BOOST_NONE;
    updateCoinValues();
}

void ChooseBootsScene::updateCoinValues() {
    // Call after each change of the selection. The coin label shows what would be left after
    // paying; the stored total stays as it was.
    if (_costLabel) _costLabel->setString(GameUtils::convertNumberToString(_selectedCost));
    if (_coinLabel)
        _coinLabel->setString(GameUtils::convertNumberToString(
            static_cast<long>(CommonConstant::totalCoin) - _selectedCost));
}

// ---- Leaving ----

void ChooseBootsScene::buttonPlayClicked(engine::Sprite*) {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // Adding already refuses a selection above the total, so this catches a total that has dropped
    // since then. Nothing is charged on this path, and the player is offered the shop instead.
    if (static_cast<long long>(CommonConstant::totalCoin) - _selectedCost < 0) {
        std::string text =
            GameUtils::format(LocalizedString::localizedString(
                                  "MSG_NOT_ENOUGH_MONEY_FORMAT",
                                  "You must have %s coins to play. Do you want add more coin ?")
                                  .c_str(),
                              GameUtils::convertNumberToString(_selectedCost).c_str());
        if (CXMessageBoxLayer* box = CXMessageBoxLayer::create(
                nullptr, text.c_str(), this,
                engine::CallFunc::create([this] { agreeAddMoreCoin(); }), nullptr,
                engine::CallFunc::create([this] { notAgreeAddMoreCoin(); }), nullptr, false))
            addChild(box, MESSAGE_Z_ORDER);
        return;
    }
    // The game first: coins are taken only for a game that starts.
    SpeedPlayScene* play = SpeedPlayScene::create();
    // Returning here leaves both the coins and the selection unchanged, so play can be pressed
    // again.
    if (!play) return;
    // The entries go over in slot order, with BOOST_NONE still in the empty ones, so the receiver
    // has to skip those.
    play->setListSelectedBoost(_listSelectedBoost.data());
    CommonConstant::totalCoin -= _selectedCost;
    // A game without boosts costs nothing and needs no save.
    if (_selectedCost > 0) CXCommonFunction::saveTotalCoin();
    engine::Director::getInstance()->replaceScene(sceneOf(play), SCENE_FADE_SECONDS);
}

void ChooseBootsScene::buttonBackToMenuClicked(engine::Sprite*) {
    // Leaving for the menu charges nothing, since the selection lives only in this scene. If the
    // menu cannot be created, the player stays here.
    if (engine::Scene* menu = MainMenuScene::createScene())
        engine::Director::getInstance()->replaceScene(menu, SCENE_FADE_SECONDS);
}

void ChooseBootsScene::buttonSettingClicked(engine::Sprite*) {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    if (engine::Scene* options = OptionScene::createScene(true))
        engine::Director::getInstance()->replaceScene(options, SCENE_FADE_SECONDS);
}

void ChooseBootsScene::agreeAddMoreCoin() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    if (engine::Scene* shop = ShoppingScene::createScene())
        engine::Director::getInstance()->replaceScene(shop, SCENE_FADE_SECONDS);
}

void ChooseBootsScene::notAgreeAddMoreCoin() {
    // Declining keeps the selection and stays on this screen.
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
}

// Nothing to undo: a refused tap returns before it changes the selection or the cost.
void ChooseBootsScene::buttonCloseMessageDialog() {}

void ChooseBootsScene::onEnterTransitionDidFinish() {
    CXGameBaseLayer::onEnterTransitionDidFinish();
    // Reported once the transition is over, so a scene that was created but never fully shown is
    // not counted.
    NativeHelper::updateTrackingScreenViewName("ChooseBootsScene");
}

}  // namespace Corundex
