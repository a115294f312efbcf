/*
 * Checks what numbers in a plist become when read as int or float, by wrapping each table value in
 * a small document and reading it both ways with a fallback of 7.
 */
#include "engine/platform/plist.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

using engine::parsePlist;
using engine::PlistValue;

namespace {

struct NumberCase {
    const char* name;
    const char* value;  // a plist value element
    // A fraction is cut toward zero, so -2.75 reads as -2; a value beyond int gives 7 instead of
    // wrapping.
    int asInt;  // read with the fallback 7
    float asFloat;
};

const NumberCase NUMBER_CASES[] = {
    {"in range", "<real>-2.75</real>", -2, -2.75f},
    {"real past int", "<real>2.44444e16</real>", 7, 2.44444e16f},
    {"real below int", "<real>-1e12</real>", 7, -1e12f},
    {"real past float", "<real>1e300</real>", 7, FLT_MAX},
    {"real below float", "<real>-1e300</real>", 7, -FLT_MAX},
    {"numeric string past int", "<string>5000000000</string>", 7, 5e9f},
    {"infinity", "<string>inf</string>", 7, HUGE_VALF},
    {"not a number", "<string>nan</string>", 7, 7.0f},
    {"not numeric", "<string>seven</string>", 7, 7.0f},
};

}  // namespace

TEST(PlistNumbers, IntsOutOfRangeTakeTheFallbackFloatsClampAndNaNTakesTheFallback) {
    for (const NumberCase& c : NUMBER_CASES) {
        SCOPED_TRACE(c.name);
        std::string error;
        PlistValue root = parsePlist(std::string("<plist><dict><key>n</key>") + c.value +
                                         "</dict></plist>",
                                     &error);
        // All these values parse without error, even "seven": a string is only judged when it is
        // read as a number.
        ASSERT_TRUE(error.empty()) << error;
        EXPECT_EQ(root["n"].asInt(7), c.asInt);
        EXPECT_FLOAT_EQ(root["n"].asFloat(7.0f), c.asFloat);
    }
}
