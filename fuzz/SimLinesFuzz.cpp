// The driver's line interpreter: any script, however mangled, is carried
// out to its end, and every line it prints is one JSON object.

#include "sim/Json.h"
#include "sim/Script.h"
#include "sim/Sim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Virtual time is cheap but not free: a script of thousands of day-long
// advances is a slow script, not a fault. Such inputs are skipped.
constexpr std::int64_t kVirtualBudgetMs = 10 * 60 * 1000;

std::int64_t virtualTimeAsked(std::string_view script)
{
    std::int64_t total = 0;
    while (!script.empty()) {
        const auto end = script.find('\n');
        const bamso::sim::Words w(script.substr(0, end));
        if (w[0] == "advance")
            if (auto n = bamso::sim::parseInt(w[1]); n && *n > 0)
                total += *n;
        if (end == std::string_view::npos)
            break;
        script.remove_prefix(end + 1);
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (virtualTimeAsked(script) > kVirtualBudgetMs)
        return -1;
    bamso::sim::runScript(script, [](const std::string& line) {
        const auto json = bamso::sim::Json::parse(line);
        if (line.find('\n') != std::string::npos || !json || !json->isObject()) {
            std::fprintf(stderr, "printed line is not one JSON object: %s\n", line.c_str());
            std::abort();
        }
    });
    return 0;
}
