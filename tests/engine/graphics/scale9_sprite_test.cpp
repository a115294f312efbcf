/*
 * Checks how a nine-piece sprite lays out its quads and samples its picture when resized. Each
 * test opens a SpriteStage, saves its pictures there, creates the sprite and reads either the
 * submitted draws or the sprite's own quads. Expected positions are in design units at a content
 * scale factor of 2, while frames and cap insets are in pixels, so 10 px becomes 5 units. Quads
 * run left to right from the bottom row up, but texture rows count from the top, so the grid
 * helper takes separate target and source indices.
 */
#include <gtest/gtest.h>

#include "engine/graphics/scale9_sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "sprite_test_support.h"

using namespace engine;
using spritetest::Corner;
using spritetest::expectCorners;
using spritetest::SpriteStage;

namespace {

// A 30 x 30 px panel (15 x 15 units) with caps of 10 px (5 units) each side.
Scale9Sprite* makePanel(SpriteStage& stage) {
    stage.savePicture("panel.png", 30, 30, Color4B{255, 255, 255, 255});
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect::ZERO, Rect(10, 10, 10, 10));
    if (panel) {
        // With the anchor at the lower-left corner, the node's position is also the lower-left
        // corner of the first quad.
        panel->setAnchorPoint(Vec2::ZERO);
        stage.scene->addChild(panel);
    }
    return panel;
}

// Quad `index` of a grid whose columns run along xs / us and rows along ys (bottom up) / vs
// (top down, so the bottom row samples the last span).
void expectGridQuad(const Vertex* quad, const float (&xs)[4], const float (&ys)[4], int col,
                    int row, const float (&us)[4], const float (&vs)[4], int srcCol, int srcRow) {
    // Corners go bottom-left, bottom-right, top-right, top-left. The two bottom ones take
    // vs[srcRow + 1] because v grows downwards: for source row 2 of THIRDS the bottom edge has v =
    // 1 and the top edge v = 2/3.
    const Corner corners[4] = {
        {xs[col], ys[row], us[srcCol], vs[srcRow + 1]},
        {xs[col + 1], ys[row], us[srcCol + 1], vs[srcRow + 1]},
        {xs[col + 1], ys[row + 1], us[srcCol + 1], vs[srcRow]},
        {xs[col], ys[row + 1], us[srcCol], vs[srcRow]},
    };
    expectCorners(quad, corners);
}

// Caps of 10 px on a 30 px picture cut the texture at 10/30 and 20/30 on both axes.
constexpr float THIRDS[4] = {0, 1.0f / 3, 2.0f / 3, 1};

}  // namespace

// At 100 x 40 the 5-unit corners stay and the centre takes the remaining 90 x 30. From (10, 20)
// that puts the x edges at 10, 15, 105, 110 and the y edges at 20, 25, 55, 60. Nine quads make 36
// vertices and 54 indices.
TEST(Scale9Sprite, StretchesCentreAndEdgesWhileCornersKeepTheirSize) {
    SpriteStage stage;
    Scale9Sprite* panel = makePanel(stage);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(15, 15));
    panel->setPosition(10, 20);
    panel->setPreferredSize(Size(100, 40));
    EXPECT_EQ(panel->getPreferredSize(), Size(100, 40));

    const auto& draws = stage.drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 36u);
    ASSERT_EQ(draws[0].indices.size(), 54u);
    const float xs[4] = {10, 15, 105, 110}, ys[4] = {20, 25, 55, 60};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << col);
            expectGridQuad(&draws[0].vertices[(row * 3 + col) * 4], xs, ys, col, row, THIRDS,
                           THIRDS, col, 2 - row);
        }
    }
}

TEST(Scale9Sprite, SizesBelowTheCornersShrinkTheCornersEvenlyAndDropEmptyPieces) {
    struct ShrinkCase {
        const char* name;
        Size size;
        std::size_t quads;
        // Where only three values are given the fourth is zero; it is not read, because an axis
        // with two pieces uses edges 0 to 2.
        float xs[4], ys[4];  // target edges of the pieces that remain
    };
    // The corners need 5 + 5 = 10 units per axis. Below that both shrink by the same ratio, so a
    // width of 6 gives 3 + 3. At exactly 10 the centre has no extent and its pieces are dropped,
    // leaving 4 quads of 9.
    const ShrinkCase cases[] = {
        {"both ways", {6, 8}, 4, {0, 3, 6}, {0, 4, 8}},
        {"exactly the corners", {10, 10}, 4, {0, 5, 10}, {0, 5, 10}},
        {"narrow", {4, 40}, 6, {0, 2, 4}, {0, 5, 35, 40}},
        {"low", {100, 2}, 6, {0, 5, 95, 100}, {0, 1, 2}},
    };
    SpriteStage stage;
    Scale9Sprite* panel = makePanel(stage);
    ASSERT_NE(panel, nullptr);
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setContentSize(c.size);
        ASSERT_EQ(panel->getQuadCount(), c.quads);
        // Six quads can be 3 x 2 or 2 x 3, so the width decides: 100 keeps the centre column, 4
        // loses it.
        const bool centreColumn = c.quads == 6 && c.size.width > 10;
        const int cols = centreColumn ? 3 : 2;
        const int rows = static_cast<int>(c.quads) / cols;
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                SCOPED_TRACE(::testing::Message() << "row " << row << " column " << col);
                // Pieces kept are the corners (and edges along the axis that still stretches).
                const int srcCol = cols == 3 ? col : col * 2;
                // With two rows, row 0 samples source row 2 and row 1 samples source row 0,
                // skipping the centre.
                const int srcRow = rows == 3 ? 2 - row : 2 - row * 2;
                expectGridQuad(&panel->getQuads()[(row * cols + col) * 4], c.xs, c.ys, col, row,
                               THIRDS, THIRDS, srcCol, srcRow);
            }
        }
    }
}

TEST(Scale9Sprite, DefaultCapsAreTheMiddleThirdAndCanBeChanged) {
    SpriteStage stage;
    stage.savePicture("wide.png", 60, 12, Color4B{255, 255, 255, 255});
    Scale9Sprite* bar = Scale9Sprite::create("wide.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getCapInsets(), Rect(20, 4, 20, 4));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A centre of 2..52 px across and 3..9 px down leaves side caps of 2 and 8 px. Being unequal,
    // they would expose a left-right mix-up.
    bar->setCapInsets(Rect(2, 3, 50, 6));
    bar->setContentSize(Size(200, 6));
    bar->setAnchorPoint(Vec2::ZERO);
    // Left cap 1 unit, right cap 4 units; bottom 1.5, top 1.5.
    const float xs[4] = {0, 1, 196, 200}, ys[4] = {0, 1.5f, 4.5f, 6};
    const float us[4] = {0, 2.0f / 60, 52.0f / 60, 1}, vs[4] = {0, 3.0f / 12, 9.0f / 12, 1};
    ASSERT_EQ(bar->getQuadCount(), 9u);
    // Quads 0, 4 and 8 lie on the diagonal, so together they cover each column and each row once.
    expectGridQuad(&bar->getQuads()[0], xs, ys, 0, 0, us, vs, 0, 2);
    expectGridQuad(&bar->getQuads()[4 * 4], xs, ys, 1, 1, us, vs, 1, 1);
    expectGridQuad(&bar->getQuads()[8 * 4], xs, ys, 2, 2, us, vs, 2, 0);
}

TEST(Scale9Sprite, RotatedFramesSamplePiecesUpright) {
    SpriteStage stage;
    stage.savePicture("sheet_atlas.png", 64, 32, Color4B{255, 255, 255, 255});
    stage.copyFixture("sheet_format2.plist");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet_format2.plist"));
    // "turned.png": 8 x 12 upright at (16, 0), stored turned clockwise (12 x 8 texels).
    Scale9Sprite* piece = Scale9Sprite::createWithSpriteFrameName("turned.png", Rect(2, 3, 4, 6));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getContentSize(), Size(4, 6));
    // Caps of 2 and 3 px are 1 and 1.5 units, so the x edges become 0, 1, 19, 20 and the y edges
    // 0, 1.5, 28.5, 30.
    piece->setContentSize(Size(20, 30));
    ASSERT_EQ(piece->getQuadCount(), 9u);
    // Turning swaps the axes: picture x runs along texel y, and picture y runs backwards along
    // texel x as 16 + 12 - y. Picture y 9..12 therefore lands on texels 19..16.
    const float U = 1.0f / 64, V = 1.0f / 32;
    // Bottom-left piece: picture pixels x 0..2, y 9..12, land at texels x 16..19, y 0..2.
    const Corner bottomLeft[4] = {
        {0, 0, 16 * U, 0}, {1, 0, 16 * U, 2 * V}, {1, 1.5f, 19 * U, 2 * V}, {0, 1.5f, 19 * U, 0}};
    expectCorners(&piece->getQuads()[0], bottomLeft);
    // Top-right piece: picture x 6..8, y 0..3, texels x 25..28, y 6..8.
    const Corner topRight[4] = {{19, 28.5f, 25 * U, 6 * V},
                                {20, 28.5f, 25 * U, 8 * V},
                                {20, 30, 28 * U, 8 * V},
                                {19, 30, 28 * U, 6 * V}};
    expectCorners(&piece->getQuads()[8 * 4], topRight);
}

namespace {

// A full-screen dimmer as the game builds it: a one-pixel picture stretched, translucent.
class Dimmer : public Scale9Sprite {
public:
    static Dimmer* create(float width, float height, std::uint8_t opacity) {
        auto* dimmer = new Dimmer();
        // Until autorelease() below, this function owns the new object, so a failed init has to
        // release it before returning null.
        if (!dimmer->initWithFile("1px_black.png")) {
            dimmer->release();
            return nullptr;
        }
        dimmer->setContentSize(Size(width, height));
        dimmer->setOpacity(opacity);
        dimmer->autorelease();
        return dimmer;
    }
};

}  // namespace

TEST(Scale9Sprite, OnePixelDimmerCoversTheScreenTinted) {
    SpriteStage stage;
    stage.savePicture("1px_black.png", 1, 1, Color4B{0, 0, 0, 255});
    Dimmer* dimmer = Dimmer::create(320, 568, 150);
    ASSERT_NE(dimmer, nullptr);
    dimmer->setAnchorPoint(Vec2::ZERO);
    stage.scene->addChild(dimmer, -1);
    const auto& draws = stage.drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // The bounds start from a real vertex. Starting from an empty rectangle at the origin would
    // put (0, 0) inside the union whatever was drawn and hide a gap there.
    Rect bounds(draws[0].vertices[0].x, draws[0].vertices[0].y, 0, 0);
    float area = 0;
    for (std::size_t q = 0; q < draws[0].vertices.size() / 4; ++q) {
        const Vertex* v = &draws[0].vertices[q * 4];
        // Vertices 0 and 2 are opposite corners. Bounds alone would miss a hole or an overlap
        // between pieces, so the areas are summed as well; the number of pieces is left open.
        area += (v[2].x - v[0].x) * (v[2].y - v[0].y);
        for (int i = 0; i < 4; ++i) {
            bounds = bounds.unionWithRect(Rect(v[i].x, v[i].y, 0, 0));
            EXPECT_EQ(v[i].color,
                      (Color4B{150, 150, 150, 150}));  // white tint; the picture is black
        }
    }
    EXPECT_EQ(bounds, Rect(0, 0, 320, 568));
    EXPECT_NEAR(area, 320.0f * 568.0f, 0.5f);

    // Colour tints premultiplied like a sprite.
    dimmer->setColor(Color3B{255, 0, 0});
    dimmer->setOpacity(128);
    for (const Vertex& v : stage.drawFrame()[0].vertices)
        EXPECT_EQ(v.color, (Color4B{128, 0, 0, 128}));
}

TEST(Scale9Sprite, MissingPicturesGiveNullAndOneLogLine) {
    SpriteStage stage;
    EXPECT_EQ(Scale9Sprite::create("absent.png"), nullptr);
    // One line in total and one line with the name mean that the only line logged is the one
    // naming the picture.
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
    EXPECT_EQ(stage.driver.countLogLines("absent.png"), 1u);
    stage.driver.clearLog();
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
    EXPECT_EQ(stage.driver.countLogLines("ghost.png"), 1u);
}
