/*
 * Numbers renderers from a process-wide atomic counter, so each gets its own serial whichever
 * thread makes it, and translates GL blend constants into blend factors.
 */
#include "engine/render/renderer.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

Renderer::Renderer() : _serial(nextSerial++) {}

BlendFactor BlendFunc::factorFromGL(int glConstant) {
    switch (glConstant) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        case 0x0300: return BlendFactor::SrcColor;
        case 0x0301: return BlendFactor::OneMinusSrcColor;
        case 0x0302: return BlendFactor::SrcAlpha;
        case 0x0303: return BlendFactor::OneMinusSrcAlpha;
        case 0x0304: return BlendFactor::DstAlpha;
        case 0x0305: return BlendFactor::OneMinusDstAlpha;
        case 0x0306: return BlendFactor::DstColor;
        case 0x0307: return BlendFactor::OneMinusDstColor;
        // Unknown constants fall back to One instead of failing; 770 is 0x0302 and gives SrcAlpha.
        default: return BlendFactor::One;
    }
}

}  // namespace engine
