/*
 * Checks UTF-8 text handling and strict number parsing.
 */
#include <gtest/gtest.h>

#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

TEST(Strings, WorkByCharacterAndSurviveMalformedBytes) {
    EXPECT_EQ(toUpperCase("straße, удачи, façana"), "STRASSE, УДАЧИ, FAÇANA");
    EXPECT_EQ(firstCharacters("удачи", 2), "уд");
    // A lead byte without its follower becomes the replacement character.
    EXPECT_EQ(decodeUtf8("a\xD1"), U"a\uFFFD");
    EXPECT_EQ(percentEncode("../a b?я"), "..%2Fa%20b%3F%D1%8F");
}

TEST(Strings, ParseOnlyWholeNumbers) {
    EXPECT_EQ(parseInteger(" +1700000000000 "), 1700000000000);
    EXPECT_EQ(parseReal("-1.5"), -1.5);
    // The last text overflows 64 bits and is refused, not clamped; the others are not whole
    // numbers throughout.
    for (const char* text : {"", "12a", "1.5", "+-1", "99999999999999999999"}) EXPECT_FALSE(parseInteger(text)) << text;
    for (const char* text : {"nan", "inf", "1,5"}) EXPECT_FALSE(parseReal(text)) << text;
}

}  // namespace
}  // namespace brackmoor
