#pragma once

// The game's fonts and colours in Qt terms.

#include "toolkit/Font.h"

#include <QColor>
#include <QFont>

namespace bamso::host {

// "MS Sans Serif" is rarely installed; the installed font that measures most
// like it (see StandInFont.h) stands in for it at the same pixel size.
QFont toQFont(const kit::Font& font);
QColor toQColor(kit::Colour colour);

// Labels size themselves to their text as the host's fonts measure it.
void installTextMeasure();

} // namespace bamso::host
