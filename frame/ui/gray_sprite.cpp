/*
 * Stretches one picture to a requested size at a given opacity; addScreenDimmer uses create for
 * the visible area and attaches the result to a parent, which must not be null.
 */
#include "frame/ui/gray_sprite.h"

#include "engine/scene/director.h"

GraySprite* GraySprite::create(float width, float height, unsigned char opacity) {
    return engine::createAutoreleased<GraySprite>(width, height, opacity);
}

bool GraySprite::init(float width, float height, unsigned char opacity) {
    if (!initWithFile(IMAGE)) return false;
    // Set after loading, because loading gives the sprite the picture's own size.
    setContentSize(engine::Size(width, height));
    setOpacity(opacity);
    return true;
}

GraySprite* GraySprite::addScreenDimmer(engine::Node* parent, unsigned char opacity) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    GraySprite* dimmer = create(visible.width, visible.height, opacity);
    if (!dimmer) return nullptr;
    // With this anchor the position below is that of the lower-left corner, not of the centre.
    dimmer->setAnchorPoint(engine::Vec2::ZERO);
    dimmer->setPosition(director->getVisibleOrigin());
    parent->addChild(dimmer, -1);
    return dimmer;
}
