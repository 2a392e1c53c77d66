#pragma once

#include "Element.h"
#include "Shape.h"

#include <string>
#include <vector>

namespace bamso::kit {

// A multi-line text box the player may type into; nothing reads it back.
class Memo : public Element {
public:
    Memo(Form& form, std::string name, Panel* parent, Rect bounds, std::vector<std::string> lines,
         Colour background);

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines joined with CR LF, as the text box holds them.
    std::string text() const;
    void setText(const std::string& text);
    Colour background() const { return background_; }

    bool isWindowed() const override { return true; }
    // A click puts the caret in it, so the keys go to the text from then on.
    bool takesFocus() const override { return true; }

private:
    std::vector<std::string> lines_;
    Colour background_;
};

} // namespace bamso::kit
