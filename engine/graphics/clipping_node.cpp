/*
 * Draws its content through a mask shaped by another node, the stencil. The stencil is retained
 * but not added as a child, so each lifecycle call is forwarded to it by hand after the base class
 * has handled it. visit() draws the stencil into the mask first, then the content, and then pops
 * the mask.
 */
#include "engine/graphics/clipping_node.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return true;
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    Node* old = _stencil;
    if (old) old->retain();  // kept alive through its exit
    assignRetained(_stencil, stencil);
    // When the node is not running, the new stencil enters later through onEnter().
    if (isRunning()) {
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (_stencil) {
            _stencil->onEnter();
            // The node's own call has already happened by then, so a stencil set this late would
            // otherwise miss it.
            if (isTransitionFinished()) _stencil->onEnterTransitionDidFinish();
        }
    }
    if (old) old->release();
}

void ClippingNode::setAlphaThreshold(float threshold) {
    _alphaThreshold = std::clamp(threshold, 0.0f, 1.0f);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    if (_stencil) _stencil->onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    Node::onExit();
    if (_stencil) _stencil->onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (_stencil) _stencil->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!_stencil) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    renderer.beginStencilMask(_alphaThreshold, _inverted);
    // Visited with this node's world transform, so the stencil is placed relative to this node, as
    // a child would be.
    _stencil->visit(renderer, world);
    renderer.endStencilMask();

    // This order has to match numberInDrawingOrder() in the event dispatcher, or touches would not
    // reach the frontmost listener first.
    sortAllChildren();
    const RefVector<Node>& children = getChildren();
    std::size_t i = 0, n = children.size();
    for (; i < n && children[i]->getLocalZOrder() < 0; ++i) children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < n; ++i) children[i]->visit(renderer, world);
    // Balances beginStencilMask(), so no path may return between the two.
    renderer.popStencilMask();
}

}  // namespace engine
