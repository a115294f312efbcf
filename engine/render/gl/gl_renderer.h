#pragma once
// The GL ES 2.0 renderer. Draws are queued into one vertex and index buffer and issued as one
// draw call for each run of the same texture and blend function; stencil, scissor, colour-mask
// and target changes end a run.
#include <GLES2/gl2.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_context.h"
#include "engine/render/renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    // Draws into the framebuffer current when it is made (a window's). The context, when
    // given, is owned and outlives the GL objects.
    static std::unique_ptr<GlRenderer> createForCurrentFramebuffer(std::unique_ptr<GlContext> context);
    // Draws into an off-screen framebuffer of `width` x `height` pixels that stands for the
    // screen (headless runs, screenshots).
    static std::unique_ptr<GlRenderer> createOffscreen(std::unique_ptr<GlContext> context, int width,
                                                       int height);
    ~GlRenderer() override;

    TextureHandle createTexture(int width, int height, const std::uint8_t* rgba) override;
    void updateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void deleteTexture(TextureHandle texture) override;
    void setTextureSmooth(TextureHandle texture, bool smooth) override;

    void beginFrame(const FrameSetup& setup) override;
    void endFrame() override;

    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, BlendFunc blend) override;

    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;
    void beginStencilMask(float alphaThreshold, bool inverted) override;
    void endStencilMask() override;
    void popStencilMask() override;
    void setColorMask(ColorMask mask) override;

    RenderTargetHandle createRenderTarget(int width, int height) override;
    TextureHandle renderTargetTexture(RenderTargetHandle target) const override;
    void deleteRenderTarget(RenderTargetHandle target) override;
    void pushRenderTarget(RenderTargetHandle target, Size designSize) override;
    void popRenderTarget() override;
    void clear(Color4F color) override;

    PixelBuffer readPixels() override;
    std::size_t drawCallCount() const override { return _drawCalls; }
    double filledPixels() const override { return _filledPixels; }

private:
    struct Program {
        GLuint id = 0;
        GLint transform = -1, texture = -1, alphaThreshold = -1;
    };
    struct Target {
        GLuint framebuffer = 0, texture = 0, stencil = 0;
        int width = 0, height = 0;
    };
    // Where drawing lands now: framebuffer, pixel viewport, design units and orientation.
    struct MaskLevel {
        bool inverted = false;
        float alphaThreshold = 1;
    };
    struct Pass {
        GLuint framebuffer = 0;
        int targetWidth = 0, targetHeight = 0;
        Rect viewport;
        Size designSize;
        // Targets that are sampled as textures store the top row first.
        bool topRowFirst = false;
        std::vector<Rect> scissors;  // pixel rectangles, innermost last
        // Stencil masks in force; while `writingMask`, draws go into the last one.
        std::vector<MaskLevel> masks;
        bool writingMask = false;
    };

    explicit GlRenderer(std::unique_ptr<GlContext> context);
    bool setUp(int offscreenWidth, int offscreenHeight);
    bool makeTarget(int width, int height, Target& target);
    void freeTarget(Target& target);

    void flush();
    void applyPass();
    void applyScissor();
    void applyStencil();
    void applyBlend(BlendFunc blend);
    Rect worldToPixels(const Rect& world) const;
    Vec2 worldToPixels(Vec2 world) const;
    // Where draws can land now, in the pixel space of worldToPixels.
    Rect clipInPixels() const;
    void countFill(const Vertex* vertices, const std::uint16_t* indices, std::size_t indexCount);
    void drawFullPassQuad();

    std::unique_ptr<GlContext> _context;
    Program _drawProgram, _maskProgram;
    GLuint _vertexBuffer = 0, _indexBuffer = 0, _whiteTexture = 0;
    Target _offscreen;
    GLuint _screenFramebuffer = 0;
    std::unordered_map<RenderTargetHandle, Target> _targets;
    RenderTargetHandle _nextTarget = 1;

    Pass _pass;
    std::vector<Pass> _savedPasses;
    ColorMask _colorMask;

    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
    TextureHandle _batchTexture = 0;
    BlendFunc _batchBlend;
    std::size_t _drawCalls = 0;
    double _filledPixels = 0;
};

}  // namespace engine
