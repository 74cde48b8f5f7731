#include <gtest/gtest.h>

#include "server/base/Json.h"

namespace brackmoor {
namespace {

using server::Json;

// Reads pass a stored record on without parsing it, so what they check in its text must be what the parsed record
// says, whatever the strings around it hold and however the storage spaced it.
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

}  // namespace
}  // namespace brackmoor
