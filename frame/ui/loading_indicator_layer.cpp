/*
 * Builds a waiting layer over the visible screen and arms one timer that ends it. Both ways of
 * creating it lead to the two-argument init, which adds the dimmer and the icon, blocks touches
 * and schedules timeOut. When the timer fires, timeOut removes the layer and then runs the owner's
 * callback, if one is set by then.
 */
#include "frame/ui/loading_indicator_layer.h"

#include <utility>

#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate_by.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "frame/ui/gray_sprite.h"

namespace {
constexpr unsigned char DIMMER_OPACITY = 150;
}  // namespace

LoadingIndicatorLayer* LoadingIndicatorLayer::create() {
    return engine::createAutoreleased<LoadingIndicatorLayer>();
}

LoadingIndicatorLayer* LoadingIndicatorLayer::create(float timeoutSeconds, std::function<void()> onTimeOut) {
    return engine::createAutoreleased<LoadingIndicatorLayer>(timeoutSeconds, std::move(onTimeOut));
}

bool LoadingIndicatorLayer::init() { return init(DEFAULT_TIMEOUT, nullptr); }

bool LoadingIndicatorLayer::init(float timeoutSeconds, std::function<void()> onTimeOut) {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (!GraySprite::addScreenDimmer(this, DIMMER_OPACITY)) return false;

    _icon = engine::Sprite::create(ICON);
    if (!_icon) return false;
    _icon->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    // One full turn each second, repeated for as long as the icon lives.
    _icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    addChild(_icon);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed, so nothing beneath
    // the layer receives it.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
        engine::log("LoadingIndicatorLayer::onTouchBegan");
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Zero or a negative time falls back: -5 gives 30, while 12 stays 12. The result is both the
    // timer's delay and the number timeOut logs.
    _timeout = timeoutSeconds > 0 ? timeoutSeconds : DEFAULT_TIMEOUT;
    _onTimeOut = std::move(onTimeOut);
    scheduleOnce([this](float) { timeOut(); }, _timeout, TIMEOUT_KEY);
    return true;
}

void LoadingIndicatorLayer::timeOut() {
    engine::log("LoadingIndicatorLayer::timeOut after %.1f s", _timeout);
    // Moved to a local because the removal below can destroy the layer and its members with it.
    // From there on only the local is touched.
    std::function<void()> onTimeOut = std::move(_onTimeOut);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    _onTimeOut = nullptr;
    removeFromParent();
    // Called last, so the owner finds the layer already detached and may put up another one.
    if (onTimeOut) onTimeOut();
}
