/*
 * Draws the optional background of a box and confines drawing to that box while clipping is on.
 * The clip is a scissor pushed before Widget::visit and popped after it, so the two calls must
 * stay paired on every path.
 */
#include "engine/ui/layout.h"

#include "engine/graphics/sprite.h"
#include "engine/render/renderer.h"

namespace engine::ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    const Size& size = getContentSize();
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    renderer.pushScissor(world.apply(Rect(0, 0, size.width, size.height)));
    // Takes the parent's transform, not world, which already includes this node's own and serves
    // only to place the scissor.
    Widget::visit(renderer, parentToWorld);
    renderer.popScissor();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_backgroundType != BackgroundColorType::SOLID) return;
    const Size& size = getContentSize();
    // The colour is premultiplied to match the blend function given to drawQuad; changing one
    // alone would give wrong edges of transparency.
    Color4B color = premultipliedColor(_backgroundColor, _backgroundOpacity);
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(corners[i]);
        quad[i] = Vertex{p.x, p.y, 0, 0, color};
    }
    renderer.drawQuad(0, quad, BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace engine::ui
