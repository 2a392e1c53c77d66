#pragma once

#include "Element.h"
#include "Font.h"

namespace bamso::kit {

// One line of text; its width follows the text, its left stays.
class Label : public Element {
public:
    Label(Form& form, std::string name, Panel* parent, Rect bounds, std::string text, Font font,
          bool wordWrap = false);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const Font& font() const { return font_; }
    bool wordWrap() const { return wordWrap_; }
    // A word said before the text to someone who cannot see where the label
    // stands (a bare number on the panel is the score); empty for most.
    const std::string& readerCaption() const { return readerCaption_; }
    void setReaderCaption(std::string caption) { readerCaption_ = std::move(caption); }

    // A label's size is its text's; the rules never set it.
    void setWidth(int) override {}
    void setHeight(int) override {}

private:
    std::string text_;
    Font font_;
    bool wordWrap_;
    std::string readerCaption_;
};

} // namespace bamso::kit
