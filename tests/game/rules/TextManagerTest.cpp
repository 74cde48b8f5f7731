/*
 * Loads a three-record text table through load and checks how TextManager answers: in the chosen
 * language or else in English, in upper case unless RAW is asked for, and with numbered parameters
 * filled in.
 */
#include <gmock/gmock.h>

#include "game/controller/TextManager.h"
#include "platform/assets/MissingAssets.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

using namespace TextManager;

void load(std::string_view language) {
    loadLang(language, Xml::parse(R"(<data-set>
        <record><TID>YES</TID><EN>Yes</EN><RU> Да </RU></record>
        <record><TID>HELLO</TID><EN>Hello, %U</EN><RU/></record>
        <record><TID>HEADING</TID></record></data-set>)"));
    loadSmallRules();
}

TEST(TextManager, AnswersInTheLanguageOrInEnglish) {
    load("RU");
    EXPECT_EQ(getText("YES"), "ДА");
    EXPECT_EQ(getText("YES", RAW), "Да");
    EXPECT_EQ(getText("HELLO", RAW), "Hello, %U");
    // The table has no PT column, so the English text is used, as it is for HELLO, whose Russian
    // entry is blank.
    load("PT");
    EXPECT_EQ(getText("YES"), "YES");
}

TEST(TextManager, AnUnknownIdIsNotAnEmptyText) {
    load("EN");
    EXPECT_EQ(findText("HEADING"), "");
    // findText keeps a known but blank text apart from an unknown id and reports nothing; getText
    // answers both with a blank text, but records the unknown id as a missing asset.
    EXPECT_EQ(findText("NO"), std::nullopt);
    EXPECT_THAT(takeMissingAssets(), testing::IsEmpty());
    EXPECT_EQ(getText("NO"), "");
    EXPECT_THAT(takeMissingAssets(), testing::ElementsAre("text NO"));
}

TEST(TextManager, ParametersGoInAsTheyAre) {
    load("EN");
    EXPECT_EQ(replaceParameters("HELLO", {"Ivan %U"}), "HELLO, Ivan %U");
    // A bare %U means parameter 0, and the digits after it are read as one number: %U01 is
    // parameter 1, so "%U01%U0" becomes 2.5 followed by 5.
    EXPECT_EQ(replaceParameters("%U1 of %U, %U01%U0!", {5, 2.5}), "2.5 of 5, 2.55!");
    // An index without a parameter leaves its placeholder as written, even when the number is too
    // long for an integer.
    EXPECT_EQ(replaceParameters("%U3 %U99999999999999999999 100%", {5}), "%U3 %U99999999999999999999 100%");
}

}  // namespace
}  // namespace brackmoor
