/*
 * Positions nodes by measuring where their corner lands and moving them by the difference.
 */
#include "classic/scenes/node_placement.h"

#include "engine/scene/node.h"

namespace Corundex {

void placeLowerLeftAt(engine::Node* node, engine::Vec2 corner) {
    engine::Vec2 now = node->getNodeToParentTransform().apply(engine::Vec2::ZERO);
    node->setPosition(node->getPosition() + corner - now);
}

void alignWithWorld(engine::Node* node) {
    engine::Node* parent = node->getParent();
    if (!parent) return;
    engine::AffineTransform toWorld = parent->getNodeToWorldTransform();
    // Undoes the parent's scale: 0.5 is countered by 2. A zero factor has no inverse, so the scale
    // then stays as it is.
    if (toWorld.a != 0 && toWorld.d != 0) node->setScale(1 / toWorld.a, 1 / toWorld.d);
    placeLowerLeftAt(node, parent->convertToNodeSpace(engine::Vec2::ZERO));
}

}  // namespace Corundex
