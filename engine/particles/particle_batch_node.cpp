/*
 * Creates a node that holds one retained texture for the particle systems placed under it. The
 * file route gets its texture from the director's cache and then joins the texture route, where
 * setTexture swaps the references.
 */
#include "engine/particles/particle_batch_node.h"

#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity) {
    auto* batch = new ParticleBatchNode();
    if (!batch->initWithFile(imageFile, capacity)) {
        // Not yet autoreleased, so the failed object is deleted directly.
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

ParticleBatchNode* ParticleBatchNode::create(Texture2D* texture, int capacity) {
    auto* batch = new ParticleBatchNode();
    batch->initWithTexture(texture, capacity);
    batch->autorelease();
    return batch;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (_texture) _texture->release();
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    setTexture(texture);
    _capacity = capacity;
    return true;
}

bool ParticleBatchNode::initWithFile(const std::string& imageFile, int capacity) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(imageFile);
    // A null texture stops here, before the capacity is set; the overload taking a texture accepts
    // null.
    return texture && initWithTexture(texture, capacity);  // the cache logs a miss
}

void ParticleBatchNode::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

}  // namespace engine
