#include "host/FileLookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bamso::host {

namespace {
namespace fs = std::filesystem;

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool isRegularFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec); // follows links, as opening would
}

bool isAnyEntry(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)); // a dangling link is an entry too
}

// The first entry of the name's directory whose name matches and that passes
// `accept`; the exact spelling is tried first.
template <typename Accept>
std::optional<std::string> find(const std::string& path, Accept accept)
{
    const fs::path wanted(path);
    if (accept(wanted))
        return path;
    const std::string name = wanted.filename().string();
    if (name.empty())
        return std::nullopt;
    const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), name) && accept(it->path()))
            return (dir / it->path().filename()).string();
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& path)
{
    return find(path, isRegularFile);
}

std::optional<std::string> findEntryIgnoringCase(const std::string& path)
{
    if (auto file = findFileIgnoringCase(path))
        return file;
    return find(path, isAnyEntry);
}

} // namespace bamso::host
