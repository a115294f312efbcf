/*
 * Draws the lives bar and runs its countdown, taking the player's state from GameData at every
 * step. init builds the heart, plus and two labels, then calls updateLifeInfo, which first catches
 * up on overdue lives and then schedules countDownLife. Each step may give back one life and
 * rewrites both labels. The timer under COUNTDOWN_KEY stops once lives are full or there is no
 * player, and only updateLifeInfo starts it again.
 */
#include "saga/progress/live_sprite.h"

#include <cstdint>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/progress/bz_menu_label.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr const char* COUNTDOWN_KEY = "LiveSprite::countDownLife";
constexpr float LIVES_TEXT_SIZE = 40;
constexpr float TIME_TEXT_SIZE = 32;
constexpr float LIVES_TEXT_X = 0.62f;

// A due time that a clock moved back left more than one life's time away comes back to
// now + 900, and is stored.
void limitDueTime(std::int64_t now) {
    // Runs at each countdown step, but the record is written only when limitLostLiveTime reports a
    // change, so normal ticks do not touch the database.
    BZUser* user = GameData::getInstance()->getUser();
    if (!user || !user->getSupportInfo()->limitLostLiveTime(now)) return;
    engine::log("LiveSprite: the next life was due too far ahead; it is due in 15:00 now");
    if (!BZSQLiteManager::getInstance()->updateSupportInfo(user->getUserId(),
                                                           user->getSupportInfo()->toJSONString()))
        engine::log("LiveSprite: the lives record was not stored");
}
}  // namespace

LiveSprite* LiveSprite::create() {
    return engine::createAutoreleased<LiveSprite>();
}

bool LiveSprite::init() {
    if (!initFrame(BAR_FRAME, ANIMATION_SPRITE_TYPE_BUTTON)) return false;
    const engine::Size bar = getContentSize();
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;

    // The plus is tried only after the heart, so the single null check on _plus covers both
    // missing frames.
    _heart = engine::Sprite::createWithSpriteFrameName(HEART_FRAME);
    _plus = _heart ? engine::Sprite::createWithSpriteFrameName(PLUS_FRAME) : nullptr;
    if (!_plus) return false;
    _heart->setPosition(0, 0.5f * bar.height);
    addChild(_heart);
    _plus->setPosition(bar.width, 0.5f * bar.height);
    addChild(_plus);

    const engine::Size heart = _heart->getContentSize();
    _lives = createMenuLabel("", LIVES_TEXT_SIZE * menu);
    _lives->setPosition(LIVES_TEXT_X * heart.width, 0.5f * heart.height);
    _heart->addChild(_lives);
    _time = createMenuLabel("", TIME_TEXT_SIZE * menu);
    _time->setPosition(0.5f * bar.width, 0.5f * bar.height);
    addChild(_time);

    // Must come last: it writes to the labels and the plus created above.
    updateLifeInfo();
    return true;
}

// The heart and the plus are centred on the bar's ends, so half of each sticks out. A bar of 200
// with a heart of 60 and a plus of 40 gives 200 + 30 + 20 = 250.
engine::Size LiveSprite::getButtonSize() const {
    const engine::Size bar = getContentSize();
    return {
        bar.width + 0.5f * _heart->getContentSize().width + 0.5f * _plus->getContentSize().width,
        bar.height};
}

bool LiveSprite::isCountingDown() const {
    return isScheduled(COUNTDOWN_KEY);
}

void LiveSprite::updateLifeInfo() {
    stopCountDown();
    GameData* data = GameData::getInstance();
    _lives->setString(GameUtils::format("%i", data->getEnergy()));
    if (data->isFullEnergy()) {
        showFull();
        return;
    }
    _plus->setVisible(true);
    // A step refills at most one life, so several overdue lives need several steps. Reaching full
    // lives or having no player returns before the timer is scheduled.
    for (int i = 0; i < CATCH_UP_STEPS; ++i) {
        countDownLife(0);
        if (data->isFullEnergy() || !data->getUser()) return;
    }
    schedule([this](float dt) { countDownLife(dt); }, COUNTDOWN_INTERVAL, COUNTDOWN_KEY);
}

void LiveSprite::countDownLife(float) {
    GameData* data = GameData::getInstance();
    if (!data->getUser()) {
        // Nothing to count without a player.
        stopCountDown();
        _time->setString("");
        return;
    }
    // Another counter may have given the last life back already.
    if (data->isFullEnergy()) {
        _lives->setString(GameUtils::format("%i", data->getEnergy()));
        showFull();
        return;
    }
    const std::int64_t now = engine::Clocks::wall().nowSeconds();
    // Must precede the comparison below, so that both the refill and the time shown use the
    // limited due time.
    limitDueTime(now);
    if (now >= data->getTimeCountDown()) data->refillAnEnergy();
    // Another counter's lives count here too.
    _lives->setString(GameUtils::format("%i", data->getEnergy()));
    if (data->isFullEnergy()) {
        showFull();
        return;
    }
    // A due time already passed shows as 0:00 rather than a negative time; 125 seconds left show
    // as 2:05.
    const std::int64_t left = std::max<std::int64_t>(0, data->getTimeCountDown() - now);
    _time->setString(
        GameUtils::format("%i:%02i", static_cast<int>(left / 60), static_cast<int>(left % 60)));
}

void LiveSprite::showFull() {
    stopCountDown();
    _time->setString(LocalizedString::localizedString("STR_FULL", "Full"));
    _plus->setVisible(false);
}

void LiveSprite::stopCountDown() {
    if (isScheduled(COUNTDOWN_KEY)) unschedule(COUNTDOWN_KEY);
}

}  // namespace Buzzaria
