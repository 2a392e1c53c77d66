// The driver's JSON reader and writer: whatever the reader accepts, the
// writer writes back as text that reads as the same value and writes the
// same again.

#include "sim/Json.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto value = bamso::sim::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value)
        return 0;
    const std::string text = value->dump();
    const auto again = bamso::sim::Json::parse(text);
    if (!again || !(*again == *value) || again->dump() != text) {
        std::fprintf(stderr, "not stable through dump and parse: %s\n", text.c_str());
        std::abort();
    }
    return 0;
}
