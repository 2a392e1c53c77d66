/*
 * Measures label text with a replaceable function and, when the text of a label that does not wrap
 * changes, sets its width to the measured text width.
 */
#include "Label.h"

namespace bamso::kit {

namespace {
TextMeasure& measureFunction()
{
    // Roughly MS Sans Serif: a little over half the character height per character.
    static TextMeasure measure = [](const std::string& text, const Font& font) {
        // A 13-pixel font gives 13 * 6 / 11 = 7 pixels per character (integer division), so
        // "Score" measures 35.
        return static_cast<int>(text.size()) * (font.pixelSize * 6 / 11);
    };
    return measure;
}
} // namespace

void setTextMeasure(TextMeasure measure)
{
    // The new measure replaces the function-local static, so it serves every later measureText
    // call.
    measureFunction() = std::move(measure);
}

int measureText(const std::string& text, const Font& font)
{
    return measureFunction()(text, font);
}

Label::Label(Form& form, std::string name, Panel* parent, Rect bounds, std::string text, Font font,
             bool wordWrap)
    : Element(form, std::move(name), ElementKind::Label, parent, bounds), text_(std::move(text)),
      font_(std::move(font)), wordWrap_(wordWrap)
{
}

void Label::setText(std::string text)
{
    if (text == text_)
        return;
    change([&] {
        text_ = std::move(text);
        // A word-wrapped label keeps its bounds; any other keeps its left, top and height and
        // takes the measured width.
        if (!wordWrap_)
            setBounds({left(), top(), measureText(text_, font_), height()});
    });
}

} // namespace bamso::kit
