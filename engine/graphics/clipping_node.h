#pragma once
// Shows its children only where its stencil node draws (or, inverted, only where it does
// not). The stencil is drawn in the clipping node's space but is not a child: it is retained,
// never shown itself, and follows the clipping node's lifecycle so its actions run.
#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ~ClippingNode() override;
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    // Stencil pixels whose alpha is above the threshold (0 to 1) let children through; 1, the
    // default, uses the stencil's whole geometry whatever its alpha.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    // Without a stencil the children are drawn unclipped.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Node* _stencil = nullptr;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace engine
