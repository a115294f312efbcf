#include "frame/ui/gray_sprite.h"

GraySprite* GraySprite::create(float width, float height, unsigned char opacity) {
    return engine::createAutoreleased<GraySprite>(width, height, opacity);
}

bool GraySprite::init(float width, float height, unsigned char opacity) {
    if (!initWithFile(IMAGE)) return false;
    setContentSize(engine::Size(width, height));
    setOpacity(opacity);
    return true;
}
