#include "host/FileLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace bamso::host {

namespace {
namespace fs = std::filesystem;

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool isRegularFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec); // follows links, as opening would
}
} // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& path)
{
    const fs::path wanted(path);
    if (isRegularFile(wanted))
        return path;
    const std::string name = wanted.filename().string();
    if (name.empty())
        return std::nullopt;
    const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), name) && isRegularFile(it->path()))
            return (dir / it->path().filename()).string();
    }
    return std::nullopt;
}

} // namespace bamso::host
