#pragma once

// The game's fonts and colours in Qt terms.

#include "toolkit/Font.h"

#include <QColor>
#include <QFont>

namespace bamso::host {

// "MS Sans Serif" is rarely installed; a plain sans serif of the same pixel
// size stands in for it.
QFont toQFont(const kit::Font& font);
QColor toQColor(kit::Colour colour);

// Labels size themselves to their text as the host's fonts measure it.
void installTextMeasure();

} // namespace bamso::host
