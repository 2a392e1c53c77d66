#include "host/ProgramIcon.h"

#include "host/AssetFiles.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace bamso::host {

namespace {
void addSize(QIcon& icon, const QString& file, int size)
{
    QSvgRenderer svg(QString::fromLatin1(kArtRoot) + file);
    if (!svg.isValid())
        return;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    icon.addPixmap(pixmap);
}
} // namespace

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        // The small icon is drawn for its size; the large one for the rest.
        for (int size : {16, 32, 48})
            addSize(i, QStringLiteral("icon.svg"), size);
        for (int size : {64, 128, 256})
            addSize(i, QStringLiteral("icon-256.svg"), size);
        return i;
    }();
    return icon;
}

} // namespace bamso::host
