/*
 * Checks the size, quad, colour and texture state of sprites, from creation to the draws they
 * submit. Most tests load two sheets that share one atlas, build sprites from their frames and
 * either query them or draw a frame and read back the vertices. Sizes and positions are in design
 * units, half the pixel values, while texture rectangles stay in pixels. The later tests cover
 * failed creation, a subclass with a child, and the merging of many sprites into one draw call.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "sprite_test_support.h"

using namespace engine;
using spritetest::Corner;
using spritetest::expectCorners;
using spritetest::SpriteStage;

namespace {

SpriteFrameCache* cache() {
    return SpriteFrameCache::getInstance();
}

// The 64 x 32 atlas of fixtures/sheet_format2.plist and sheet_format3.plist.
void loadSheets(SpriteStage& stage) {
    // The picture is saved before the sheets are loaded because loading a sheet needs its texture.
    // ASSERT_TRUE returns from the enclosing function on failure, so this helper has to return
    // void.
    stage.savePicture("sheet_atlas.png", 64, 32, Color4B{255, 255, 255, 255});
    stage.copyFixture("sheet_format2.plist");
    stage.copyFixture("sheet_format3.plist");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format2.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet_format3.plist"));
}

constexpr float U = 1.0f / 64, V = 1.0f / 32;  // one atlas pixel in texture coordinates

// A sprite of a frame, lower-left corner at (100, 200), drawn alone; corners expected in
// world space. Frames: plain (0,0 16x8), turned (16,0 8x12 stored turned: 12x8 texels),
// trimmed (32,0 10x6 of a 20x16 source, centre offset (-2, 1)).
struct QuadCase {
    const char* name;
    const char* frame;
    bool flipX, flipY;
    // In order bottom-left, bottom-right, top-right, top-left, each as x, y, u, v. Since v grows
    // downwards, an upright picture has its larger v at the bottom.
    Corner corners[4];
};

// Flipping swaps texture coordinates and leaves an untrimmed quad where it is. On a turned frame,
// picture x runs along v, so a flip in x swaps 0 and 8 * V, and a flip in y swaps 16 * U and 28 *
// U. A trimmed quad also moves, because its offset is mirrored: (-2, 1) becomes (2, -1), so the
// left edge lies at (20 - 10) / 2 + 2 = 7 px, or 3.5 units, and the bottom at (16 - 6) / 2 - 1 = 4
// px, or 2 units.
const QuadCase QUAD_CASES[] = {
    {"plain",
     "plain.png",
     false,
     false,
     {{100, 200, 0, 8 * V}, {108, 200, 16 * U, 8 * V}, {108, 204, 16 * U, 0}, {100, 204, 0, 0}}},
    {"plain flipped in x",
     "plain.png",
     true,
     false,
     {{100, 200, 16 * U, 8 * V}, {108, 200, 0, 8 * V}, {108, 204, 0, 0}, {100, 204, 16 * U, 0}}},
    {"plain flipped in y",
     "plain.png",
     false,
     true,
     {{100, 200, 0, 0}, {108, 200, 16 * U, 0}, {108, 204, 16 * U, 8 * V}, {100, 204, 0, 8 * V}}},
    // Stored turned clockwise: the picture's top edge is the region's right edge.
    {"turned",
     "turned.png",
     false,
     false,
     {{100, 200, 16 * U, 0},
      {104, 200, 16 * U, 8 * V},
      {104, 206, 28 * U, 8 * V},
      {100, 206, 28 * U, 0}}},
    {"turned flipped in x",
     "turned.png",
     true,
     false,
     {{100, 200, 16 * U, 8 * V},
      {104, 200, 16 * U, 0},
      {104, 206, 28 * U, 0},
      {100, 206, 28 * U, 8 * V}}},
    {"turned flipped in y",
     "turned.png",
     false,
     true,
     {{100, 200, 28 * U, 0},
      {104, 200, 28 * U, 8 * V},
      {104, 206, 16 * U, 8 * V},
      {100, 206, 16 * U, 0}}},
    // Source colour rect {{3,4},{10,6}} of 20x16: 1.5 units from the left, 3 from the bottom.
    {"trimmed",
     "trimmed.png",
     false,
     false,
     {{101.5f, 203, 32 * U, 6 * V},
      {106.5f, 203, 42 * U, 6 * V},
      {106.5f, 206, 42 * U, 0},
      {101.5f, 206, 32 * U, 0}}},
    {"trimmed flipped in x and y",
     "trimmed.png",
     true,
     true,
     {{103.5f, 202, 42 * U, 0},
      {108.5f, 202, 32 * U, 0},
      {108.5f, 205, 32 * U, 6 * V},
      {103.5f, 205, 42 * U, 6 * V}}},
};

}  // namespace

TEST(Sprite, ContentSizeIsTheSourceSizeInPixelsOverTheContentScale) {
    SpriteStage stage;
    loadSheets(stage);
    stage.savePicture("picture.png", 40, 22, Color4B{255, 0, 0, 255});
    // The lookup finds the atlas only because loadSheets() has already loaded it.
    Texture2D* atlas =
        Director::getInstance()->getTextureCache()->getTextureForKey("sheet_atlas.png");
    struct SizeCase {
        const char* name;
        Sprite* sprite;
        Size size;
    };
    // A rotated frame reports its upright size, 8 x 12 px as 4 x 6, and a trimmed one its full
    // source size, 20 x 16 px as 10 x 8, not the 10 x 6 px that remain. The rectangle passed with
    // a texture is in pixels too.
    const SizeCase cases[] = {
        {"file", Sprite::create("picture.png"), {20, 11}},
        {"frame", Sprite::createWithSpriteFrameName("plain.png"), {8, 4}},
        {"rotated frame", Sprite::createWithSpriteFrameName("turned.png"), {4, 6}},
        {"trimmed frame", Sprite::createWithSpriteFrameName("trimmed.png"), {10, 8}},
        {"whole texture", Sprite::createWithTexture(atlas), {32, 16}},
        {"texture rectangle", Sprite::createWithTexture(atlas, Rect(4, 4, 10, 6)), {5, 3}},
        {"empty", Sprite::create(), {0, 0}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getContentSize(), c.size);
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
    EXPECT_TRUE(stage.driver.logLines().empty());
}

TEST(Sprite, QuadPlacesTrimmedFramesAndSamplesRotatedAndFlippedOnesUpright) {
    SpriteStage stage;
    loadSheets(stage);
    for (const QuadCase& c : QUAD_CASES) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        // The default anchor is the middle; moving it to the corner makes the position the
        // lower-left corner that the table expects.
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(100, 200);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        stage.scene->addChild(sprite);
        const auto& draws = stage.drawFrame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture, sprite->getTexture()->getHandle());
        ASSERT_EQ(draws[0].vertices.size(), 4u);
        // Two triangles share the diagonal from bottom-left to top-right.
        EXPECT_EQ(draws[0].indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
        expectCorners(draws[0].vertices.data(), c.corners);
        // Each sprite leaves the scene before the next case, otherwise the next frame would hold
        // more than one draw.
        sprite->removeFromParent();
    }
}

// Places a rotated sprite under a moved and scaled parent, so its vertices must pass through both
// transforms. The parent maps the sprite's position (10, 0) to (50 + 2 * 10, 60) = (70, 60).
TEST(Sprite, QuadFollowsTheNodeTransform) {
    SpriteStage stage;
    loadSheets(stage);
    Node* parent = Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2);
    stage.scene->addChild(parent);
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");  // 8 x 4, anchored mid
    sprite->setPosition(10, 0);
    sprite->setRotation(90);  // clockwise
    parent->addChild(sprite);
    const auto& draws = stage.drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // Anchor at (70, 60) in the world; the quad is 8 x 16 there after scale and rotation.
    const Vertex* v = draws[0].vertices.data();
    // Scaled by 2 the corner is (-8, -4) from the anchor; a clockwise quarter turn maps (x, y) to
    // (y, -x), giving (-4, 8), and so (66, 68). The opposite corner goes from (8, 4) to (4, -8),
    // and so to (74, 52).
    EXPECT_NEAR(v[0].x, 66, 1e-4);  // bottom-left corner (-4, -2) from the anchor, turned
    EXPECT_NEAR(v[0].y, 68, 1e-4);
    EXPECT_NEAR(v[2].x, 74, 1e-4);
    EXPECT_NEAR(v[2].y, 52, 1e-4);
}

TEST(Sprite, VertexColourIsTheTintTimesOpacityPremultiplied) {
    struct TintCase {
        Color3B color;
        std::uint8_t opacity;
        Color4B expected;
    };
    // Each channel is colour * opacity / 255: 128 * 128 / 255 gives 64, and 200 * 51 / 255 gives
    // 40. At opacity 0 all four channels are 0, yet the loop still expects the sprite to submit
    // its draw.
    const TintCase cases[] = {
        {Color3B::WHITE, 255, {255, 255, 255, 255}},
        {{255, 128, 0}, 128, {128, 64, 0, 128}},
        {{200, 100, 50}, 51, {40, 20, 10, 51}},
        {{10, 20, 30}, 0, {0, 0, 0, 0}},
    };
    SpriteStage stage;
    loadSheets(stage);
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    stage.scene->addChild(sprite);
    for (const TintCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "opacity " << static_cast<int>(c.opacity));
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        const auto& draws = stage.drawFrame();
        ASSERT_EQ(draws.size(), 1u);
        for (const Vertex& v : draws[0].vertices) EXPECT_EQ(v.color, c.expected);
        EXPECT_EQ(draws[0].blend, BlendFunc::ALPHA_PREMULTIPLIED);
    }
    // Premultiplied blending is the default checked in the loop; the switch must reach the next
    // submitted draw.
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(stage.drawFrame()[0].blend, BlendFunc::ADDITIVE);
}

TEST(Sprite, SwitchesFramesTexturesAndRectangles) {
    SpriteStage stage;
    loadSheets(stage);
    stage.savePicture("picture.png", 40, 22, Color4B{255, 0, 0, 255});
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* trimmed = cache()->getSpriteFrameByName("trimmed.png");
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    EXPECT_TRUE(sprite->isFrameDisplayed(cache()->getSpriteFrameByName("plain.png")));

    sprite->setSpriteFrame("trimmed.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));
    SpriteFrame* shown = sprite->getSpriteFrame();
    ASSERT_NE(shown, nullptr);
    // The comparison is by content, so the test does not depend on getSpriteFrame() returning the
    // cached object itself.
    EXPECT_TRUE(shown->equals(trimmed));

    // An unknown name logs once and keeps the frame.
    sprite->setSpriteFrame("ghost.png");
    EXPECT_EQ(stage.driver.countLogLines("ghost.png"), 1u);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));

    // Setting a texture by file name starts afresh with the whole picture: the size becomes 40 x
    // 22 px over 2, and the offset left by the trimmed frame is cleared.
    sprite->setTexture("picture.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 11));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 40, 22));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2::ZERO);

    // A rectangle of the texture, centred in an untrimmed size.
    sprite->setTextureRect(Rect(10, 2, 8, 4), false, Size(16, 12));
    // The size comes from the 16 x 12 px given, not from the 8 x 4 px rectangle. Centring leaves
    // (16 - 8) / 2 = 4 px at the side and (12 - 4) / 2 = 4 px below, 2 units each.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(2, 2));
    const Vertex* quad = sprite->getQuad();
    // Vertex 0 is the bottom-left corner, so its v is the lower edge of the rectangle, (2 + 4) /
    // 22, while vertex 2 holds the right and upper edges.
    EXPECT_FLOAT_EQ(quad[0].u, 10.0f / 40);
    EXPECT_FLOAT_EQ(quad[0].v, 6.0f / 22);
    EXPECT_FLOAT_EQ(quad[2].u, 18.0f / 40);
    EXPECT_FLOAT_EQ(quad[2].v, 2.0f / 22);

    // Another texture keeps the rectangle.
    Texture2D* atlas = cache()->getSpriteFrameByName("coin.png")->getTexture();
    sprite->setTexture(atlas);
    EXPECT_EQ(sprite->getTexture(), atlas);
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 2, 8, 4));
    // The rectangle is unchanged in pixels, but its right edge at 10 + 8 = 18 is now divided by
    // the atlas width of 64 instead of 40.
    EXPECT_FLOAT_EQ(sprite->getQuad()[2].u, 18.0f / 64);
}

TEST(Sprite, MissingPicturesGiveNullAndOneLogLine) {
    SpriteStage stage;
    struct MissingCase {
        const char* name;
        // Creation is wrapped in a function so that it runs inside the loop, after the log is
        // cleared. Plain pointers in the table would have logged their failures while it was being
        // built.
        std::function<Sprite*()> make;
        const char* named;
    };
    const MissingCase cases[] = {
        {"file", [] { return Sprite::create("absent.png"); }, "absent.png"},
        {"frame name", [] { return Sprite::createWithSpriteFrameName("ghost.png"); }, "ghost.png"},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, "Sprite"},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, "Sprite"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        stage.driver.clearLog();
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_EQ(stage.driver.logLines().size(), 1u);
        EXPECT_EQ(stage.driver.countLogLines(c.named), 1u);
    }
    // An empty sprite draws nothing.
    stage.scene->addChild(Sprite::create());
    EXPECT_TRUE(stage.drawFrame().empty());
}

namespace {

// A game sprite: its own init, built on the sprite's, with a child badge.
class BadgedSprite : public Sprite {
public:
    static BadgedSprite* create() { return createAutoreleased<BadgedSprite>(); }
    bool init() override {
        // The sprite's own init comes first because the badge is placed by the content size it
        // sets. Returning false here or below makes the whole creation fail.
        if (!initWithSpriteFrameName("coin.png")) return false;
        badge = Sprite::createWithSpriteFrameName("plain.png");
        if (!badge) return false;
        // Child positions count from the parent's lower-left corner, not from its anchor, so the
        // full width and height give the upper-right corner.
        badge->setPosition(getContentSize().width, getContentSize().height);
        addChild(badge);
        return true;
    }
    Sprite* badge = nullptr;
};

}  // namespace

TEST(Sprite, SubclassesInitThroughTheSpriteAndCarryChildren) {
    SpriteStage stage;
    loadSheets(stage);
    BadgedSprite* gem = BadgedSprite::create();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getContentSize(), Size(4, 4));
    EXPECT_EQ(gem->getAnchorPoint(), Vec2(0.5f, 0.5f));
    gem->setPosition(20, 20);
    stage.scene->addChild(gem);
    // The parent is submitted before its child, so draw 0 is the coin and draw 1 the badge.
    const auto& draws = stage.drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    // The coin's left edge is 20 - 4 / 2 = 18. The badge is 8 x 4 around (22, 22), so its left
    // edge is 22 - 4 = 18 too and its bottom edge 22 - 2 = 20.
    EXPECT_NEAR(draws[0].vertices[0].x, 18, 1e-4);  // the coin, 4 x 4 centred on (20, 20)
    EXPECT_NEAR(draws[1].vertices[0].x, 18,
                1e-4);  // the badge, centred on the coin's corner (22, 22)
    EXPECT_NEAR(draws[1].vertices[0].y, 20, 1e-4);
}

TEST(Sprite, FiveHundredSpritesOfOneSheetTakeOneDrawCall) {
    SpriteStage stage;
    loadSheets(stage);
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet_atlas.png", 500);
    ASSERT_NE(batch, nullptr);
    // The batch asks for the picture by file name and must get the same texture that the frames
    // use, since one draw call can only cover sprites that share a texture.
    EXPECT_EQ(batch->getTexture(), cache()->getSpriteFrameByName("coin.png")->getTexture());
    stage.scene->addChild(batch);
    const char* frames[] = {"plain.png", "turned.png", "trimmed.png", "hero.png", "coin.png"};
    // Frames, flips, opacity and three z orders are mixed on purpose. All of these end up in
    // vertex data or in the drawing order, so none of them may split the batch. The grid has 25
    // columns and 20 rows, 12 units apart.
    for (int i = 0; i < 500; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 5]);
        sprite->setPosition(static_cast<float>(i % 25) * 12, static_cast<float>(i / 25) * 12);
        sprite->setFlippedX(i % 2 == 0);
        sprite->setOpacity(static_cast<std::uint8_t>(i % 256));
        batch->addChild(sprite, i % 3);
    }
    const auto& draws = stage.drawFrame();
    // The sprites still submit 500 separate draws; the renderer merges them, and its own counter
    // shows the single call.
    EXPECT_EQ(draws.size(), 500u);
    EXPECT_EQ(stage.renderer->drawCallCount(), 1u);
}
