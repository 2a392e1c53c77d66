#pragma once

#include "Element.h"
#include "Font.h"
#include "Picture.h"

namespace bamso::kit {

enum class ButtonStyle {
    Push,       // a plain push button
    Glyph,      // a push button with a glyph beside its caption
    Speed,      // a flat speed button: drawn like a graphic element, takes no focus
};

class Button : public Element {
public:
    Button(Form& form, std::string name, Panel* parent, Rect bounds, ButtonStyle style, std::string caption);

    ButtonStyle style() const { return style_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    const OptionalPicture& glyph() const { return glyph_; }
    void setGlyph(OptionalPicture glyph) { glyph_ = std::move(glyph); }
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    bool isDefault() const { return default_; }
    void setDefault(bool on) { default_ = on; }

    bool takesFocus() const override { return style_ != ButtonStyle::Speed; }
    bool isWindowed() const override { return style_ != ButtonStyle::Speed; }

    // A click on the button: when it is enabled, it takes the focus (unless it
    // is a speed button) and its handler runs.
    void press();
    void click() override { press(); }

private:
    ButtonStyle style_;
    std::string caption_;
    bool enabled_ = true;
    OptionalPicture glyph_;
    Font font_;
    bool default_ = false;
};

} // namespace bamso::kit
