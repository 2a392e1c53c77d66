// The driver's JSON reader takes only what its writer can give back: text
// that reads as a value writes out as text that reads as the same value.

#include "sim/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace bamso::simtest {
namespace {

using sim::Json;

TEST(JsonReader, RefusesTextThatIsNotUtf8OrHoldsALoneSurrogate)
{
    const char* bad[] = {
        "\"\xb6\"",              // a continuation byte alone
        "{\"\xb6\": 1}",         // the same in a key
        "\"\xc3\"",              // a sequence cut short
        "\"\xc0\xaf\"",          // an overlong form
        "\"\xed\xa0\x80\"",      // a surrogate written out in UTF-8
        "\"\\ud800\"",           // a high surrogate alone
        "\"\\ud800x\"",          // followed by no escape
        "\"\\udc00\"",           // a low surrogate alone
        "\"\\ud800\\u0041\"",    // followed by no low surrogate
    };
    for (const char* text : bad)
        EXPECT_FALSE(Json::parse(text).has_value()) << text;
}

TEST(JsonReader, WhatItReadsTheWriterGivesBack)
{
    const char* good[] = {
        "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
        "\"\\ud83d\\ude00 \\u00e9 \\u0000 \\u007f\"",
        "{\"a\": [1, -9223372036854775808, true, null], \"a\": {}}",
    };
    for (const char* text : good) {
        const auto value = Json::parse(text);
        ASSERT_TRUE(value.has_value()) << text;
        const auto again = Json::parse(value->dump());
        ASSERT_TRUE(again.has_value()) << value->dump();
        EXPECT_EQ(*again, *value) << text;
        EXPECT_EQ(again->dump(), value->dump()) << text;
    }
}

} // namespace
} // namespace bamso::simtest
