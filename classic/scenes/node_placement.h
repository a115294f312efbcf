#pragma once
// Placing scaled nodes by their corners: a node scales about its anchor (a layer about its
// centre), so its position alone does not say where its lower-left corner lands.
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace Corundex {

// Moves `node` so that its own (0, 0) lands on `corner` in its parent's space, keeping its
// scale and anchor.
void placeLowerLeftAt(engine::Node* node, engine::Vec2 corner);

// Scales and moves `node` (a child of a placed parent) so that its own space is the world's:
// a full-screen layer stays full-screen inside a scaled and shifted parent.
void alignWithWorld(engine::Node* node);

}  // namespace Corundex
