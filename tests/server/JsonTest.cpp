#include <cmath>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "server/base/Json.h"
#include "server/storage/DamagedRecord.h"

namespace brackmoor {
namespace {

using server::Json;

// Reads pass a stored record on without parsing it, so what they check in its text must be what the parsed record
// says, whatever the strings around it hold and however the storage spaced it.
/// A record of random shape, with texts of every kind of character and numbers of every kind.
Json randomValue(std::mt19937& random, int depth) {
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const auto text = [&] {
        static const std::vector<std::string> PIECES = {"a",          "Zz9", " ",    "\"",   "\\",     "/",
                                                        "\n",         "\t",  "\x01", "\x7f", "\u00e9", "\u20ac",
                                                        "\U0001F600", "{",   "]",    ":",    ","};
        std::string written;
        for (int piece = pick(6); piece > 0; --piece) written += PIECES[pick(static_cast<int>(PIECES.size()))];
        return written;
    };
    switch (depth > 0 ? pick(9) : 3 + pick(6)) {
        case 0:
        case 1: {
            Json object = Json::object();
            for (int member = pick(5); member > 0; --member) object[text()] = randomValue(random, depth - 1);
            return object;
        }
        case 2: {
            Json array = Json::array();
            for (int item = pick(5); item > 0; --item) array.push_back(randomValue(random, depth - 1));
            return array;
        }
        case 3: return text();
        case 4: return static_cast<std::int64_t>(random()) - static_cast<std::int64_t>(random()) * 4096;
        case 5: return static_cast<std::uint64_t>(random()) << 32U | random();
        case 6: return std::ldexp(static_cast<double>(random()) - 1e9, pick(80) - 40);
        case 7: return pick(2) == 0;
        default: return nullptr;
    }
}

// Records are stored and answered in this writing, so it must be the library's own to the byte.
TEST(ServerJson, WrittenJsonIsTheLibrarysOwnText) {
    std::mt19937 random(7);
    for (int value = 0; value < 2000; ++value) {
        const Json written = randomValue(random, 4);
        ASSERT_EQ(server::writeJson(written), written.dump()) << written.dump();
    }
    const Json badText = {{"name", "\xff\xfe"}};
    EXPECT_THROW(server::writeJson(badText), Json::type_error);
    EXPECT_EQ(server::writeJson(badText, Json::error_handler_t::replace),
              badText.dump(-1, ' ', false, Json::error_handler_t::replace));
}

TEST(ServerJson, TextFoundInADocumentIsWhatItsParsedFormHolds) {
    struct Case {
        const char* document;
        const char* path;
    };
    const std::vector<Case> cases = {
        {R"({"u1":{"uid":"ann"},"u2":{"uid":"bob"}})", "u2.uid"},
        {R"({ "a" : 1 ,
              "u1" : { "uid" : "ann" } })",
         "u1.uid"},
        {R"({"x":"}\"{","y":"a\\","uid":"eve"})", "uid"},
        {R"({"x":"\\\"uid\":\"no","uid":"\\"})", "uid"},
        {R"({"b":[1,"]",{"uid":"inner"},[[]]],"uid":"outer"})", "uid"},
        {R"({"uidx":"no","uid":"yes"})", "uid"},
        {R"({"uid":"\u00e9t\u00e9 \"quoted\""})", "uid"},
        {R"({"n":-1.5e3,"t":true,"f":false,"z":null,"o":{},"l":[],"uid":"after"})", "uid"},
        {R"({"uid":7})", "uid"},
        {R"({"uid":{"nested":"x"}})", "uid"},
        {R"({"a":{"b":1}})", "a.c"},
        {R"({"u1":"ann"})", "u1.uid"},
        {R"({"u1":{"uid":"ann"}})", "u1"},
        {R"(["uid","ann"])", "uid"},
        {R"({})", "uid"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(server::textIn(test.document, test.path), server::textAt(Json::parse(test.document), test.path))
            << test.document << " at " << test.path;
    }
}

TEST(ServerJson, AMalformedDocumentHasNoText) {
    for (const char* document : {"", "{", R"({"uid":)", R"({"uid":"ann)", R"({"uid" "ann"})", R"({"a":[1,"uid":"x")",
                                 R"({"a":"\)", R"({"a" 1,"uid":"x"})", R"({"a":1 "uid":"x"})"}) {
        EXPECT_EQ(server::textIn(document, "uid"), "") << document;
    }
}

/// Whether the library parses the text. It takes a NUL byte outside a string for the end of its input, and passes over
/// what follows, where a text handed on unparsed must hold nothing after its value: no stored record holds one.
bool libraryTakes(const std::string& text) {
    return Json::accept(text) && text.find('\0') == std::string::npos;
}

// A stored text that is handed on unparsed is checked as the library parses: within strings, overlong forms,
// surrogates, code points past U+10FFFF, cut sequences, control characters and stray escapes are all refused.
TEST(ServerJson, AStoredTextIsJsonJustWhereTheLibrarySaysSo) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 50'000; ++trial) {
        const unsigned asciiOf16 = trial % 2 == 0 ? 4 : 15;  // mostly high bytes, or mostly ASCII
        std::string text(random() % 24, '\0');
        for (char& byte : text) {
            byte = static_cast<char>(random() % 16 < asciiOf16 ? random() % 0x80 : 0x80 + random() % 0x80);
        }
        const std::string quoted = '"' + text + '"';
        ASSERT_EQ(server::isJsonText(quoted), libraryTakes(quoted)) << testing::PrintToString(quoted);
    }
    for (const char* text :
         {"\u00e9t\u00e9", "\u20ac", "\U0001F600", "\U0010FFFF", R"(\ud83d\ude00)", R"(\"\\\/\b\f\n\r\t)"}) {
        EXPECT_TRUE(server::isJsonText(fmt::format(R"(["{}"])", text))) << text;
    }
    for (const char* text : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "abcdefgh\xe2\x82", R"(\ude00)",
                             R"(\ud83d)", R"(\ud83dx)", R"(\u12g4)", R"(\x)", "\t"}) {
        EXPECT_FALSE(server::isJsonText(fmt::format(R"(["{}"])", text))) << testing::PrintToString(std::string(text));
    }
}

// A record damaged anywhere, by a byte lost, changed or put in, is told from a sound one just as the library tells it.
TEST(ServerJson, ADamagedRecordIsToldJustWhereTheLibraryTellsIt) {
    static const std::string BYTES = "{}[]\",:\\ 0123456789-+.eEtrufalsn\x80\xc3\xa9\xff\x01";
    std::mt19937 random(11);
    int sound = 0;
    for (int trial = 0; trial < 20'000; ++trial) {
        std::string text = randomValue(random, 4).dump(trial % 3 == 0 ? 1 : -1);
        for (int edit = static_cast<int>(random() % 3); edit >= 0 && !text.empty(); --edit) {
            const std::size_t at = random() % text.size();
            const char byte = BYTES[random() % BYTES.size()];
            switch (random() % 3) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, 1, byte); break;
                default: text[at] = byte;
            }
        }
        const bool accepted = libraryTakes(text);
        sound += accepted ? 1 : 0;
        ASSERT_EQ(server::isJsonText(text), accepted) << testing::PrintToString(text);
    }
    EXPECT_GT(sound, 1'000) << "some edits leave a record sound";

    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text : {deep, std::string("\xef\xbb\xbf{}"), std::string(" 1e-400 "),
                                    std::string("-0.5E+3"), std::string(R"({"a":[{},[],""],"b":{"c":null}})")}) {
        EXPECT_TRUE(server::isJsonText(text)) << text.substr(0, 40);
    }
    for (const std::string& text :
         {std::string(), std::string(" "), std::string("01"), std::string("1e400"), std::string(400, '9'),
          std::string("[1,]"), std::string(R"({"a":1,})"), std::string(R"({"a"})"), std::string("{} {}"),
          std::string("[") + std::string(100'000, '[') + std::string(100'000, ']'), std::string("nul"),
          std::string("-"), std::string("1."), std::string(".5"), std::string("1e"), std::string(R"({1:2})")}) {
        EXPECT_FALSE(server::isJsonText(text)) << text.substr(0, 40);
        EXPECT_FALSE(Json::accept(text)) << "the library agrees: " << text.substr(0, 40);
    }
}

}  // namespace
}  // namespace brackmoor
