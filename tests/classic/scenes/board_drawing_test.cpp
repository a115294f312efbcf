// A board mid-game drawn for real through the GL ES renderer on the headless context.
#include <gtest/gtest.h>

#include <cmath>

#include "display_stage.h"
#include "drawn_pixels.h"
#include "engine/graphics/image.h"

using namespace Corundex;
using displaytest::DisplayStage;
using displaytest::nearestGemColour;

// Compares the picture with the model: one pixel at the centre of a cell is turned into a gem id
// by its nearest colour and must equal the id the board holds there.
TEST(BoardDrawing, SixtyFourGemsShowTheirColoursInTheirCells) {
    DisplayStage stage(CLASSIC_MODE, 11, true);
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    stage.startNew();
    // Mid-game: one move resolved, the board settled again, the start banner gone.
    DiamondSprite* hint = stage.board()->getHintDiamond();
    ASSERT_NE(hint, nullptr);
    // The hint names one gem but not its partner, so the neighbours are tried in turn. A hint on
    // the edge gives null for the missing side, and isSwapping tells that the board took the swap.
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        DiamondSprite* other = stage.at(hint->getRow() + dr, hint->getColumn() + dc);
        if (!other) continue;
        stage.board()->swapDiamonds(hint, other);
        if (hint->isSwapping()) break;
    }
    // The bound of 1200 steps ends the loop if the board keeps moving; the assertion below then
    // fails.
    for (int frame = 0; frame < 1200; ++frame) {
        stage.driver.step();
        if (frame > 200 && stage.board()->isBoardSettled() && !stage.view->getGrayLayer()) break;
    }
    ASSERT_TRUE(stage.board()->isBoardSettled());
    stage.driver.advance(1.5);  // flying scores and effects fade

    engine::PixelBuffer pixels = stage.driver.drawFrame();
    ASSERT_EQ(pixels.width, 640);
    ASSERT_EQ(pixels.height, 1136);
    // Kept in the build tree for a look.
    engine::Image* shot = engine::Image::createWithPixels(pixels, true);
    EXPECT_TRUE(shot->saveToFile(std::string(CLASSIC_BUILD_DIR) + "/classic_board_mid_game.png"));

    int matched = 0;
    std::string wrong;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            DiamondSprite* gem = stage.at(row, column);
            ASSERT_NE(gem, nullptr);
            engine::Vec2 centre = stage.cellPoint(row, column);
            // Two pixels per design unit, and y is turned over because image rows count from the
            // top: a centre at (100, 468) is read at pixel (200, 200).
            int px = static_cast<int>(std::lround(centre.x * 2));
            int py = static_cast<int>(std::lround((568 - centre.y) * 2));
            engine::Color4B pixel = pixels.at(px, py);
            int seen = nearestGemColour(pixel);
            if (seen == gem->getDiamondId()) {
                ++matched;
            } else {
                // Mismatches are gathered, so one run lists them together.
                wrong += " (" + std::to_string(row) + "," + std::to_string(column) + ") gem " +
                         std::to_string(gem->getDiamondId()) + " looks " + std::to_string(seen);
            }
        }
    }
    EXPECT_EQ(matched, 64) << wrong;
}
