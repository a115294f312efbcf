/*
 * Shows one level target as a piece with a counter that turns green when the target is met. init
 * builds the tile and writes the first count; from then on addUserScore adds to the count and
 * redraws it through showCounter.
 */
#include "saga/play/target_sprite.h"

#include "engine/text/label.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"

namespace Buzzaria {

namespace {
constexpr const char* BACKGROUND_FRAME = "button_target.png";
const engine::Color3B PASSED_COLOUR{0, 255, 0};
}  // namespace

TargetSprite* TargetSprite::create(int type, int required) {
    return engine::createAutoreleased<TargetSprite>(type, required);
}

bool TargetSprite::init(int type, int required) {
    if (!initWithSpriteFrameName(BACKGROUND_FRAME)) return false;
    _type = type;
    _required = required;
    const engine::Size size = getContentSize();
    _diamond = DiamondSprite::create(type, false);
    // The tile also works without a piece; getTargetType then falls back to the type passed to
    // init.
    if (_diamond) {
        _diamond->setPosition(size.width / 2, 0.6f * size.height);
        addChild(_diamond);
        _diamond->runQueenAnimation();
    }
    _label = engine::Label::createWithTTF("", CommonConstant::FILE_FONT_NAME,
                                          CommonConstant::IMAGE_SCALE_RATIO * 24);
    // The label is required because showCounter uses it without a check.
    if (!_label) return false;
    _label->setPosition(size.width / 2, 0.1f * size.height);
    addChild(_label);
    showCounter();
    return true;
}

int TargetSprite::getTargetType() const {
    return _diamond ? _diamond->getDiamondType() : _type;
}

void TargetSprite::addUserScore(int n) {
    _userScore += n;
    showCounter();
}

// The count is not capped, so 12 of 10 reads "12 / 10". A target that requires 0 is green from
// init on, since 0 >= 0.
void TargetSprite::showCounter() {
    _label->setString(GameUtils::format("%i / %i", _userScore, _required));
    if (isPassed()) _label->setColor(PASSED_COLOUR);
}

}  // namespace Buzzaria
