/*
 * Checks whether the game's own repaints left the screen as a full repaint would. Pending repaints
 * are flushed and the server's pixels grabbed; then every visible widget is repainted and the
 * screen grabbed again. On any mismatch it counts the differing pixels, finds their bounding box,
 * and saves both grabs and a magenta difference map as numbered PNGs in the artifact directory.
 * The XServer passed in is held by reference, so it must outlive the check.
 */
#include "ScreenCheck.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace bamso::screentest {

namespace {
// Every pending repaint of the game's, carried out now, without running
// timers or input that could change what is shown.
void flushPendingPaints()
{
    // Only update requests are delivered, so posted input, timer or other events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    XServer::syncQt();
}

void repaintEverything()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        top->repaint();
        for (QWidget* child : top->findChildren<QWidget*>())
            if (child->isVisible())
                child->repaint();
    }
    // Without this round trip the next grab could miss paint requests Qt has not yet had carried
    // out.
    XServer::syncQt();
}

QImage difference(const QImage& a, const QImage& b)
{
    // The map takes a's size, and only the area both images share is compared; anything beyond it
    // stays black.
    QImage d(a.size(), QImage::Format_RGB32);
    d.fill(Qt::black);
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                d.setPixel(x, y, qRgb(255, 0, 255));
    return d;
}
} // namespace

ScreenCheck::ScreenCheck(const XServer& x, QString artifactDir) : x_(x), dir_(std::move(artifactDir))
{
    QDir().mkpath(dir_);
}

std::string ScreenCheck::incrementalEqualsFull(const std::string& step)
{
    flushPendingPaints();
    screen_ = x_.grabAll();
    repaintEverything();
    const QImage full = x_.grabAll();
    // An empty string means success, and nothing is saved.
    if (screen_ == full)
        return {};
    int count = 0;
    QRect box;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (screen_.pixel(x, y) != full.pixel(x, y)) {
                ++count;
                // Uniting a null QRect with a 1x1 rectangle gives that rectangle, so box grows
                // into the bounding box: differences at (3,4) and (10,6) give 3,4 8x3.
                box |= QRect(x, y, 1, 1);
            }
    // Saved one after another, the three files get consecutive numbers and sort together.
    save(screen_, step + "-screen");
    save(full, step + "-full-repaint");
    save(difference(screen_, full), step + "-difference");
    return std::to_string(count) + " pixels differ from a full repaint, within " + std::to_string(box.x()) + "," +
           std::to_string(box.y()) + " " + std::to_string(box.width()) + "x" + std::to_string(box.height());
}

QRect ScreenCheck::onScreen(const QWidget& widget, const QRect& local)
{
    // mapToGlobal gives logical pixels, so both corner and size are scaled: local (10,20) in a
    // widget at global (100,50) with ratio 2 gives (220,140).
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint topLeft = widget.mapToGlobal(local.topLeft());
    return {qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio), qRound(local.width() * ratio),
            qRound(local.height() * ratio)};
}

QPoint ScreenCheck::onScreen(const QWidget& widget, QPoint local)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint at = widget.mapToGlobal(local);
    return {qRound(at.x() * ratio), qRound(at.y() * ratio)};
}

void ScreenCheck::save(const QImage& image, const std::string& name) const
{
    QString file = QString::fromStdString(name);
    for (QChar& c : file)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    // The counter is zero-padded to three digits: with saved_ 7 and name "open menu" the file is
    // 007-open_menu.png.
    image.save(dir_ + QStringLiteral("/%1-%2.png").arg(saved_, 3, 10, QLatin1Char('0')).arg(file));
    ++saved_;
}

} // namespace bamso::screentest
