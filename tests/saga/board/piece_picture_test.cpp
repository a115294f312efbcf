/*
 * Checks the picture file names of a piece's cell and border, which are built from the colour of
 * its kind.
 */
#include "saga/board/piece_picture.h"

#include <gtest/gtest.h>

#include "saga/board/diamond_type.h"

namespace {

using namespace Buzzaria;

TEST(PiecePicture, StillPictureAndBorderFollowTheKindsColour) {
    struct Case {
        int kind;
        bool sick;
        std::string_view still;
        std::string_view border;
    };
    // Sickness changes the still picture but not the border, whose function takes no sick flag.
    // 1500 is no kind, so it takes the blue of the empty row and still gets a valid name.
    const Case cases[] = {
        {ITEM_ANT, false, "cell_red.png", "cell_red_border.png"},
        {ITEM_ANT, true, "cell_red_sick.png", "cell_red_border.png"},
        {ITEM_SNAIL, true, "cell_green_sick.png", "cell_green_border.png"},
        {ITEM_SPIDER, false, "cell_violet.png", "cell_violet_border.png"},
        {ITEM_BEE_QUEEN, false, "cell_yellow.png", "cell_yellow_border.png"},
        {ITEM_MAGIC, false, "cell_rainbow.png", "cell_rainbow_border.png"},
        {ITEM_FROG, false, "cell_gray.png", "cell_gray_border.png"},
        {ITEM_DRAGONFLY_EGG, false, "cell_blue.png", "cell_blue_border.png"},
        {1500, true, "cell_blue_sick.png", "cell_blue_border.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(pieceCellColorName(c.kind, c.sick).view(), c.still);
        EXPECT_EQ(pieceBorderName(c.kind).view(), c.border);
    }
}

}  // namespace
