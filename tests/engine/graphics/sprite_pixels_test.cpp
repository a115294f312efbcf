/*
 * Draws sprites in a headless scene and checks the outcome, in most tests by reading frame pixels
 * back through the GL renderer and in the blending test from recorded draws. Each test builds its
 * own SpriteStage, paints its pictures into that stage's temporary folder, adds nodes to the scene
 * and only then steps a frame. Positions are in design units with y upwards, while painters and
 * frame buffers count pixels from the top row, and one unit spans two frame pixels. Colours are
 * compared with a small tolerance, except where two whole frames must be identical.
 */
#include <gtest/gtest.h>

#include "engine/graphics/scale9_sprite.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "sprite_test_support.h"

using namespace engine;
using spritetest::Drawing;
using spritetest::near;
using spritetest::pixelAt;
using spritetest::SpriteStage;

namespace {

constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255},
    WHITE{255, 255, 255, 255}, BLACK{0, 0, 0, 255}, CLEAR{0, 0, 0, 0};

// The upright "turned.png" of fixtures/sheet_format2.plist (8 x 12 px): red top-left, green
// top-right, blue bottom-left, white bottom-right.
Color4B turnedQuadrant(int x, int y) {
    if (y < 6) return x < 4 ? RED : GREEN;
    return x < 4 ? BLUE : WHITE;
}

// The 64 x 32 atlas with "turned.png" stored turned clockwise in its 12 x 8 region at (16, 0):
// upright pixel (x, y) sits at region pixel (11 - y, x).
Color4B atlasPixel(int x, int y) {
    // This is the inverse of the mapping above: the region's row gives the upright x, and its
    // column counted from the right gives the upright y. Atlas pixel (27, 0) is upright (0, 0),
    // red, and atlas pixel (16, 0) is upright (0, 11), blue.
    if (x >= 16 && x < 28 && y < 8) return turnedQuadrant(y, 11 - (x - 16));
    return CLEAR;
}

}  // namespace

TEST(SpritePixels, TintAndOpacityColourTheDrawnPicture) {
    SpriteStage stage(Drawing::Real);
    // The stage constructor can only record a failure when real drawing is unavailable, so the
    // test itself has to stop here.
    ASSERT_TRUE(stage.realDrawing);
    stage.savePicture("white.png", 40, 40, WHITE);
    struct TintCase {
        Vec2 at;
        Color3B color;
        std::uint8_t opacity;
        Color4B seen;  // over the black clear colour
    };
    // Sprites stand 50 units apart and are 20 wide, so none overlaps another. Over black, opacity
    // 128 scales 255 to 128 and 128 to about 64, which gives the third expected colour.
    const TintCase cases[] = {
        {{30, 30}, Color3B::WHITE, 255, WHITE},
        {{80, 30}, {255, 128, 0}, 255, {255, 128, 0, 255}},
        {{130, 30}, {255, 128, 0}, 128, {128, 64, 0, 255}},
        {{180, 30}, Color3B::WHITE, 0, BLACK},
    };
    for (const TintCase& c : cases) {
        Sprite* sprite = Sprite::create("white.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(c.at);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        stage.scene->addChild(sprite);
    }
    PixelBuffer frame = stage.drawPixels();
    // pixelAt doubles design coordinates, which fits only a frame 640 pixels wide showing 320
    // units.
    ASSERT_EQ(frame.width, 640);
    for (const TintCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sprite at x " << c.at.x);
        EXPECT_TRUE(near(pixelAt(frame, c.at.x, c.at.y), c.seen));
        EXPECT_TRUE(
            near(pixelAt(frame, c.at.x - 9, c.at.y + 9), c.seen));  // inside its 20 x 20 units
    }
    EXPECT_TRUE(near(pixelAt(frame, 30, 45), BLACK));  // above the first sprite
}

TEST(SpritePixels, RotatedSheetFrameLandsRightSideUp) {
    SpriteStage stage(Drawing::Real);
    ASSERT_TRUE(stage.realDrawing);
    stage.savePicture("sheet_atlas.png", 64, 32, atlasPixel);
    stage.copyFixture("sheet_format2.plist");
    // The frame rectangles come from the fixture but the atlas is painted here, so atlasPixel has
    // to agree with the plist. The stage destroys the frame cache at its end, which is why each
    // test loads the sheet again.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet_format2.plist"));
    Sprite* upright = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(upright, nullptr);
    // Without smoothing, the enlarged quadrants keep hard borders, so probes at the very edge
    // still read pure colours.
    upright->getTexture()->setAliasTexParameters();
    // 4 x 6 units scaled by 10: 40 x 60 units, lower-left corner at (100, 100).
    upright->setAnchorPoint(Vec2::ZERO);
    upright->setPosition(100, 100);
    upright->setScale(10);
    stage.scene->addChild(upright);
    // The same frame flipped in x, to the right of it.
    Sprite* mirrored = Sprite::createWithSpriteFrameName("turned.png");
    mirrored->setAnchorPoint(Vec2::ZERO);
    mirrored->setPosition(200, 100);
    mirrored->setScale(10);
    mirrored->setFlippedX(true);
    stage.scene->addChild(mirrored);

    PixelBuffer frame = stage.drawPixels();
    // Each picture pixel covers 5 x 5 units here. The point (110, 145) lies 10 units right of and
    // 45 above the corner, which is column 2 and row 2 from the top, hence red.
    EXPECT_TRUE(near(pixelAt(frame, 110, 145), RED));
    EXPECT_TRUE(near(pixelAt(frame, 130, 145), GREEN));
    EXPECT_TRUE(near(pixelAt(frame, 110, 115), BLUE));
    EXPECT_TRUE(near(pixelAt(frame, 130, 115), WHITE));
    EXPECT_TRUE(near(pixelAt(frame, 210, 145), GREEN));
    EXPECT_TRUE(near(pixelAt(frame, 230, 145), RED));
    EXPECT_TRUE(near(pixelAt(frame, 210, 115), WHITE));
    EXPECT_TRUE(near(pixelAt(frame, 230, 115), BLUE));
    // It covers exactly its 40 x 60 units, edge pixels included.
    EXPECT_TRUE(near(pixelAt(frame, 100.25f, 100.25f), BLUE));
    // The quarter-unit offsets pick single frame pixels: x 139.75 becomes column 279, the last one
    // covered, and 140.25 becomes column 280, the first one outside.
    EXPECT_TRUE(near(pixelAt(frame, 139.75f, 159.75f), GREEN));
    EXPECT_TRUE(near(pixelAt(frame, 140.25f, 130), BLACK));
    EXPECT_TRUE(near(pixelAt(frame, 120, 160.25f), BLACK));
}

TEST(SpritePixels, NineSliceStretchKeepsCornersAtTheirPixelSize) {
    SpriteStage stage(Drawing::Real);
    ASSERT_TRUE(stage.realDrawing);
    // 30 x 30 px: red corners, green edges, blue centre, caps of 10 px.
    stage.savePicture("panel.png", 30, 30, [](int x, int y) {
        const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return RED;
        return edgeX || edgeY ? GREEN : BLUE;
    });
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect::ZERO, Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    panel->getTexture()->setAliasTexParameters();
    panel->setAnchorPoint(Vec2::ZERO);
    panel->setPosition(20, 40);
    // 200 x 100 units are 400 x 200 frame pixels. With the caps kept at 10 pixels, the 10 x 10
    // pixel centre has to stretch to 380 x 180.
    panel->setContentSize(Size(200, 100));
    stage.scene->addChild(panel);
    PixelBuffer frame = stage.drawPixels();

    // Frame pixels of the panel's lower-left corner: (40, 1136 - 1 - 80) upwards.
    const int left = 40, bottom = frame.height - 1 - 80, right = left + 400 - 1,
              top = bottom - 200 + 1;
    struct Probe {
        const char* name;
        int x, y;
        Color4B color;
    };
    // The panel spans columns 40 to 439 and rows 856 to 1055. Probes sit on both sides of a cap
    // border: column 49 is the last of the left corner and column 50 the first of the edge, so a
    // cap wrong by one pixel fails.
    const Probe probes[] = {
        {"lower-left corner, its last pixel", left + 9, bottom - 9, RED},
        {"bottom edge just past the corner", left + 10, bottom, GREEN},
        {"left edge just above the corner", left, bottom - 10, GREEN},
        {"upper-right corner, its first pixel", right - 9, top + 9, RED},
        {"top edge just before the corner", right - 10, top, GREEN},
        {"lower-right corner", right, bottom, RED},
        {"upper-left corner", left, top, RED},
        {"centre", left + 200, bottom - 100, BLUE},
        {"centre next to the left edge", left + 10, bottom - 10, BLUE},
        {"outside", left - 1, bottom, BLACK},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(near(frame.at(p.x, p.y), p.color));
    }
}

TEST(SpritePixels, FiveHundredSpritesOfOneSheetTakeOneGlDrawCall) {
    SpriteStage stage(Drawing::Real);
    ASSERT_TRUE(stage.realDrawing);
    stage.savePicture("sheet_atlas.png", 64, 32, atlasPixel);
    stage.copyFixture("sheet_format2.plist");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet_format2.plist"));
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet_atlas.png");
    ASSERT_NE(batch, nullptr);
    stage.scene->addChild(batch);
    // The grid has 25 columns and 20 rows at 12 unit steps, so it stays inside the 320 x 568 unit
    // view. Turned and plain frames alternate to show that rotation does not split the batch.
    for (int i = 0; i < 500; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(i % 2 ? "turned.png" : "plain.png");
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(static_cast<float>(i % 25) * 12, static_cast<float>(i / 25) * 12);
        batch->addChild(sprite);
    }
    PixelBuffer frame = stage.drawPixels();
    EXPECT_EQ(Director::getInstance()->getRenderer()->drawCallCount(), 1u);
    // Sprite 1 ("turned.png" at (12, 0)) shows its blue lower-left quadrant.
    EXPECT_TRUE(near(pixelAt(frame, 13, 1), BLUE));
}

// A picture of soft stripes, fully opaque unless `hole` leaves its first pixel transparent.
Color4B stripes(int x, int y, bool hole) {
    if (hole && x == 0 && y == 0) return CLEAR;
    // With 8 x 8 pictures the largest channel value is 7 * 30 = 210, so the casts lose nothing.
    return {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 90, 255};
}

TEST(SpritePixels, OpaquePicturesDrawWithoutBlendingOnlyAtFullOpacity) {
    // The default stage records draws instead of using GL, which exposes the blend function handed
    // to the renderer.
    SpriteStage stage;
    stage.savePicture("opaque.png", 8, 8, [](int x, int y) { return stripes(x, y, false); });
    stage.savePicture("holed.png", 8, 8, [](int x, int y) { return stripes(x, y, true); });
    struct BlendCase {
        const char* name;
        const char* picture;
        std::uint8_t opacity;
        BlendFunc blend;
        BlendFunc drawn;
    } cases[] = {
        {"opaque", "opaque.png", 255, BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::DISABLE},
        {"faded", "opaque.png", 254, BlendFunc::ALPHA_PREMULTIPLIED,
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"additive", "opaque.png", 255, BlendFunc::ADDITIVE, BlendFunc::ADDITIVE},
        {"one transparent pixel", "holed.png", 255, BlendFunc::ALPHA_PREMULTIPLIED,
         BlendFunc::ALPHA_PREMULTIPLIED},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only the current case's sprite in the scene, so the frame must hold exactly one
        // draw.
        stage.scene->removeAllChildren();
        Sprite* sprite = Sprite::create(c.picture);
        ASSERT_NE(sprite, nullptr);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        stage.scene->addChild(sprite);
        const auto& draws = stage.drawFrame();
        ASSERT_EQ(draws.size(), 1u);
        // Blending is dropped only when picture and opacity are both full and the blend is the
        // premultiplied one; opacity 254, an additive blend or a single clear pixel each keep the
        // requested function.
        EXPECT_EQ(draws[0].blend, c.drawn);
    }
}

TEST(SpritePixels, OpaquePicturesLookTheSameWithAndWithoutBlending) {
    SpriteStage stage(Drawing::Real);
    ASSERT_TRUE(stage.realDrawing);
    stage.savePicture("opaque.png", 8, 8, [](int x, int y) { return stripes(x, y, false); });
    stage.savePicture("red.png", 64, 64, RED);
    Sprite* below = Sprite::create("red.png");
    Sprite* sprite = Sprite::create("opaque.png");
    ASSERT_TRUE(below && sprite);
    below->setPosition(40, 40);
    // Scaled and turned, so that filtering blends neighbouring pixels.
    sprite->setPosition(40.3f, 41.7f);
    // The 4 unit picture grows to 21.2 units and, turned, reaches about 13.2 units from its
    // centre. That keeps it within the red square, which spans 24 to 56 on both axes, so any
    // background showing through would change the pixels.
    sprite->setScale(5.3f);
    sprite->setRotation(17);
    stage.scene->addChild(below);
    stage.scene->addChild(sprite);
    PixelBuffer unblended = stage.drawPixels();
    // The same colours through blending: non-premultiplied blending of opaque pixels.
    sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    PixelBuffer blended = stage.drawPixels();
    // Two empty buffers would compare equal, so an empty frame has to fail first.
    ASSERT_FALSE(unblended.rgba.empty());
    // Compared exactly, without the tolerance of near, because skipping the blend must not change
    // even one channel.
    EXPECT_TRUE(unblended.rgba == blended.rgba);
}
