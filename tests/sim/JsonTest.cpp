// The driver's JSON reader takes only what its writer can give back: text
// that reads as a value writes out as text that reads as the same value.

#include "sim/Json.h"

#include <gtest/gtest.h>

#include <optional>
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

std::string nested(int depth)
{
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// Numbers are integers of 64 bits; values nest at most 64 deep (reading,
// comparing and writing one recurse); the text is one whole document.
TEST(JsonReader, TakesWhatTheDumpsHoldAndWritesItAsTheDriverDoes)
{
    struct Case {
        std::string text;
        // As the driver writes it; none where the text is refused.
        std::optional<std::string> written;
    };
    const Case cases[] = {
        {"{\"b\":[true,null,\"x\"],\"a\":{}}", "{\"b\": [true, null, \"x\"], \"a\": {}}"},
        {" \t[ 1 ,\r\n-2 ]\n", "[1, -2]"},
        {"9223372036854775807", "9223372036854775807"},
        {"\"tab\\t\\\"q\\\" \\u0001 \\/\"", "\"tab\\t\\\"q\\\" \\u0001 /\""},
        {nested(64), nested(64)},
        {"9223372036854775808", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"01", std::nullopt},
        {"\"\\x41\"", std::nullopt},
        {"\"a\nb\"", std::nullopt},
        {"", std::nullopt},
        {"[1,]", std::nullopt},
        {"{\"a\" 1}", std::nullopt},
        {"{} {}", std::nullopt},
        {"[1", std::nullopt},
        {nested(65), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Json> read = Json::parse(c.text);
        ASSERT_EQ(read.has_value(), c.written.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->dump(), *c.written) << c.text;
        }
    }
}

} // namespace
} // namespace bamso::simtest
