/*
 * Does the bookkeeping of a renderer without pixels: handles come from counters, and draw calls
 * are estimated by comparing the state of each draw with that of the one before it.
 */
#include "engine/render/null_renderer.h"

namespace engine {

TextureHandle NullRenderer::createTexture(int width, int height, const std::uint8_t*) {
    TextureHandle handle = _nextTexture++;
    _textures[handle] = {width, height};
    return handle;
}

void NullRenderer::deleteTexture(TextureHandle texture) { _textures.erase(texture); }

void NullRenderer::beginFrame(const FrameSetup&) {
    _drawCalls = 0;
    _haveLast = false;
}

void NullRenderer::drawTriangles(TextureHandle texture, const Vertex*, std::size_t,
                                 const std::uint16_t*, std::size_t indexCount, BlendFunc blend) {
    if (indexCount == 0) return;
    RenderTargetHandle target = _targets.empty() ? 0 : _targets.back();
    // Draws with textures 5, 5 and 7 and otherwise equal state count as two calls: the first has
    // no predecessor, the second merges and the third differs.
    bool merges = _haveLast && texture == _lastTexture && blend == _lastBlend &&
                  _colorMask == _lastColorMask && _stencilState == _lastStencilState &&
                  target == _lastTarget;
    if (!merges) ++_drawCalls;
    _haveLast = true;
    _lastTexture = texture;
    _lastBlend = blend;
    _lastColorMask = _colorMask;
    _lastStencilState = _stencilState;
    _lastTarget = target;
}

RenderTargetHandle NullRenderer::createRenderTarget(int width, int height) {
    RenderTargetHandle handle = _nextTarget++;
    // The target's pixels are an ordinary texture entry, so an undeleted target also shows up in
    // the live texture count.
    _renderTargets[handle] = createTexture(width, height, nullptr);
    return handle;
}

TextureHandle NullRenderer::renderTargetTexture(RenderTargetHandle target) const {
    auto it = _renderTargets.find(target);
    return it == _renderTargets.end() ? 0 : it->second;
}

void NullRenderer::deleteRenderTarget(RenderTargetHandle target) {
    auto it = _renderTargets.find(target);
    if (it == _renderTargets.end()) return;
    deleteTexture(it->second);
    _renderTargets.erase(it);
}

void NullRenderer::popRenderTarget() {
    // A pop without a matching push is ignored.
    if (!_targets.empty()) _targets.pop_back();
}

}  // namespace engine
