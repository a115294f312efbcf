#pragma once
// A null renderer that keeps every draw (texture, blend and world-space vertices), for tests
// of geometry without a GPU.
#include <vector>

#include "engine/render/null_renderer.h"

namespace engine::testing {

struct RecordedDraw {
    TextureHandle texture = 0;
    BlendFunc blend;
    ColorMask colorMask;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

class RecordingRenderer : public NullRenderer {
public:
    void beginFrame(const FrameSetup& setup) override {
        NullRenderer::beginFrame(setup);
        draws.clear();
    }
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, BlendFunc blend) override {
        NullRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        draws.push_back({texture, blend, _mask, {vertices, vertices + vertexCount},
                         {indices, indices + indexCount}});
    }
    void setColorMask(ColorMask mask) override {
        NullRenderer::setColorMask(mask);
        _mask = mask;
    }

    // The draws of the last frame, in order.
    std::vector<RecordedDraw> draws;

private:
    ColorMask _mask;
};

}  // namespace engine::testing
