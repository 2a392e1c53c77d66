/*
 * Splits script lines into words, recognises comment lines, shortens text for messages and parses
 * 32-bit decimals. Words keeps views into the line it was given, so that line must outlive it.
 */
#include "sim/Script.h"

#include <charconv>

namespace bamso::sim {

namespace {
bool blank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

// Blanks are spaces and tabs only; a run of them separates words, and leading or trailing blanks
// add none.
Words::Words(std::string_view line) : line_(line)
{
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i]))
            ++i;
        if (i > start)
            words_.push_back(line.substr(start, i - start));
    }
}

std::string_view Words::rest(std::size_t i) const
{
    if (i >= words_.size())
        return {};
    // Each word views line_ itself, so its offset from line_'s start is where the rest begins.
    const auto offset = static_cast<std::size_t>(words_[i].data() - line_.data());
    return line_.substr(offset);
}

std::string quoted(std::string_view text)
{
    constexpr std::size_t kQuoted = 40;
    if (text.size() <= kQuoted)
        return std::string(text);
    return std::string(text.substr(0, kQuoted)) + "...";
}

bool isComment(std::string_view line)
{
    for (char c : line) {
        if (!blank(c))
            return c == '#';
    }
    return true;
}

std::optional<std::int32_t> parseInt(std::string_view word)
{
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Empty text, "+5", "12a" and values outside 32 bits all fail.
    if (word.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace bamso::sim
