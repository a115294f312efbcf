/*
 * Builds animations from ready frames, picture files or textures. Every route ends in
 * addSpriteFrame(), which skips null and lets the frame list retain the rest.
 */
#include "engine/graphics/animation.h"

#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops) {
    return createAutoreleased<Animation>(frames, delay, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    // The setter turns a negative delay into 0, so -0.5 is stored as 0.
    setDelayPerUnit(delay);
    _loops = loops;
    return true;
}

Animation* Animation::clone() const {
    // The copy gets its own list but shares the frame objects, so a change to a frame shows in
    // both animations.
    Animation* copy = createWithSpriteFrames(_frames.items(), _delay, _loops);
    // The factory has no parameter for this flag, so it is carried over separately.
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    // The texture cache logs a missing or broken picture.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (texture)
        addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    addSpriteFrame(SpriteFrame::create(texture, rectInPixels));
}

}  // namespace engine
