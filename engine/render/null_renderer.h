/*
 * Implements the drawing interface with maps, counters and empty bodies, so that code which draws
 * can run without a GPU. Creating and deleting textures and targets fills and empties the maps.
 * Colour mask, stencil and target calls only record state, which drawTriangles compares with the
 * state of the previous draw to decide whether a new draw call is counted.
 */
#pragma once
// A renderer that keeps no pixels: handles and sizes only, for logic tests, bots and benchmarks.
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    TextureHandle createTexture(int width, int height, const std::uint8_t* rgba) override;
    void updateTexture(TextureHandle, int, int, int, int, const std::uint8_t*) override {}
    void deleteTexture(TextureHandle texture) override;
    void setTextureSmooth(TextureHandle, bool) override {}

    void beginFrame(const FrameSetup& setup) override;
    void endFrame() override {}

    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, BlendFunc blend) override;

    void pushScissor(const Rect&) override {}
    void popScissor() override {}
    // Begin, end and pop each move the counter to a new value, so draws on either side of such a
    // call are not merged; nesting depth is not tracked.
    void beginStencilMask(float, bool) override { ++_stencilState; }
    void endStencilMask() override { ++_stencilState; }
    void popStencilMask() override { ++_stencilState; }
    void setColorMask(ColorMask mask) override { _colorMask = mask; }

    RenderTargetHandle createRenderTarget(int width, int height) override;
    TextureHandle renderTargetTexture(RenderTargetHandle target) const override;
    void deleteRenderTarget(RenderTargetHandle target) override;
    void pushRenderTarget(RenderTargetHandle target, Size) override { _targets.push_back(target); }
    void popRenderTarget() override;
    void clear(Color4F) override {}

    // The empty buffer is how callers learn that no pixels are kept.
    PixelBuffer readPixels() override { return {}; }
    std::size_t drawCallCount() const override { return _drawCalls; }

    // Textures and targets alive now (leak checks).
    std::size_t liveTextureCount() const { return _textures.size(); }

private:
    std::unordered_map<TextureHandle, std::pair<int, int>> _textures;
    std::unordered_map<RenderTargetHandle, TextureHandle> _renderTargets;
    // Pushed targets, innermost last; when empty, drawing goes to the screen, recorded as 0.
    std::vector<RenderTargetHandle> _targets;
    // Starts at 1 because handle 0 means no texture.
    TextureHandle _nextTexture = 1;
    RenderTargetHandle _nextTarget = 1;
    std::size_t _drawCalls = 0;
    // The state of the last draw, to count merged draws the way a batching renderer would.
    bool _haveLast = false;
    TextureHandle _lastTexture = 0;
    BlendFunc _lastBlend;
    ColorMask _colorMask, _lastColorMask;
    std::uint64_t _stencilState = 0, _lastStencilState = 0;
    RenderTargetHandle _lastTarget = 0;
};

}  // namespace engine
