/*
 * Gathers the characters of the real language files, bakes the real font list in the scratch
 * project and looks for each character among the glyphs of the baked fonts.
 */
#include <pugixml.hpp>

#include "bake/BakeTest.h"

namespace brackmoor::bake {
namespace {

TEST_F(BakeTest, TheTextFontsHaveEveryLetterOfEveryLanguage) {
    std::set<char32_t> letters;
    for (const auto& file : listFiles("data/texts", ".xml")) {
        // The path serves as a converter from UTF-8 to whole code points. Markup is gathered too,
        // which does no harm.
        for (const char32_t letter : fs::path(readFile(file)).u32string()) letters.insert(letter);
    }
    std::erase_if(letters, [](char32_t letter) { return letter < U' '; });
    // Fails early if no texts were found or they were decoded wrongly, when the search below would
    // prove little.
    ASSERT_TRUE(letters.contains(U'я'));

    write("art/fonts/fonts.xml", readFile("art/fonts/fonts.xml"));
    bake();
    const auto fonts = listFiles(output, ".fnt");
    EXPECT_EQ(fonts.size(), 15U);
    for (const auto& file : fonts) {
        if (file.filename().string().starts_with("game_font_num")) continue;
        pugi::xml_document font;
        // A font that does not load has no glyphs, so all letters stay missing and the test fails.
        font.load_file(file.c_str());
        auto missing = letters;
        for (const auto& glyph : font.child("font").children("glyph")) missing.erase(glyph.attribute("code").as_uint());
        EXPECT_THAT(missing, testing::IsEmpty()) << file.filename();
    }
}

}  // namespace
}  // namespace brackmoor::bake
