#pragma once

#include "Element.h"
#include "Font.h"

#include <string>
#include <utility>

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
    // A word that tells a listener what a bare text is (the score's "3" is
    // read as "Score 3"); empty where the text says enough by itself.
    const std::string& spokenName() const { return spokenName_; }
    void setSpokenName(std::string name) { spokenName_ = std::move(name); }
    // The text as a screen reader reads it.
    std::string spokenText() const { return spokenName_.empty() ? text_ : spokenName_ + " " + text_; }
    // The address a label that opens one stands for (mailto: or https:), so
    // that a host can offer it as a real link; empty for any other label.
    const std::string& link() const { return link_; }
    void setLink(std::string address) { link_ = std::move(address); }

    // A label's size is its text's; the rules never set it.
    void setWidth(int) override {}
    void setHeight(int) override {}

private:
    std::string text_;
    Font font_;
    bool wordWrap_;
    std::string spokenName_;
    std::string link_;
};

} // namespace bamso::kit
