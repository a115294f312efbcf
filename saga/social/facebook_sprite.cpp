/*
 * Builds the button from its single frame, deleting the object when initFrame fails, and takes its
 * button size from the bounding box.
 */
#include "saga/social/facebook_sprite.h"

namespace Buzzaria {

FacebookSprite* FacebookSprite::create() {
    auto* sprite = new FacebookSprite();
    if (!sprite->initFrame("menu_btn_facebook.png", ANIMATION_SPRITE_TYPE_BUTTON)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

engine::Size FacebookSprite::getButtonSize() const {
    return getBoundingBox().size;
}

}  // namespace Buzzaria
