#pragma once
// The drawing interface the node tree talks to. Positions are in design units of the current
// target (world space); colours are premultiplied by alpha, as are texture pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

// 0 means "no texture": the vertices' colour alone is drawn.
using TextureHandle = std::uint32_t;
using RenderTargetHandle = std::uint32_t;

struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;  // v = 0 is the top row of the texture
    Color4B color;       // premultiplied
};

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Premultiplied alpha: the default for every node.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
    // Maps a GL blend constant (e.g. 770 = source alpha) as stored in emitter files.
    static BlendFactor factorFromGL(int glConstant);
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask&) const = default;
};

// Where a frame or a render-target pass draws: `designSize` design units fill `viewport`
// (pixels, origin lower-left) of a target `targetWidth` x `targetHeight` pixels large.
struct FrameSetup {
    int targetWidth = 0, targetHeight = 0;
    Rect viewport;
    Size designSize;
    Color4F clearColor{0, 0, 0, 1};
};

// RGBA8 pixels, top row first.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Color4B at(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A process-wide serial; objects holding handles check it before freeing them.
    std::uint64_t serial() const { return _serial; }

    // Textures from premultiplied RGBA8 pixels, top row first; null pixels leave it blank.
    virtual TextureHandle createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void updateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void deleteTexture(TextureHandle texture) = 0;
    // Bilinear (default) or nearest sampling.
    virtual void setTextureSmooth(TextureHandle texture, bool smooth) = 0;

    // The screen: clears it and sets the projection. Every draw between the two calls lands
    // in the screen, or in the render target pushed last.
    virtual void beginFrame(const FrameSetup& setup) = 0;
    virtual void endFrame() = 0;

    // Vertices and indices are copied; consecutive draws of one texture, blend function,
    // colour mask and stencil state are merged into one draw call.
    virtual void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                               const std::uint16_t* indices, std::size_t indexCount,
                               BlendFunc blend) = 0;
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(TextureHandle texture, const Vertex quad[4], BlendFunc blend) {
        static constexpr std::uint16_t INDICES[6] = {0, 1, 2, 0, 2, 3};
        drawTriangles(texture, quad, 4, INDICES, 6, blend);
    }

    // Scissor in world space, intersected with the one in force.
    virtual void pushScissor(const Rect& worldRect) = 0;
    virtual void popScissor() = 0;

    // Stencil clipping, nestable. Between begin and end, draws write only the stencil, where
    // their texture alpha is above `alphaThreshold` (0 to 1); after end, draws show only
    // inside the mask; pop removes the mask again.
    virtual void beginStencilMask(float alphaThreshold, bool inverted) = 0;
    virtual void endStencilMask() = 0;
    virtual void popStencilMask() = 0;

    virtual void setColorMask(ColorMask mask) = 0;

    // Off-screen targets of `width` x `height` pixels; their texture shows what was drawn,
    // top row first like any texture.
    virtual RenderTargetHandle createRenderTarget(int width, int height) = 0;
    virtual TextureHandle renderTargetTexture(RenderTargetHandle target) const = 0;
    virtual void deleteRenderTarget(RenderTargetHandle target) = 0;
    // Redirects drawing into `target` until the matching pop; `designSize` units fill it.
    virtual void pushRenderTarget(RenderTargetHandle target, Size designSize) = 0;
    virtual void popRenderTarget() = 0;
    // Clears the current target (colour and stencil).
    virtual void clear(Color4F color) = 0;

    // Pixels of the current target (the screen between frames); empty when the renderer keeps
    // no pixels.
    virtual PixelBuffer readPixels() = 0;

    // Draw calls issued since the last beginFrame.
    virtual std::size_t drawCallCount() const = 0;
    // Pixels covered by the geometry drawn since the last beginFrame, in whatever target it
    // went to, clipped by the viewport and scissor (stencil masks included); 0 when the
    // renderer does not count.
    virtual double filledPixels() const { return 0; }

protected:
    Renderer();

private:
    std::uint64_t _serial;
};

}  // namespace engine
