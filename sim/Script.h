#pragma once

// The script's lines: words separated by blanks, decimal numbers, and the
// table of commands with the situations in which each may run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bamso::sim {

class Engine;

class Words {
public:
    explicit Words(std::string_view line);
    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    std::string_view operator[](std::size_t i) const { return i < words_.size() ? words_[i] : std::string_view{}; }
    // The line from word i on, as written (blanks inside kept); empty past the end.
    std::string_view rest(std::size_t i) const;

private:
    std::string_view line_;
    std::vector<std::string_view> words_;
};

// The start of a word or line as an error message quotes it: a script's bad
// line may be megabytes long, and the reader needs only to recognise it.
std::string quoted(std::string_view text);

// Empty and blank lines and lines starting with '#' say nothing.
bool isComment(std::string_view line);
// A decimal integer that fits in 32 bits, with an optional minus sign.
std::optional<std::int32_t> parseInt(std::string_view word);
// The numbers parseInt takes, as refusals name them.
inline constexpr std::string_view kNumberRange = "-2147483648 to 2147483647";

// What a command gives back: nothing, or the reason it was refused.
using Refusal = std::optional<std::string>;

// When a command may run, besides while the program runs without a box open.
enum When : unsigned {
    BeforeStart = 1, // before `start`
    WithBox = 2,     // while a message box is open
    AfterEnd = 4,    // after the program has ended
};

struct Command {
    std::string_view name;
    unsigned when;
    bool keepsPopup; // an open popup menu stays open for it
    Refusal (*run)(Engine&, const Words&);
};

const Command* findCommand(std::string_view name);

} // namespace bamso::sim
