/*
 * Checks that a fixed-capacity name is built from chained parts and that overlong text is cut.
 */
#include "saga/board/piece_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Buzzaria;

TEST(PieceName, BuildsFromPartsAndNumbers) {
    PieceName name("state_");
    // A negative number is written as 0, so -3 adds the last digit of 120.
    name.appendNumber(4).append("_idle_").appendNumber(12).appendNumber(-3);
    EXPECT_EQ(name.view(), "state_4_idle_120");
    EXPECT_TRUE(PieceName().empty());
}

TEST(PieceName, ANameTooLongIsCutAtCapacityAndStaysTerminated) {
    const std::string longPart(PieceName::CAPACITY - 2, 'a');
    PieceName name(longPart);
    // Two characters are left, so "_sick" shrinks to "_s" and the number adds nothing.
    name.append("_sick").appendNumber(12345);
    EXPECT_EQ(name.view().size(), PieceName::CAPACITY);
    EXPECT_EQ(name.view(), longPart + "_s");
    EXPECT_EQ(std::string(name.c_str()), longPart + "_s");
}

}  // namespace
