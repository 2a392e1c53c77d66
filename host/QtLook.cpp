#include "host/QtLook.h"

#include "host/StandInFont.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace bamso::host {

namespace {
void substituteOldFonts()
{
    // The static's initialiser runs only on the first call, so the substitution is inserted once
    // per process and only when standInFamily returns a non-empty family.
    static const bool done = [] {
        if (const QString family = standInFamily(); !family.isEmpty())
            QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), family);
        return true;
    }();
    (void)done;
}
} // namespace

QFont toQFont(const kit::Font& font)
{
    substituteOldFonts();
    QFont f(QString::fromStdString(font.family));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(font.pixelSize);
    f.setUnderline(font.underline);
    return f;
}

QColor toQColor(kit::Colour colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

void installTextMeasure()
{
    kit::setTextMeasure([](const std::string& text, const kit::Font& font) {
        return QFontMetrics(toQFont(font)).horizontalAdvance(QString::fromStdString(text));
    });
}

} // namespace bamso::host
