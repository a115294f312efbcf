/*
 * Keeps one retained texture on a plain node; both factories end in initWithTexture, and the
 * texture is not handed on to the children.
 */
#include "engine/graphics/sprite_batch_node.h"

#include "engine/base/log.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithFile(file, capacity); });
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode::~SpriteBatchNode() {
    if (_texture) _texture->release();
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    // Changes just the reference held here; child sprites go on showing their own textures.
    assignRetained(_texture, texture);
}

bool SpriteBatchNode::initWithFile(const std::string& file, std::size_t capacity) {
    // The texture cache logs a missing or broken picture.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    return texture && initWithTexture(texture, capacity);
}

// The capacity is left unnamed because it is not used; nothing is reserved for children.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t) {
    if (!texture) {
        log("SpriteBatchNode: no texture given");
        return false;
    }
    // Runs before the texture is stored, so a failure here leaves _texture as it was.
    if (!Node::init()) return false;
    assignRetained(_texture, texture);
    return true;
}

}  // namespace engine
