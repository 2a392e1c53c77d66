#include "host/ProgramIcon.h"

#include "host/AssetFiles.h"
#include "host/ReadyArt.h"

#include <QImage>
#include <QPixmap>
#include <QSvgRenderer>

namespace bamso::host {

namespace {
void addSize(QIcon& icon, const QString& file, int size)
{
    // Drawn by the build; drawn here only if the build did not.
    QImage image = readyArt(ReadyKind::Icon, file, QSize(size, size));
    if (image.isNull()) {
        QSvgRenderer svg(QString::fromLatin1(kArtRoot) + file);
        if (!svg.isValid())
            return;
        image = paintIcon(svg, size);
    }
    icon.addPixmap(QPixmap::fromImage(image));
}
} // namespace

const std::vector<ProgramIconSize>& programIconSizes()
{
    // The small icon is drawn for its size; the large one for the rest.
    static const std::vector<ProgramIconSize> sizes{
        {QStringLiteral("icon.svg"), 16},     {QStringLiteral("icon.svg"), 32},
        {QStringLiteral("icon.svg"), 48},     {QStringLiteral("icon-256.svg"), 64},
        {QStringLiteral("icon-256.svg"), 128}, {QStringLiteral("icon-256.svg"), 256},
    };
    return sizes;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (const ProgramIconSize& s : programIconSizes())
            addSize(i, s.file, s.size);
        return i;
    }();
    return icon;
}

} // namespace bamso::host
