/*
 * Draws small scenes through the renderer without a window and checks the resulting pixels and
 * counters. The fixture runs a scene holding one DrawingNode; a test sets its paint lambda, calls
 * drawFrame() and looks up pixels with at(). The counters describe the last frame, so they are
 * read before the next one is drawn. Scissors, stencil masks and render targets are pushed and
 * popped in pairs, and colours are premultiplied by their alpha.
 */
#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

using namespace engine;
using engine::testing::HeadlessDriver;

namespace {

// A node whose drawing is a lambda over the renderer, in world space.
struct DrawingNode : Node {
    // Tests replace this between frames. Lambdas that capture by reference need their variables to
    // outlive the frames drawn with them.
    std::function<void(Renderer&)> paint;
    void draw(Renderer& renderer, const AffineTransform&) override {
        if (paint) paint(renderer);
    }
};

// Draws area with its corners in the order bottom left, bottom right, top right, top left. The
// bottom corners take the larger v, because the first row of an uploaded texture is its top while
// y points up. Texture 0 gives the plain colour.
void quad(Renderer& r, TextureHandle texture, Rect area, Color4B color, BlendFunc blend = {},
          Rect uv = Rect(0, 0, 1, 1)) {
    float x0 = area.getMinX(), x1 = area.getMaxX(), y0 = area.getMinY(), y1 = area.getMaxY();
    float u0 = uv.getMinX(), u1 = uv.getMaxX(), vTop = uv.getMinY(), vBottom = uv.getMaxY();
    Vertex corners[4] = {{x0, y0, u0, vBottom, color}, {x1, y0, u1, vBottom, color},
                         {x1, y1, u1, vTop, color}, {x0, y1, u0, vTop, color}};
    r.drawQuad(texture, corners, blend);
}

constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, BLACK{0, 0, 0, 255};

// The frame pixel under a design point (design 320 x 568 shown at 2x, y up).
Color4B at(const PixelBuffer& pixels, float x, float y) {
    // Rows count from the top but design y from the bottom: in a frame 1136 pixels high, (50, 25)
    // is column 100 and row 1136 - 1 - 50 = 1085.
    return pixels.at(static_cast<int>(x * 2), pixels.height - 1 - static_cast<int>(y * 2));
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use node
        // and renderer without checking them.
        ASSERT_TRUE(driver.useRealDrawing()) << (driver.logLines().empty() ? "" : driver.logLines().back());
        Scene* scene = Scene::create();
        node = new DrawingNode();
        node->autorelease();
        scene->addChild(node);
        driver.run(scene);
        renderer = Director::getInstance()->getRenderer();
    }
    HeadlessDriver driver;
    DrawingNode* node = nullptr;
    Renderer* renderer = nullptr;
};

TEST_F(GlRendererTest, ColouredAndTexturedQuadsLandWhereTheirDesignCoordinatesSay) {
    // 2 x 2 texture: red, green on top; blue, transparent below.
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    TextureHandle texture = renderer->createTexture(2, 2, pixels);
    // Without smoothing a sample takes a single texel, so the probes below can expect pure
    // colours.
    renderer->setTextureSmooth(texture, false);
    node->paint = [&](Renderer& r) {
        quad(r, 0, Rect(0, 0, 100, 50), Color4B{0, 128, 0, 255});
        quad(r, texture, Rect(100, 100, 100, 100), Color4B{255, 255, 255, 255});
    };
    PixelBuffer frame = driver.drawFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 1136);
    EXPECT_EQ(at(frame, 50, 25), (Color4B{0, 128, 0, 255}));
    EXPECT_EQ(at(frame, 150, 300), BLACK);
    // The quad spans 100 to 200 both ways and a texel covers 50 units, so each probe sits in the
    // middle of one; (125, 175) is the top left, the first texel uploaded.
    EXPECT_EQ(at(frame, 125, 175), RED);
    EXPECT_EQ(at(frame, 175, 175), GREEN);
    EXPECT_EQ(at(frame, 125, 125), BLUE);
    EXPECT_EQ(at(frame, 175, 125), BLACK);  // transparent texel over the black clear
}

TEST_F(GlRendererTest, TintAndOpacityMultiplyPremultipliedColours) {
    node->paint = [&](Renderer& r) {
        quad(r, 0, Rect(0, 0, 320, 568), Color4B{0, 0, 255, 255});
        // Half-transparent red, premultiplied.
        quad(r, 0, Rect(0, 0, 100, 100), Color4B{128, 0, 0, 128});
    };
    Color4B mixed = at(driver.drawFrame(), 50, 50);
    // Premultiplied blending is source + destination * (1 - alpha): red is 128 + 0 and blue is 0 +
    // 255 * (1 - 128 / 255) = 127. The tolerance allows for rounding.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
}

TEST_F(GlRendererTest, ConsecutiveDrawsOfOneTextureAndBlendShareADrawCall) {
    // Only the difference between the handles matters here, so no pixels are supplied.
    TextureHandle a = renderer->createTexture(1, 1, nullptr), b = renderer->createTexture(1, 1, nullptr);
    // A change of texture or blend ends a batch, and draws are not reordered to merge more: a, b,
    // a, b costs 4 calls although it uses two textures, while a, a, b, b costs 2.
    struct Case {
        std::vector<TextureHandle> textures;
        std::vector<BlendFunc> blends;
        std::size_t expectedCalls;
    } cases[] = {
        {{a, a, a, a}, {{}, {}, {}, {}}, 1},
        {{a, b, a, b}, {{}, {}, {}, {}}, 4},
        {{a, a, b, b}, {{}, {}, {}, {}}, 2},
        {{a, a, a}, {{}, BlendFunc::ADDITIVE, {}}, 3},
    };
    for (const Case& c : cases) {
        node->paint = [&](Renderer& r) {
            for (std::size_t i = 0; i < c.textures.size(); ++i)
                quad(r, c.textures[i], Rect(i * 10.0f, 0, 10, 10), RED, c.blends[i]);
        };
        driver.drawFrame();
        EXPECT_EQ(renderer->drawCallCount(), c.expectedCalls);
    }
}

TEST_F(GlRendererTest, FilledPixelsAreTheClippedAreaDrawnInTheFrame) {
    RenderTargetHandle target = renderer->createRenderTarget(64, 64);
    ASSERT_NE(target, 0u);
    // Expected counts are in pixels, at 2 per unit. Two quads of 100 x 100 units lie fully on the
    // screen and give 2 * 200 * 200 = 80000, with their overlap counted twice.
    struct Case {
        const char* name;
        std::function<void(Renderer&)> paint;
        double pixels;  // the frame is 640 x 1136 pixels for 320 x 568 units
    } cases[] = {
        {"the whole screen", [](Renderer& r) { quad(r, 0, Rect(0, 0, 320, 568), RED); },
         640 * 1136},
        {"half off the right edge", [](Renderer& r) { quad(r, 0, Rect(160, 0, 320, 568), RED); },
         320 * 1136},
        {"overlapping quads each count",
         [](Renderer& r) {
             quad(r, 0, Rect(0, 0, 100, 100), RED);
             quad(r, 0, Rect(50, 50, 100, 100), GREEN, BlendFunc::ADDITIVE);
         },
         2 * 200 * 200},
        {"inside a scissor",
         [](Renderer& r) {
             r.pushScissor(Rect(0, 0, 160, 568));
             quad(r, 0, Rect(0, 0, 320, 568), RED);
             r.popScissor();
         },
         320 * 1136},
        {"a render target counts its own pixels",
         [&](Renderer& r) {
             r.pushRenderTarget(target, Size(32, 32));
             // The 64 pixels of the target show 32 units, again 2 pixels per unit. Of the quad's
             // 64 x 16 units, 32 x 16 lie on the target, which makes 64 x 32 pixels.
             quad(r, 0, Rect(0, 0, 64, 16), RED);  // half of it off the target
             r.popRenderTarget();
         },
         64 * 32},
        {"nothing drawn", [](Renderer&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->paint = c.paint;
        driver.drawFrame();
        EXPECT_NEAR(renderer->filledPixels(), c.pixels, 1);
    }
    renderer->deleteRenderTarget(target);
}

TEST_F(GlRendererTest, InvisibleDrawsFillNothingAndChangeNoPixel) {
    const Color4B NONE{0, 0, 0, 0};
    node->paint = [&](Renderer& r) { quad(r, 0, Rect(10, 10, 100, 100), RED); };
    PixelBuffer plain = driver.drawFrame();
    // Kept now because the next frame replaces the count.
    const double plainFill = renderer->filledPixels();
    node->paint = [&](Renderer& r) {
        // With all channels zero, neither premultiplied nor additive blending changes a pixel. If
        // these two were counted, each would add the whole screen of 640 * 1136 to the fill.
        quad(r, 0, Rect(0, 0, 320, 568), NONE);
        quad(r, 0, Rect(10, 10, 100, 100), RED);
        quad(r, 0, Rect(0, 0, 320, 568), NONE, BlendFunc::ADDITIVE);
    };
    PixelBuffer withInvisible = driver.drawFrame();
    EXPECT_TRUE(withInvisible.rgba == plain.rgba);
    EXPECT_EQ(renderer->filledPixels(), plainFill);

    // A transparent quad still writes a mask that takes the whole geometry, and a transparent
    // quad that replaces what is below (no blending) still draws.
    node->paint = [&](Renderer& r) {
        quad(r, 0, Rect(0, 0, 320, 568), GREEN);
        // A threshold of 1 takes the geometry as the mask whatever its alpha. The invisible quad
        // therefore opens the left half: x = 120 turns red and x = 240 stays green.
        r.beginStencilMask(1, false);
        quad(r, 0, Rect(0, 0, 160, 568), NONE);
        r.endStencilMask();
        quad(r, 0, Rect(0, 0, 320, 568), RED);
        r.popStencilMask();
        quad(r, 0, Rect(0, 0, 100, 100), NONE, BlendFunc::DISABLE);
    };
    PixelBuffer masked = driver.drawFrame();
    EXPECT_EQ(at(masked, 120, 300), RED);
    EXPECT_EQ(at(masked, 240, 300), GREEN);
    // Replaced rather than blended, so the alpha is zero as well, unlike the opaque black of an
    // untouched pixel.
    EXPECT_EQ(at(masked, 50, 50), NONE);
}

TEST_F(GlRendererTest, ScissorKeepsDrawingInsideItsRectangle) {
    node->paint = [&](Renderer& r) {
        r.pushScissor(Rect(0, 0, 160, 568));
        r.pushScissor(Rect(0, 284, 320, 284));  // intersected: the top-left quarter
        quad(r, 0, Rect(0, 0, 320, 568), RED);
        r.popScissor();
        r.popScissor();
        // Lies outside both scissors, so it appears only if the two pops have brought back the
        // full screen.
        quad(r, 0, Rect(300, 0, 20, 20), GREEN);
    };
    PixelBuffer frame = driver.drawFrame();
    EXPECT_EQ(at(frame, 80, 400), RED);
    // Inside the inner rectangle but outside the outer one: it would be red if the second push
    // replaced the first instead of intersecting with it.
    EXPECT_EQ(at(frame, 240, 400), BLACK);
    EXPECT_EQ(at(frame, 80, 100), BLACK);
    EXPECT_EQ(at(frame, 310, 10), GREEN);
}

TEST_F(GlRendererTest, StencilMaskPassesOnlyWhereTheMaskAlphaIsAboveTheThreshold) {
    // Left texel transparent, right texel opaque.
    const std::uint8_t mask[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    TextureHandle maskTexture = renderer->createTexture(2, 1, mask);
    renderer->setTextureSmooth(maskTexture, false);
    for (bool inverted : {false, true}) {
        node->paint = [&](Renderer& r) {
            r.beginStencilMask(0, inverted);
            // The texels cover x from 0 to 100 and from 100 to 200, so the probes at 50, 150 and
            // 250 hit the transparent half, the opaque half and a place with no mask drawn. The
            // last one must behave like the transparent half in both modes.
            quad(r, maskTexture, Rect(0, 0, 200, 100), Color4B{255, 255, 255, 255});
            // Quads drawn before this call only shape the mask and leave no colour; those between
            // here and the pop are clipped by it.
            r.endStencilMask();
            quad(r, 0, Rect(0, 0, 320, 200), RED);
            r.popStencilMask();
            quad(r, 0, Rect(0, 300, 50, 50), GREEN);  // after the pop nothing is clipped
        };
        PixelBuffer frame = driver.drawFrame();
        EXPECT_EQ(at(frame, 50, 50), inverted ? RED : BLACK) << inverted;
        EXPECT_EQ(at(frame, 150, 50), inverted ? BLACK : RED) << inverted;
        EXPECT_EQ(at(frame, 250, 150), inverted ? RED : BLACK) << inverted;
        EXPECT_EQ(at(frame, 25, 325), GREEN) << inverted;
    }
}

TEST_F(GlRendererTest, NestedStencilMasksIntersectAndPopBackToTheOuterOne) {
    node->paint = [&](Renderer& r) {
        r.beginStencilMask(1, false);
        quad(r, 0, Rect(0, 0, 200, 200), RED);
        r.endStencilMask();
        // Begun while the outer mask is still in force, so drawing passes only where the two
        // squares overlap, from 100 to 200 both ways.
        r.beginStencilMask(1, false);
        quad(r, 0, Rect(100, 100, 200, 200), RED);
        r.endStencilMask();
        quad(r, 0, Rect(0, 0, 320, 568), GREEN);
        r.popStencilMask();
        // One pop leaves the outer mask, so the strip shows only for x below 200.
        quad(r, 0, Rect(0, 0, 320, 100), BLUE);
        r.popStencilMask();
    };
    PixelBuffer frame = driver.drawFrame();
    EXPECT_EQ(at(frame, 150, 150), GREEN);  // inside both
    EXPECT_EQ(at(frame, 50, 150), BLACK);   // outer only, before the pop
    EXPECT_EQ(at(frame, 250, 250), BLACK);  // inner only
    EXPECT_EQ(at(frame, 50, 50), BLUE);     // outer mask after the inner pop
    EXPECT_EQ(at(frame, 250, 50), BLACK);
}

TEST_F(GlRendererTest, RenderTargetIsSampledRightSideUpAndReadsBackTopRowFirst) {
    RenderTargetHandle target = renderer->createRenderTarget(64, 64);
    ASSERT_NE(target, 0u);
    // Baked outside any frame: red on the top half, blue on the bottom half.
    renderer->pushRenderTarget(target, Size(32, 32));
    renderer->clear(Color4F{0, 0, 0, 0});
    // 32 units span the 64 pixels, so y from 16 to 32 fills the top rows 0 to 31 of the read-back.
    // Row 5 is then red and row 60 blue.
    quad(*renderer, 0, Rect(0, 16, 32, 16), RED);
    quad(*renderer, 0, Rect(0, 0, 32, 16), BLUE);
    // Read while the target is still pushed, so that these are its pixels and not those of the
    // screen.
    PixelBuffer baked = renderer->readPixels();
    renderer->popRenderTarget();
    ASSERT_EQ(baked.width, 64);
    EXPECT_EQ(baked.at(10, 5), RED);
    EXPECT_EQ(baked.at(10, 60), BLUE);

    TextureHandle texture = renderer->renderTargetTexture(target);
    // Uses the same uv as an uploaded texture; a target sampled upside down would show blue at y =
    // 80.
    node->paint = [&](Renderer& r) { quad(r, texture, Rect(0, 0, 100, 100), Color4B{255, 255, 255, 255}); };
    PixelBuffer frame = driver.drawFrame();
    EXPECT_EQ(at(frame, 50, 80), RED);
    EXPECT_EQ(at(frame, 50, 20), BLUE);
    renderer->deleteRenderTarget(target);
}

TEST_F(GlRendererTest, AlphaOnlyColourMaskWithZeroSourceBlendCutsAHole) {
    RenderTargetHandle target = renderer->createRenderTarget(64, 64);
    renderer->pushRenderTarget(target, Size(64, 64));
    renderer->clear(Color4F{0, 0, 0, 200 / 255.0f});
    renderer->setColorMask({false, false, false, true});
    // The source adds nothing and the alpha below is scaled by 1 - source alpha: 200 * (1 - 255 /
    // 255) = 0 under the quad. The colour mask keeps the other channels as they were.
    quad(*renderer, 0, Rect(16, 16, 32, 32), Color4B{255, 255, 255, 255},
         BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
    // Puts back the default mask, which is renderer state and would otherwise stay in force for
    // later drawing.
    renderer->setColorMask({});
    PixelBuffer overlay = renderer->readPixels();
    renderer->popRenderTarget();
    // One unit is one pixel here, so the quad covers 16 to 48 both ways: (32, 32) is in the hole
    // and (4, 4) keeps the cleared alpha.
    EXPECT_EQ(overlay.at(32, 32).a, 0);
    EXPECT_EQ(overlay.at(4, 4).a, 200);
    renderer->deleteRenderTarget(target);
}

}  // namespace
