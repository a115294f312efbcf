/*
 * Builds a node that covers the visible area as measured once in init and pivots on its centre.
 */
#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
