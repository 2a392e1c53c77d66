#include "host/StandInFont.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>
#include <limits>

namespace bamso::host {

QStringList standInCandidates()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
            QStringLiteral("Arimo"),           QStringLiteral("Nimbus Sans"),          QStringLiteral("FreeSans"),
            QStringLiteral("DejaVu Sans")};
}

double StandInFit::score() const
{
    const double width = std::abs(referenceWidth - kOldReferenceWidth) / double(kOldReferenceWidth);
    const double lines = std::abs(lineSpacing - kOldLineSpacing) / double(kOldLineSpacing);
    const double tooTall = lineSpacing > kOldLineSpacing ? 1.0 : 0.0;
    return tooTall + width + lines;
}

bool StandInFit::goodEnough() const
{
    return lineSpacing <= kOldLineSpacing && std::abs(referenceWidth - kOldReferenceWidth) * 20 <= kOldReferenceWidth;
}

namespace {
bool isInstalled(const QString& family)
{
    // Matching one family is much quicker than listing them all.
    return QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) == 0;
}
} // namespace

StandInFit measureStandIn(const QString& family)
{
    QFont font(family);
    font.setPixelSize(kOldPixelSize);
    const QFontMetrics metrics(font);
    return {metrics.lineSpacing(), metrics.horizontalAdvance(QString::fromLatin1(kOldReferenceText))};
}

QString standInFamily()
{
    static const QString chosen = [] {
        QString best;
        double bestScore = std::numeric_limits<double>::infinity();
        for (const QString& family : standInCandidates()) {
            // Asked for a family it lacks, Qt would measure some other font.
            if (!isInstalled(family))
                continue;
            const StandInFit fit = measureStandIn(family);
            // The likeliest come first; loading every font to measure it
            // would hold up the first frame.
            if (fit.goodEnough())
                return family;
            if (fit.score() < bestScore) {
                bestScore = fit.score();
                best = family;
            }
        }
        return best;
    }();
    return chosen;
}

} // namespace bamso::host
