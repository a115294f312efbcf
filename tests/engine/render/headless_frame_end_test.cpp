// Headless frames end their GPU work, so the driver does not queue one frame after another.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's allocator interface (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace engine;
using engine::testing::HeadlessDriver;

namespace {

// Heap bytes in use now (freed memory held back by a sanitizer not included).
double liveHeapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
#endif
}

// A full screen of overlapping quads each frame, as a busy game screen draws.
struct BusyNode : Node {
    void draw(Renderer& renderer, const AffineTransform&) override {
        const Color4B colour{40, 80, 120, 255};
        for (int i = 0; i < 200; ++i) {
            float x = static_cast<float>(i % 10) * 32, y = static_cast<float>(i / 10) * 28;
            Vertex quad[4] = {{x, y, 0, 0, colour},
                              {x + 64, y, 0, 0, colour},
                              {x + 64, y + 56, 0, 0, colour},
                              {x, y + 56, 0, 0, colour}};
            renderer.drawQuad(0, quad, BlendFunc::ALPHA_PREMULTIPLIED);
        }
    }
};

TEST(HeadlessFrameEnd, ManyDrawnFramesHoldTheirMemory) {
    HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing());
    Scene* scene = Scene::create();
    auto* busy = new BusyNode();
    busy->autorelease();
    scene->addChild(busy);
    driver.run(scene);
    driver.steps(60);
    const double before = liveHeapMegabytes();
    constexpr int FRAMES = 600;
    driver.steps(FRAMES);
    const double grown = liveHeapMegabytes() - before;
    // Frames left unended pile up in the driver (about 0.15 MB each here).
    EXPECT_LT(grown, 10) << grown << " MB more after " << FRAMES << " frames";
}

}  // namespace
