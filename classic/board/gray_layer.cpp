/*
 * Covers the visible area with a translucent black picture and claims touches that reach it. The
 * touch listener is registered even when the picture fails to load, so input stays blocked without
 * a dimmer.
 */
#include "classic/board/gray_layer.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/scale9_sprite.h"
#include "engine/scene/director.h"

namespace Corundex {

GrayLayer* GrayLayer::create() {
    return engine::createAutoreleased<GrayLayer>();
}

bool GrayLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Scale9Sprite* dimmer = engine::Scale9Sprite::create("1px_black.png")) {
        dimmer->setContentSize(visible);
        dimmer->setOpacity(DIM_OPACITY);
        dimmer->setAnchorPoint({0, 0});
        dimmer->setPosition(0, 0);
        addChild(dimmer);
        _dimmer = dimmer;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Swallowing applies to a touch this callback claims, so it has to return true; with false the
    // touch would pass on to the listeners behind.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

}  // namespace Corundex
