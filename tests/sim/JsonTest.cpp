// The JSON the tests read the driver's lines with: what it accepts, and that
// a value it read is written back as the driver writes it.

#include "sim/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace bamso::sim {
namespace {

std::string nested(int depth)
{
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

struct Case {
    std::string text;
    // The value written out again; none where the text is refused.
    std::optional<std::string> written;
};

TEST(Json, ReadsWhatTheDumpsHoldAndRefusesTheRest)
{
    const Case cases[] = {
        {"{\"b\":[true,null,\"x\"],\"a\":{}}", "{\"b\": [true, null, \"x\"], \"a\": {}}"},
        {" \t[ 1 ,\r\n-2 ]\n", "[1, -2]"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"\"tab\\t\\\"q\\\" \\u0001 \\u00e9 \\ud83d\\ude00 \\/\"",
         "\"tab\\t\\\"q\\\" \\u0001 \xc3\xa9 \xf0\x9f\x98\x80 /\""},
        {nested(64), nested(64)},
        // Numbers are integers of 64 bits.
        {"9223372036854775808", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"01", std::nullopt},
        // Text is UTF-8, escapes name characters.
        {"\"\xff\"", std::nullopt},
        {"\"\\ud800\"", std::nullopt},
        {"\"\\x41\"", std::nullopt},
        {"\"a\nb\"", std::nullopt},
        // One whole document.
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
        if (!read)
            continue;
        EXPECT_EQ(read->dump(), *c.written) << c.text;
        EXPECT_EQ(Json::parse(read->dump()), read) << c.text;
    }
}

} // namespace
} // namespace bamso::sim
