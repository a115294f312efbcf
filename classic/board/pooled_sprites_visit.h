#pragma once
// The scene walk of a node that keeps a pool of mostly hidden sprites in one batch (its only
// child): the shown sprites are visited in the pool's order, as the batch would draw them, and
// the hidden ones are not touched at all, so the walk costs what is shown.
#include <cstddef>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/scene/node.h"

namespace Corundex {

// `pool` lists the batch's children in order, each with its `sprite` and a `live` flag that
// holds exactly while the sprite is shown. Anything else in the tree: the ordinary walk.
template <class Pool>
void visitPooledSprites(engine::Node& owner, engine::SpriteBatchNode* batch, const Pool& pool,
                        engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!batch || owner.getChildrenCount() != 1 || batch->getParent() != &owner ||
        batch->getChildrenCount() != pool.size()) {
        owner.engine::Node::visit(renderer, parentToWorld);
        return;
    }
    if (!owner.isVisible() || !batch->isVisible()) return;
    engine::AffineTransform world = parentToWorld.concat(owner.getNodeToParentTransform())
                                        .concat(batch->getNodeToParentTransform());
    for (const auto& item : pool)
        if (item.live) item.sprite->visit(renderer, world);
}

}  // namespace Corundex
