/*
 * Checks the game's text records against each other and against the places that name them. Before
 * each test the fixture reads every record of the texts files into one map keyed by TID, and the
 * tests then only look things up in it. One test compares the languages within a record, two look
 * up ids found in definitions and in quoted strings of the sources, and the last checks the
 * numbering of the tips.
 */
#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

#include "content/ContentTest.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

constexpr std::array LANGUAGES = {"EN", "RU", "ES", "CA", "DE", "FR"};

std::string childText(const Xml& record, std::string_view name) {
    const auto child = record.getChild(name);
    // An absent child and a blank one both come back as "", so callers report them alike as
    // missing.
    return child ? std::string(trim(child->getText())) : std::string();
}

std::multiset<std::string> matchesOf(const std::string& text, const std::regex& pattern) {
    // The 1 picks the first capture group, so each pattern passed in needs one. A multiset ignores
    // order but keeps repeats: a translation may move its markers, not drop or double one.
    return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), std::sregex_token_iterator()};
}

/// The markers of a text name its parameters 0, 1, 2 ... each at least once: a digit after a marker is its number.
bool numbersEachParameterOnce(const std::multiset<std::string>& markers) {
    std::set<int> numbers;
    for (const std::string& marker : markers)
        numbers.insert(marker == "%U" ? 0 : parseInteger(marker.substr(2)).value_or(-1));
    // The numbers are distinct, so starting at 0 and ending at size - 1 leaves no gap. %U, %U1,
    // %U1 gives {0, 1} and passes; %U5 alone gives {5} and fails, as does a number that cannot be
    // parsed, entered as -1.
    return numbers.empty() || (*numbers.begin() == 0 && *numbers.rbegin() == std::ssize(numbers) - 1);
}

class ContentTexts : public ContentTest {
protected:
    struct Text {
        std::string file;
        Xml record;
    };

    void SetUp() override {
        for (const auto& path : filesIn("texts")) {
            for (const Xml& record : readXml(path).getChildren("record")) {
                mTexts.emplace(childText(record, "TID"), Text{path.stem(), record});
            }
        }
    }

    // A multimap, since a plain map would silently drop a repeated id before the test could count
    // it.
    std::multimap<std::string, Text> mTexts;
};

TEST_F(ContentTexts, EachIsGivenOnceInEveryLanguageWithTheSameMarkers) {
    const std::regex marker("(%U[0-9]*)");
    for (const auto& [id, text] : mTexts) {
        EXPECT_EQ(mTexts.count(id), 1U) << at(text.file, id, "TID") << "given more than once";
        const auto markers = matchesOf(childText(text.record, "EN"), marker);
        EXPECT_TRUE(numbersEachParameterOnce(markers)) << at(text.file, id, "EN") << "a digit right after a marker";
        for (const char* language : LANGUAGES) {
            const std::string translation = childText(text.record, language);
            EXPECT_NE(translation, "") << at(text.file, id, language) << "missing";
            EXPECT_EQ(matchesOf(translation, marker), markers) << at(text.file, id, language);
        }
    }
}

TEST_F(ContentTexts, EveryIdInADefinitionHasAText) {
    for (const auto& path : definitionFiles()) {
        for (const Xml& element : readXml(path).getChildren("definition")) {
            for (const char* attribute : {"name", "desc", "text", "gameModeName", "comicName"}) {
                if (!element.hasAttribute(attribute)) continue;
                const std::string id = element.getAttribute(attribute);
                EXPECT_TRUE(mTexts.contains(id))
                    << at(path.stem().string(), element.getAttribute("sku"), attribute) << id;
            }
        }
    }
}

TEST_F(ContentTexts, EveryIdInTheCodeHasAText) {
    // An id that ends in an underscore is a prefix that the code completes.
    const std::regex quotedId(R"re("(TID_\w*[A-Z0-9])")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator("src/game")) {
        if (!entry.is_regular_file()) continue;
        for (const std::string& id : matchesOf(readFile(entry.path()), quotedId)) {
            EXPECT_TRUE(mTexts.contains(id)) << entry.path().string() << ": no text for " << id;
        }
    }
}

TEST_F(ContentTexts, TipsAreNumberedWithoutGaps) {
    const auto tips =
        std::ranges::count_if(mTexts, [](const auto& text) { return text.first.starts_with("TID_TIP_"); });
    // With tips 1, 2 and 4 the count is 3, and number 3 is found missing. A repeated tip also
    // raises the count and fails here.
    for (int number = 1; number <= tips; ++number) {
        EXPECT_TRUE(mTexts.contains("TID_TIP_" + std::to_string(number))) << "the tips stop before " << number;
    }
}

}  // namespace
}  // namespace brackmoor
