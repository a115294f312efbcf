/*
 * Checks clipping at two levels: the order of stencil and draw calls sent to the renderer, and the
 * pixels that real drawing leaves behind. For the first, a recording renderer writes one event per
 * call, and small quads carry their number in the red channel, so a frame reads as a short list.
 * For the second, a half-transparent stencil over a green child is sampled at chosen points. Other
 * tests follow the stencil's own life: its reference, its entering and leaving with the clipping
 * node, and its actions.
 */
#include "engine/graphics/clipping_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/move_by.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;

namespace {

// Records the stencil calls and draws of the last frame as one list of events.
class StencilJournal : public RecordingRenderer {
public:
    // The list is emptied at the start of a frame, not at its end, so a test can read it after the
    // step.
    void beginFrame(const FrameSetup& setup) override {
        RecordingRenderer::beginFrame(setup);
        events.clear();
    }
    void beginStencilMask(float threshold, bool inverted) override {
        RecordingRenderer::beginStencilMask(threshold, inverted);
        // std::to_string writes six decimals, and three characters keep one of them: 1 becomes
        // "1.0". A threshold of 0.25 would read "0.2".
        events.push_back("begin " + std::to_string(threshold).substr(0, 3) +
                         (inverted ? " inverted" : ""));
    }
    void endStencilMask() override {
        RecordingRenderer::endStencilMask();
        events.push_back("end");
    }
    void popStencilMask() override {
        RecordingRenderer::popStencilMask();
        events.push_back("pop");
    }
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount,
                       BlendFunc blend) override {
        RecordingRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount,
                                         blend);
        // The first vertex is enough because a mark gives all four corners the same colour. The
        // list must therefore hold at least one vertex.
        events.push_back("draw " + std::to_string(vertices[0].color.r));
    }
    std::vector<std::string> events;
};

// A 10 x 10 quad whose red channel names it in the journal.
class Mark : public Node {
public:
    static Mark* create(std::uint8_t id) { return createAutoreleased<Mark>(id); }
    bool init(std::uint8_t id) {
        _id = id;
        setContentSize({10, 10});
        return true;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        // Full alpha keeps the red value the same under premultiplied blending.
        Color4B c{_id, 0, 0, 255};
        Vertex quad[4];
        const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i = 0; i < 4; ++i) {
            // The corners are put into world space here, which lets a test read positions straight
            // from the recorded vertices.
            Vec2 p = nodeToWorld.apply(corners[i]);
            quad[i] = {p.x, p.y, 0, 0, c};
        }
        renderer.drawQuad(0, quad, BlendFunc::ALPHA_PREMULTIPLIED);
    }

private:
    std::uint8_t _id = 0;
};

struct Stage {
    Stage() {
        auto journal = std::make_unique<StencilJournal>();
        // The plain pointer is taken before the move hands ownership to the director. It is only
        // borrowed from then on.
        renderer = journal.get();
        Director::getInstance()->setRenderer(std::move(journal));
        scene = Scene::create();
        driver.run(scene);
    }
    // The reference is to the renderer's live list, so the next frame overwrites what it shows.
    const std::vector<std::string>& frame() {
        driver.step();
        return renderer->events;
    }
    // Members are built in the order of declaration, so the driver is ready before the constructor
    // body reaches for the director.
    HeadlessDriver driver;
    StencilJournal* renderer;
    Scene* scene;
};

using Events = std::vector<std::string>;

}  // namespace

TEST(ClippingNode, MasksWithTheStencilThenDrawsChildrenInZOrderThenPops) {
    Stage stage;
    Mark* stencil = Mark::create(1);
    stencil->setPosition(10, 10);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(100, 50);
    // A threshold other than the default of 1 shows that the value reaches the renderer, as "begin
    // 0.0".
    clip->setAlphaThreshold(0);
    clip->addChild(Mark::create(3), 1);
    // Added second but drawn first, because its z is lower.
    clip->addChild(Mark::create(2), -1);
    stage.scene->addChild(clip);
    stage.scene->addChild(Mark::create(4));

    // The stencil's draw lies between "begin" and "end", the children between "end" and "pop".
    // Mark 4, a sibling of the clip, comes after the pop and so is not masked.
    EXPECT_EQ(stage.frame(),
              (Events{"begin 0.0", "draw 1", "end", "draw 2", "draw 3", "pop", "draw 4"}));
    // The stencil is drawn in the clipping node's space but is not one of its children.
    const Vertex& corner = stage.renderer->draws[0].vertices[0];
    // The mark's corner at 0 plus its own offset of 10 plus the clip's 100 gives 110. In the same
    // way y is 0 + 10 + 50 = 60.
    EXPECT_FLOAT_EQ(corner.x, 110);
    EXPECT_FLOAT_EQ(corner.y, 60);
    EXPECT_EQ(clip->getChildrenCount(), 2u);
    EXPECT_EQ(stencil->getParent(), nullptr);
}

TEST(ClippingNode, NestedClipsPushAndPopTheirMasksInOrder) {
    Stage stage;
    ClippingNode* outer = ClippingNode::create(Mark::create(1));
    ClippingNode* inner = ClippingNode::create(Mark::create(2));
    inner->setInverted(true);
    inner->addChild(Mark::create(3));
    outer->addChild(inner);
    outer->addChild(Mark::create(4));
    stage.scene->addChild(outer);

    // The inner mask opens while the outer one is still in force, and its pop comes before mark 4,
    // which is then held by the outer mask alone.
    EXPECT_EQ(stage.frame(), (Events{"begin 1.0", "draw 1", "end", "begin 1.0 inverted", "draw 2",
                                     "end", "draw 3", "pop", "draw 4", "pop"}));
}

TEST(ClippingNode, WithoutStencilOrWhenHiddenItTouchesNoMask) {
    Stage stage;
    ClippingNode* bare = ClippingNode::create();
    bare->addChild(Mark::create(5));
    stage.scene->addChild(bare);
    EXPECT_EQ(stage.frame(), (Events{"draw 5"}));

    // The node gets a stencil before it is hidden, so the empty list below is due to the hiding
    // and not to a lack of stencil.
    bare->setStencil(Mark::create(1));
    bare->setVisible(false);
    EXPECT_EQ(stage.frame(), (Events{}));
}

TEST(ClippingNode, AlphaThresholdDefaultsToOneAndIsHeldToZeroToOne) {
    HeadlessDriver driver;
    ClippingNode* clip = ClippingNode::create();
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);
    clip->setAlphaThreshold(0.25f);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.25f);
    // Values beyond either end are moved to that end: -1 gives 0 and 7 gives 1.
    clip->setAlphaThreshold(-1);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);
    clip->setAlphaThreshold(7);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);
}

TEST(ClippingNode, StencilIsRetainedAndFollowsTheClipOnAndOffStageSoItsActionsRun) {
    Stage stage;
    Node* stencil = Node::create();
    stencil->runAction(MoveBy::create(1, {60, 0}));
    // The count is taken after the action is started, so the one extra reference below is the
    // clipping node's.
    unsigned references = stencil->referenceCount();
    ClippingNode* clip = ClippingNode::create(stencil);
    // Keeps the clip alive after it leaves the scene further down. The release at the end of the
    // test matches it.
    clip->retain();
    EXPECT_EQ(stencil->referenceCount(), references + 1);
    EXPECT_FALSE(stencil->isRunning());

    stage.scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    // The action was started off stage and begins to move only once the stencil is running, so
    // half of its one second covers half of 60.
    stage.driver.advance(0.5);
    EXPECT_NEAR(stencil->getPositionX(), 30, 1e-3);

    // A replacement enters at once; the one replaced leaves and stops moving.
    Node* replacement = Node::create();
    clip->setStencil(replacement);
    EXPECT_TRUE(replacement->isRunning());
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(clip->getStencil(), replacement);

    // Leaving without clean-up still takes the stencil off stage, although it is not a child.
    clip->removeFromParentAndCleanup(false);
    EXPECT_FALSE(replacement->isRunning());
    clip->release();
}

TEST(ClippingNode, CleanupStopsTheStencilsActions) {
    Stage stage;
    Node* stencil = Node::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    stage.scene->addChild(clip);
    stencil->runAction(MoveBy::create(1, {60, 0}));
    // The clip's reference may go away with the clip, so the test holds its own to be able to ask
    // for the action count afterwards.
    stencil->retain();
    // This form cleans up, unlike the call with false in the test before, and the clean-up has to
    // reach the stencil too.
    clip->removeFromParent();
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
    stencil->release();
}

namespace {

// A texture of `w` x `h` pixels coloured by `paint(x, y)` (premultiplied, top row first).
Texture2D* makeTexture(int w, int h, const std::function<Color4B(int, int)>& paint) {
    PixelBuffer pixels{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = paint(x, y);
            // Rows lie one after another with four bytes per pixel: for w = 20, x = 3, y = 2 the
            // offset is (2 * 20 + 3) * 4 = 172. The cast makes the multiplication run in
            // std::size_t.
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return Texture2D::createWithImage(Image::createWithPixels(std::move(pixels)));
}

}  // namespace

TEST(ClippingNodePixels, ChildrenShowOnlyWhereTheStencilLetsThemThrough) {
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        bool leftHalf, rightHalf, outside;  // whether the green child shows there
    };
    // At threshold 0 only the opaque left half passes. At 1 the alpha no longer matters and the
    // transparent half passes too. Inverting the first case opens exactly what it closed,
    // including the area beyond the stencil.
    const Case cases[] = {
        {"alpha above 0 passes", 0, false, true, false, false},
        {"threshold 1 passes the whole geometry", 1, false, true, true, false},
        {"inverted", 0, true, false, true, true},
    };
    const Color4B green{0, 255, 0, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver driver;
        // Real drawing is switched on before any texture is created. If that fails, the last log
        // line becomes the message and the whole test ends.
        ASSERT_TRUE(driver.useRealDrawing())
            << (driver.logLines().empty() ? "" : driver.logLines().back());
        // Stencil: 10 x 10 units at (95, 95), opaque on its left half, transparent on its right.
        Sprite* stencil = Sprite::createWithTexture(makeTexture(20, 20, [](int x, int) {
            // Ten of the 20 pixel columns are opaque. The texture spans 10 units, so the edge
            // between the halves falls at x = 100.
            return x < 10 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        }));
        stencil->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        stencil->setPosition(100, 100);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        // Child: 20 x 20 green units at (90, 90).
        Sprite* child = Sprite::createWithTexture(makeTexture(40, 40, [](int, int) {
            return Color4B{0, 255, 0, 255};
        }));
        child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        child->setPosition(100, 100);
        clip->addChild(child);
        DrawNode* after = DrawNode::create();
        after->drawSolidRect({150, 150}, {160, 160}, Color4F{1, 0, 0, 1});
        Scene* scene = Scene::create();
        scene->addChild(clip);
        // Added after the clip with the same z, so it is drawn once the mask has been popped.
        scene->addChild(after);
        driver.run(scene);

        PixelBuffer frame = driver.drawFrame();
        auto at = [&](float x, float y) {
            // There are two pixels to a unit, and rows count from the top while y counts from the
            // bottom. The point (97, 100) is read at column 194 and row height - 1 - 200.
            return frame.at(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
        };
        // The stencil spans x from 95 to 105 and the child from 90 to 110, so 97 and 103 lie in
        // the two halves and 92 lies on the child but beside the stencil.
        EXPECT_EQ(at(97, 100), c.leftHalf ? green : black);
        EXPECT_EQ(at(103, 100), c.rightHalf ? green : black);
        EXPECT_EQ(at(92, 100), c.outside ? green : black);
        EXPECT_EQ(at(50, 50),
                  black);  // outside the child: untouched, the stencil itself never shows
        EXPECT_EQ(at(155, 155), red);  // drawing after the clip is not clipped
    }
}
