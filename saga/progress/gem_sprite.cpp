/*
 * Builds a button-like bar showing the player's gold, with a picture at each end and a label
 * between them. The label keeps its own text, so owners call refreshData after the gold changes.
 */
#include "saga/progress/gem_sprite.h"

#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/progress/bz_menu_label.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr float GOLD_TEXT_SIZE = 32;
}  // namespace

GemSprite* GemSprite::create() {
    return engine::createAutoreleased<GemSprite>();
}

bool GemSprite::init() {
    if (!initFrame(BAR_FRAME, ANIMATION_SPRITE_TYPE_BUTTON)) return false;
    const engine::Size bar = getContentSize();
    _icon = engine::Sprite::createWithSpriteFrameName(GOLD_FRAME);
    // Left null when the icon is missing, so the one check below covers both pictures.
    _plus = _icon ? engine::Sprite::createWithSpriteFrameName(PLUS_FRAME) : nullptr;
    if (!_plus) return false;
    _icon->setPosition(0, 0.5f * bar.height);
    addChild(_icon);
    _plus->setPosition(bar.width, 0.5f * bar.height);
    addChild(_plus);
    _gold = createMenuLabel("", GOLD_TEXT_SIZE * CommonConstant::FONT_MENU_SCALE_RATIO);
    _gold->setPosition(0.5f * bar.width, 0.5f * bar.height);
    addChild(_gold);
    // Needs _gold, so it comes after the label is made.
    refreshData();
    return true;
}

void GemSprite::refreshData() {
    _gold->setString(GameUtils::format("%i", GameData::getInstance()->getTotalGems()));
}

engine::Size GemSprite::getButtonSize() const {
    const engine::Size bar = getContentSize();
    // Half of each picture sticks out past the bar: a bar of 100 with two pictures of 20 gives
    // 120.
    return {bar.width + 0.5f * _icon->getContentSize().width + 0.5f * _plus->getContentSize().width,
            bar.height};
}

}  // namespace Buzzaria
