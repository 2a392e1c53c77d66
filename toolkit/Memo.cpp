/*
 * Keeps a text box's contents as lines, joining them with CR LF when read and splitting them when
 * written.
 */
#include "Memo.h"

namespace bamso::kit {

Memo::Memo(Form& form, std::string name, Panel* parent, Rect bounds, std::vector<std::string> lines,
           Colour background)
    : Element(form, std::move(name), ElementKind::Memo, parent, bounds), lines_(std::move(lines)),
      background_(background)
{
}

std::string Memo::text() const
{
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The separator goes only between lines, so one line gives no CR LF and an empty list
        // gives an empty string.
        if (i)
            out += "\r\n";
        out += lines_[i];
    }
    return out;
}

void Memo::setText(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF counts as one break, while a lone CR or LF ends a line by itself: "a\r\nb\nc"
            // gives three lines.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // The last line is always pushed, so an empty text gives one empty line and a trailing break
    // gives an empty last line.
    lines.push_back(line);
    if (lines != lines_)
        change([&] { lines_ = std::move(lines); });
}

} // namespace bamso::kit
