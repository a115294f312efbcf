/*
 * Checks that a RenderTexture captures drawing into its own target and shows, copies and saves the
 * result. One group of tests uses TargetJournal, which logs target, clear, mask and draw calls in
 * order, because the order of these calls is what matters there. The other group draws for real
 * through PixelStage and reads pixels from the frame, from newImage() and from a saved file.
 * Drawing follows the path begin, draw, end; the target then appears through the render texture's
 * own sprite or through a copy in the texture cache.
 */
#include "engine/graphics/render_texture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;

namespace {

// The order is fixed as r, g, b, a with a dash for a closed channel, so an alpha-only mask reads
// ---a. Starting from a std::string makes the + signs concatenate.
std::string maskName(ColorMask m) {
    return std::string(m.r ? "r" : "-") + (m.g ? "g" : "-") + (m.b ? "b" : "-") + (m.a ? "a" : "-");
}

// Records target, clear and mask changes and draws as one list of events.
class TargetJournal : public RecordingRenderer {
public:
    void pushRenderTarget(RenderTargetHandle target, Size size) override {
        // The overrides call the base class first, so draws is still filled and can be checked
        // next to the event list.
        RecordingRenderer::pushRenderTarget(target, size);
        events.push_back("push " + std::to_string(target) + " " + std::to_string(int(size.width)) +
                         "x" + std::to_string(int(size.height)));
    }
    void popRenderTarget() override {
        RecordingRenderer::popRenderTarget();
        events.push_back("pop");
    }
    void clear(Color4F c) override {
        RecordingRenderer::clear(c);
        // std::to_string writes six decimals; four characters keep two of them, so 0.5 becomes
        // 0.50 and 0.784314 becomes 0.78.
        events.push_back("clear a=" + std::to_string(c.a).substr(0, 4));
    }
    void setColorMask(ColorMask mask) override {
        RecordingRenderer::setColorMask(mask);
        events.push_back("mask " + maskName(mask));
    }
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount,
                       BlendFunc blend) override {
        RecordingRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount,
                                         blend);
        events.push_back("draw");
    }
    std::vector<std::string> events;
};

struct Stage {
    Stage() {
        auto journal = std::make_unique<TargetJournal>();
        renderer = journal.get();
        Director::getInstance()->setRenderer(std::move(journal));
        scene = Scene::create();
        driver.run(scene);
        // Drops whatever was logged while the scene was set up and run, so tests can compare the
        // whole list with their own calls.
        renderer->events.clear();
    }
    HeadlessDriver driver;
    TargetJournal* renderer;
    Scene* scene;
};

using Events = std::vector<std::string>;

}  // namespace

TEST(RenderTexture, TargetIsItsDesignSizeTimesTheContentScaleInPixels) {
    HeadlessDriver driver;
    RenderTexture* rt = RenderTexture::create(100, 50.5f);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 200);
    // 50.5 units times the scale of 2 is exactly 101 pixels. The content size stays in design
    // units, and so does the sprite's.
    EXPECT_EQ(rt->getPixelsHigh(), 101);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 200);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), 101);
    EXPECT_EQ(rt->getContentSize(), Size(100, 50.5f));
    EXPECT_EQ(rt->getSprite()->getParent(), rt);
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(100, 50.5f));
}

TEST(RenderTexture, EmptySizeGivesNullAndOneLogLine) {
    HeadlessDriver driver;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(driver.countLogLines("RenderTexture"), 1u);
}

// Without real drawing there are no pixels to read, so newImage() gives null, yet caching still
// has to return a usable texture: 160 x 284 units become 320 x 568 pixels.
TEST(RenderTexture, HeadlessItCachesABlankTextureOfItsPixelSizeThatOutlivesIt) {
    HeadlessDriver driver;
    RenderTexture* rt = RenderTexture::create(160, 284);
    EXPECT_EQ(rt->newImage(), nullptr);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* first = rt->addToTextureCache("game_background");
    ASSERT_NE(first, nullptr);
    Texture2D* cached = rt->addToTextureCache("game_background");
    // The first texture has not been drained from the pool yet, so differing pointers do mean two
    // separate textures.
    EXPECT_NE(cached, first);  // replaced
    EXPECT_EQ(cache->getTextureForKey("game_background"), cached);
    EXPECT_NE(cached, rt->getTexture());
    EXPECT_EQ(cached->getPixelsWide(), 320);
    EXPECT_EQ(cached->getPixelsHigh(), 568);

    // Nothing has retained rt or given it a parent, so draining the pool ends it. The cached
    // texture is kept by the cache's own reference and must still have a handle.
    AutoreleasePool::instance().drain();  // the render texture goes
    EXPECT_EQ(cache->getTextureForKey("game_background"), cached);
    EXPECT_NE(cached->getHandle(), 0u);
}

TEST(RenderTexture, DrawsBetweenBeginAndEndLandInTheTargetInItsOwnSpace) {
    Stage stage;
    RenderTexture* rt = RenderTexture::create(100, 50);
    rt->setPosition(160, 284);  // placement on screen does not move what is drawn into it
    stage.scene->addChild(rt);
    // The dot is never added to the scene; rt->draw() visits it directly. It lives on the
    // autorelease pool, so no frame is stepped before its last use.
    DrawNode* dot = DrawNode::create();
    dot->drawSolidRect({0, 0}, {2, 2}, Color4F{1, 1, 1, 1});
    dot->setPosition(5, 6);

    rt->beginWithClear(0, 0, 0, 0.5f);
    rt->draw(dot);
    rt->end();
    EXPECT_EQ(stage.renderer->events, (Events{"push 1 100x50", "clear a=0.50", "draw", "pop"}));
    ASSERT_EQ(stage.renderer->draws.size(), 1u);
    // The dot's own position is all that counts. Had the render texture's placement been applied,
    // x would be 160 - 50 + 5 = 115.
    EXPECT_FLOAT_EQ(stage.renderer->draws[0].vertices[0].x, 5);
    EXPECT_FLOAT_EQ(stage.renderer->draws[0].vertices[0].y, 6);

    // Outside begin / end, clear and draw make their own pass.
    stage.renderer->events.clear();
    rt->clear(1, 1, 1, 1);
    rt->draw(dot);
    // The second pass has no clear event: a lone draw adds to what the target already holds.
    EXPECT_EQ(stage.renderer->events,
              (Events{"push 1 100x50", "clear a=1.00", "pop", "push 1 100x50", "draw", "pop"}));
}

TEST(RenderTexture, ColourMaskHoldsBetweenBeginAndEndButNotForClearing) {
    Stage stage;
    RenderTexture* rt = RenderTexture::create(100, 50);
    DrawNode* hole = DrawNode::create();
    hole->drawSolidRect({10, 10}, {20, 20}, Color4F{1, 1, 1, 1});
    // These factors ignore the source colour and scale the target by 1 - source alpha, so an
    // opaque source erases what it covers.
    hole->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});

    rt->setColorMask({false, false, false, true});
    rt->beginWithClear(0, 0, 0, 0.78431374f);
    rt->draw(hole);
    rt->end();
    // Clearing obeys the colour mask, so the mask is opened for the clear and closed again after
    // it; otherwise only alpha would be cleared. end() opens it before the pop, which keeps the
    // mask from reaching later drawing on the screen.
    EXPECT_EQ(stage.renderer->events,
              (Events{"push 1 100x50", "mask ---a", "mask rgba", "clear a=0.78", "mask ---a",
                      "draw", "mask rgba", "pop"}));
    ASSERT_EQ(stage.renderer->draws.size(), 1u);
    EXPECT_EQ(stage.renderer->draws[0].colorMask, (ColorMask{false, false, false, true}));
    EXPECT_EQ(stage.renderer->draws[0].blend,
              (BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}));
}

TEST(RenderTexture, OnStageItsSpriteShowsTheTargetRightSideUpCentredOnItsPosition) {
    Stage stage;
    RenderTexture* rt = RenderTexture::create(100, 50);
    rt->setPosition(160, 284);
    rt->getSprite()->setOpacity(128);
    stage.scene->addChild(rt);
    stage.driver.step();

    ASSERT_EQ(stage.renderer->draws.size(), 1u);
    const auto& draw = stage.renderer->draws[0];
    EXPECT_EQ(draw.texture, rt->getTexture()->getHandle());
    ASSERT_EQ(draw.vertices.size(), 4u);
    const Vertex& bottomLeft = draw.vertices[0];
    const Vertex& topRight = draw.vertices[2];
    // A target of 100 x 50 centred on (160, 284) spans 110 to 210 and 259 to 309.
    EXPECT_FLOAT_EQ(bottomLeft.x, 110);
    EXPECT_FLOAT_EQ(bottomLeft.y, 259);
    EXPECT_FLOAT_EQ(topRight.x, 210);
    EXPECT_FLOAT_EQ(topRight.y, 309);
    // Target textures keep the top row first, like any texture.
    EXPECT_FLOAT_EQ(bottomLeft.v, 1);
    EXPECT_FLOAT_EQ(topRight.v, 0);
    // The opacity set on the inner sprite reaches the draw, so fading a render texture goes
    // through getSprite().
    EXPECT_EQ(bottomLeft.color.a, 128);
}

TEST(RenderTexture, SavingWithoutPixelsFailsWithALogLineNamingThePath) {
    HeadlessDriver driver;
    RenderTexture* rt = RenderTexture::create(10, 10);
    // There are no pixels to write when headless, and the folder in the path does not exist
    // either; the call must report false and log the path.
    EXPECT_FALSE(rt->saveToFile("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(driver.hasLogLine("/nonexistent-folder/shot.png"));
}

namespace {

// A real-drawing stage over a white (or black) background.
struct PixelStage {
    explicit PixelStage(bool whiteBackground = false) {
        // The result is stored because a fatal gtest assertion cannot be used in a constructor.
        // Tests must assert ok before they rely on pixels, with why() as the message.
        ok = driver.useRealDrawing();
        scene = Scene::create();
        if (whiteBackground) {
            DrawNode* background = DrawNode::create();
            background->drawSolidRect({0, 0}, {320, 568}, Color4F{1, 1, 1, 1});
            // The negative order puts the background behind nodes that tests add later with the
            // default order.
            scene->addChild(background, -1);
        }
        driver.run(scene);
    }
    std::string why() const { return driver.logLines().empty() ? "" : driver.logLines().back(); }
    // The frame pixel under a design point.
    static Color4B at(const PixelBuffer& frame, float x, float y) {
        // Design units become pixels by a factor of 2, and y is flipped because row 0 is the top
        // of the frame: (160, 300) reads column 320, row height - 601.
        return frame.at(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
    }
    HeadlessDriver driver;
    bool ok = false;
    Scene* scene = nullptr;
};

// Red over the top half of a 100 x 50 target, green over the bottom half.
void paintHalves(RenderTexture* rt) {
    DrawNode* halves = DrawNode::create();
    halves->drawSolidRect({0, 25}, {100, 50}, Color4F{1, 0, 0, 1});
    halves->drawSolidRect({0, 0}, {100, 25}, Color4F{0, 1, 0, 1});
    // The target starts out fully transparent, and the two rectangles then cover all of it.
    rt->beginWithClear(0, 0, 0, 0);
    rt->draw(halves);
    rt->end();
}

// Runs `paint` from inside the frame's drawing.
class DrawHook : public Node {
public:
    static DrawHook* create(std::function<void()> paint) {
        return createAutoreleased<DrawHook>(std::move(paint));
    }
    bool init(std::function<void()> paint) {
        _paint = std::move(paint);
        return true;
    }
    void draw(Renderer&, const AffineTransform&) override {
        // Calling an empty std::function throws, hence the check. Clearing it afterwards makes the
        // hook paint once, however many frames follow.
        if (_paint) _paint();
        _paint = nullptr;
    }

private:
    std::function<void()> _paint;
};

constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLACK{0, 0, 0, 255};

}  // namespace

TEST(RenderTexturePixels, WhatWasDrawnShowsRightSideUpWhetherBakedBeforeOrDuringAFrame) {
    for (bool duringFrame : {false, true}) {
        SCOPED_TRACE(duringFrame ? "during a frame" : "before the frame");
        PixelStage stage;
        ASSERT_TRUE(stage.ok) << stage.why();
        RenderTexture* rt = RenderTexture::create(100, 50);
        rt->setPosition(160, 284);  // covers 110..210 x 259..309
        if (duringFrame)
            stage.scene->addChild(DrawHook::create([rt] { paintHalves(rt); }));
        else
            paintHalves(rt);
        // Added after the hook, so the painting is done by the time the sprite is drawn in the
        // same frame. Baking in mid-frame also requires end() to hand drawing back to the frame's
        // own target.
        stage.scene->addChild(rt);

        PixelBuffer frame = stage.driver.drawFrame();
        // The halves meet at y = 284: 300 is in the upper, red one and 270 in the lower, green
        // one. 320 lies above the sprite's top edge at 309.
        EXPECT_EQ(PixelStage::at(frame, 160, 300), RED);
        EXPECT_EQ(PixelStage::at(frame, 160, 270), GREEN);
        EXPECT_EQ(PixelStage::at(frame, 160, 320), BLACK);

        Image* image = rt->newImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), 200);
        EXPECT_EQ(image->getHeight(), 100);
        EXPECT_TRUE(image->hasPremultipliedAlpha());
        // Image rows count from the top while design space counts upwards, so row 10 belongs to
        // the red half drawn at the larger y.
        EXPECT_EQ(image->pixels().at(100, 10), RED);  // top row first
        EXPECT_EQ(image->pixels().at(100, 90), GREEN);
    }
}

TEST(RenderTexturePixels, ZeroOneMinusSourceAlphaWithAnAlphaOnlyMaskCutsATransparentHole) {
    PixelStage stage(true);
    ASSERT_TRUE(stage.ok) << stage.why();
    RenderTexture* rt = RenderTexture::create(100, 100);
    rt->setPosition(160, 284);  // covers 110..210 x 234..334
    stage.scene->addChild(rt);
    DrawNode* hole = DrawNode::create();
    hole->drawSolidRect({40, 40}, {60, 60}, Color4F{1, 1, 1, 1});
    hole->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});

    rt->beginWithClear(0, 0, 0, 200 / 255.0f);
    // Set after the clear, with the pass already open, so it must take effect for the draw that
    // follows.
    rt->setColorMask({false, false, false, true});
    rt->draw(hole);
    rt->end();

    PixelBuffer frame = stage.driver.drawFrame();
    // The hole at 40 to 60 inside the target lands at 150 to 170 by 274 to 294 on screen, around
    // this point.
    EXPECT_EQ(PixelStage::at(frame, 160, 284), (Color4B{255, 255, 255, 255}));  // through the hole
    Color4B dimmed = PixelStage::at(frame, 120, 244);
    // Black at alpha 200 lets 255 * (1 - 200 / 255) = 55 of the white background through.
    EXPECT_NEAR(dimmed.r, 55, 1);
    EXPECT_NEAR(dimmed.g, 55, 1);
    // Outside the overlay: the background was drawn with every channel, so end() restored them.
    EXPECT_EQ(PixelStage::at(frame, 50, 50), (Color4B{255, 255, 255, 255}));

    Image* image = rt->newImage();
    ASSERT_NE(image, nullptr);
    // The target is 200 x 200 pixels, so (100, 100) is the middle of the hole, while (10, 10)
    // still has the alpha it was cleared to.
    EXPECT_EQ(image->pixels().at(100, 100).a, 0);
    EXPECT_EQ(image->pixels().at(10, 10).a, 200);
    // The render texture keeps its mask for its next pass.
    EXPECT_EQ(rt->getColorMask(), (ColorMask{false, false, false, true}));
}

TEST(RenderTexturePixels, CachedCopyAndSavedPngKeepThePicture) {
    PixelStage stage;
    ASSERT_TRUE(stage.ok) << stage.why();
    RenderTexture* rt = RenderTexture::create(100, 50);
    paintHalves(rt);

    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("corundex-rt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string png = (folder / "halves.png").string();
    ASSERT_TRUE(rt->saveToFile(png));
    Image* saved = Image::createWithImageFile(png);
    // The picture is already decoded into memory, so the folder can go before the checks that
    // might end the test early.
    std::filesystem::remove_all(folder);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getWidth(), 200);
    EXPECT_EQ(saved->getHeight(), 100);
    EXPECT_EQ(saved->pixels().at(100, 10), RED);
    EXPECT_EQ(saved->pixels().at(100, 90), GREEN);

    Texture2D* cached = rt->addToTextureCache("baked");
    ASSERT_NE(cached, nullptr);
    // Turns the target blue after caching. If the cache shared the target's texture, the sprite
    // below would show blue instead of red and green.
    rt->clear(0, 0, 1, 1);  // the cache holds a copy, not the target
    Sprite* sprite = Sprite::createWithTexture(
        Director::getInstance()->getTextureCache()->getTextureForKey("baked"));
    // With the middle as anchor the sprite covers the same 110 to 210 by 259 to 309 as a render
    // texture at this position, so the sample points of the earlier test apply.
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(160, 284);
    stage.scene->addChild(sprite);
    PixelBuffer frame = stage.driver.drawFrame();
    EXPECT_EQ(PixelStage::at(frame, 160, 300), RED);
    EXPECT_EQ(PixelStage::at(frame, 160, 270), GREEN);
}
