#pragma once

#include "Shape.h"

#include <functional>
#include <string>

namespace bamso::kit {

struct Font {
    std::string family = "MS Sans Serif";
    int pixelSize = 11;
    Colour colour = colours::black;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Width of a text in a font. The host installs real font metrics; headless runs
// keep a plain estimate, since nothing in the rules depends on a label's width.
using TextMeasure = std::function<int(const std::string& text, const Font& font)>;
void setTextMeasure(TextMeasure measure);
int measureText(const std::string& text, const Font& font);

} // namespace bamso::kit
