#include "host/StandInFont.h"

#include <QFont>
#include <QFontDatabase>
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
            if (!QFontDatabase::hasFamily(family))
                continue;
            if (const double score = measureStandIn(family).score(); score < bestScore) {
                bestScore = score;
                best = family;
            }
        }
        return best;
    }();
    return chosen;
}

} // namespace bamso::host
