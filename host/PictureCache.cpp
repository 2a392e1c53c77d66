#include "host/PictureCache.h"

#include "host/ReadyArt.h"
#include "toolkit/KeyColour.h"

#include <QCoreApplication>
#include <QFile>
#include <QHashFunctions>
#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace bamso::host {

namespace {
// At least; a larger window gets room for about three window-sized pictures:
// the two scenery strips of this layout and of a scene visited before.
constexpr qsizetype kCacheKilobytes = 64 * 1024;
// Stretched bitmaps larger than this are drawn in the background, when that
// is on: drawing a full-screen scene takes tens of milliseconds.
constexpr qint64 kBackgroundPixels = 128 * 128;

std::string textOf(const PictureCache::Key& k)
{
    return k.source + '|' + k.role + '|' + std::to_string(k.part.x()) + ',' + std::to_string(k.part.y()) + ',' +
           std::to_string(k.part.width()) + ',' + std::to_string(k.part.height()) + '|' +
           std::to_string(k.size.width()) + 'x' + std::to_string(k.size.height()) + '@' +
           std::to_string(k.devicePixelRatio) + (k.keyed ? "|keyed" : "") + '|' + std::to_string(k.cell);
}

// Built for every picture drawn, so cheap: no text is formatted.
PictureCache::Key keyOf(const PictureRequest& r, const QRect& part)
{
    const bool keyed = r.transparent && r.picture.role == kit::PictureRole::Bitmap;
    return {r.picture.source,
            r.picture.role == kit::PictureRole::Bitmap ? 'b' : 'm',
            QSize(r.picture.width, r.picture.height),
            part,
            r.size,
            r.devicePixelRatio,
            keyed,
            r.picture.cell ? r.picture.cell->index : -1};
}

QSize devicePixels(QSize size, qreal ratio)
{
    return {qMax(1, qRound(size.width() * ratio)), qMax(1, qRound(size.height() * ratio))};
}

// The toolkit frees the picture of its transparent colour; Qt only lends it
// the pixels in the toolkit's order. A bitmap at its own size holds its key
// in its bottom-left pixel; drawn at another size it is given the key.
kit::RgbaPixels pixelsOf(QImage& image)
{
    image = image.convertToFormat(QImage::Format_RGBA8888);
    return {image.bits(), image.width(), image.height(), std::size_t(image.bytesPerLine())};
}

void keyOutBottomLeft(QImage& image)
{
    if (!image.isNull())
        kit::keyOutBottomLeft(pixelsOf(image));
}

void keyOut(QImage& image, QRgb key)
{
    if (!image.isNull())
        kit::keyOut(pixelsOf(image), {std::uint8_t(qRed(key)), std::uint8_t(qGreen(key)), std::uint8_t(qBlue(key))});
}
} // namespace

size_t qHash(const PictureCache::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, std::hash<std::string>{}(key.source), key.role, key.pictureSize.width(),
                      key.pictureSize.height(), key.part.x(), key.part.y(), key.part.width(), key.part.height(),
                      key.size.width(), key.size.height(), key.devicePixelRatio, key.keyed, key.cell);
}

PictureCache::PictureCache(QString artRoot)
    : artRoot_(std::move(artRoot)), pixmaps_(kCacheKilobytes), pool_(std::make_unique<QThreadPool>())
{
    pool_->setMaxThreadCount(1);
    if (!artRoot_.endsWith(QLatin1Char('/')))
        artRoot_ += QLatin1Char('/');
    builtInArt_ = artRoot_ == QLatin1String(kArtRoot);
}

PictureCache::~PictureCache() = default;

QPixmap PictureCache::pixmap(const PictureRequest& request, bool* standIn)
{
    if (standIn)
        *standIn = false;
    const QRect whole(0, 0, request.picture.width, request.picture.height);
    const QRect part = request.part.isNull() ? whole : request.part.intersected(whole);
    if (part.isEmpty() || request.size.isEmpty())
        return {};
    Key key = keyOf(request, part);
    if (Drawn* hit = pixmaps_.object(key)) {
        hit->layout = layout_;
        return hit->pixmap;
    }
    PictureRequest exact = request;
    exact.part = part;
    const QSize target = devicePixels(request.size, request.devicePixelRatio);
    if (standIn && background_ && isStretchedBitmap(exact, target) &&
        qint64(target.width()) * target.height() > kBackgroundPixels) {
        *standIn = true;
        return standInFor(exact, key, target);
    }
    ++made_;
    const QPixmap result = render(exact);
    insert(std::move(key), result);
    return result;
}

void PictureCache::insert(Key key, QPixmap pixmap)
{
    const qsizetype kilobytes = qMax<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * 4 / 1024);
    pixmaps_.insert(std::move(key), new Drawn{std::move(pixmap), layout_}, kilobytes);
}

QPixmap PictureCache::standInFor(const PictureRequest& r, const Key& key, QSize target)
{
    const QImage whole = bitmap(r.picture, r.transparent);
    if (whole.isNull())
        return {};
    if (drawing_.insert(textOf(key)).second) {
        const QString path = artRoot_ + assetFileFor(r.picture.source);
        const QRgb keyColour = r.transparent ? this->keyColour(r.picture) : 0;
        pool_->start([this, path, r, key, target, keyColour] {
            // A renderer of its own: one is not to be shared between threads.
            QSvgRenderer svg(path);
            QImage image = svg.isValid() ? drawStretchedBitmap(svg, r, target, keyColour) : QImage();
            QMetaObject::invokeMethod(
                &receiver_, [this, key, image = std::move(image)]() mutable { backgroundDrawingDone(key, std::move(image)); },
                Qt::QueuedConnection);
        });
    }
    return QPixmap::fromImage(r.part == whole.rect() ? whole : whole.copy(r.part));
}

void PictureCache::backgroundDrawingDone(const Key& key, QImage image)
{
    drawing_.erase(textOf(key));
    if (image.isNull())
        return;
    ++renders_;
    ++made_;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(key.devicePixelRatio);
    insert(key, std::move(pixmap));
    // A copy: a listener may go while being told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener();
}

int PictureCache::addListener(std::function<void()> listener)
{
    listeners_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void PictureCache::removeListener(int id)
{
    listeners_.erase(id);
}

void PictureCache::finishBackgroundDrawing()
{
    pool_->waitForDone();
    QCoreApplication::sendPostedEvents(&receiver_);
}

void PictureCache::newLayout(QSize deviceSize)
{
    const qsizetype windowKilobytes = qsizetype(deviceSize.width()) * deviceSize.height() * 4 / 1024;
    if (3 * windowKilobytes > pixmaps_.maxCost())
        pixmaps_.setMaxCost(3 * windowKilobytes);
    ++layout_;
    for (const Key& key : pixmaps_.keys())
        if (const Drawn* d = pixmaps_.object(key); d && d->layout < layout_ - 1)
            pixmaps_.remove(key);
}

QPixmap PictureCache::render(const PictureRequest& r)
{
    const QSize target = devicePixels(r.size, r.devicePixelRatio);
    QImage image;
    if (r.picture.role == kit::PictureRole::Metafile) {
        const QString file = assetFileFor(r.picture.source);
        image = rasteriseMetafile(file, r, r.part);
    } else if (isStretchedCell(r, target)) {
        image = rasteriseStretchedCell(r, target);
    } else if (QImage sharp = rasteriseStretchedBitmap(r, target); !sharp.isNull()) {
        image = std::move(sharp);
    } else {
        const QImage whole = bitmap(r.picture, r.transparent);
        if (!whole.isNull()) {
            image = r.part == whole.rect() ? whole : whole.copy(r.part);
            if (image.size() != target)
                image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (image.isNull())
        return {};
    // Handed over, not copied: the pixmap takes the image's pixels as they are
    // when their format already suits it (opaque bitmaps are RGB32).
    QPixmap out = QPixmap::fromImage(std::move(image));
    out.setDevicePixelRatio(r.devicePixelRatio);
    return out;
}

QImage PictureCache::bitmap(const kit::Picture& picture, bool transparent)
{
    const QString file = assetFileFor(picture.source);
    const QSize size(picture.width, picture.height);
    if (!picture.cell || picture.cell->count <= 0)
        return rasteriseBitmap(file, size, transparent);

    // A cell of a strip: the strip has the bitmap's size and its cells are
    // stacked top to bottom; the cell is copied to the top.
    const QImage strip = rasteriseBitmap(file, size, false);
    if (strip.isNull())
        return {};
    const int cell = size.height() / picture.cell->count;
    QImage work(size, QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::white);
    QPainter p(&work);
    p.drawImage(QPoint(0, 0), strip, QRect(0, picture.cell->index * cell, size.width(), cell));
    p.end();
    if (transparent)
        keyOutBottomLeft(work);
    return work;
}

QImage PictureCache::rasteriseBitmap(const QString& file, QSize size, bool transparent)
{
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(file).arg(size.width()).arg(size.height()).arg(transparent);
    if (auto it = bitmaps_.find(key); it != bitmaps_.end())
        return it->second;
    // The build has drawn the built-in bitmaps already, exactly as below.
    QImage image = builtInArt_ && !size.isEmpty() ? readyArt(ReadyKind::Bitmap, file, size) : QImage();
    if (image.isNull()) {
        if (QSvgRenderer* svg = renderer(file); svg && !size.isEmpty()) {
            // Opaque: the same pixels as RGB32, which scale and draw faster.
            image = paintBitmap(*svg, size).convertToFormat(QImage::Format_RGB32);
            ++renders_;
        }
    }
    if (transparent && !image.isNull())
        keyOutBottomLeft(image);
    bitmaps_.emplace(key, image);
    return image;
}

void PictureCache::renderPart(QSvgRenderer& svg, QImage& image, const kit::Picture& picture, QRect part)
{
    // The whole picture scaled so that the wanted part fills the image.
    const qreal sx = qreal(image.width()) / part.width();
    const qreal sy = qreal(image.height()) / part.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(-part.x() * sx, -part.y() * sy, picture.width * sx, picture.height * sy));
}

QImage PictureCache::rasteriseMetafile(const QString& file, const PictureRequest& r, QRect part)
{
    QSvgRenderer* svg = renderer(file);
    if (!svg)
        return {};
    QImage image(devicePixels(r.size, r.devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    renderPart(*svg, image, r.picture, part);
    ++renders_;
    return image;
}

bool PictureCache::isStretchedBitmap(const PictureRequest& r, QSize target)
{
    // Scaling the bitmap's own pixels would blur the scenery more the larger
    // the window; the artwork is drawn sharp at the size shown instead. A
    // cell of a strip is a bitmap made by copying, not artwork.
    return r.picture.role == kit::PictureRole::Bitmap && target != r.part.size() && !r.picture.cell;
}

bool PictureCache::isStretchedCell(const PictureRequest& r, QSize target)
{
    return r.picture.role == kit::PictureRole::Bitmap && r.picture.cell && r.picture.cell->count > 0 &&
           target != r.part.size();
}

QImage PictureCache::rasteriseStretchedCell(const PictureRequest& r, QSize target)
{
    // The whole strip drawn from its artwork at the scale shown, once for
    // all its cells, and the cell copied from it: as sharp as any other
    // picture at a high pixel ratio, where a cell of the strip at its own
    // size, stretched, would be soft.
    const kit::Picture& picture = r.picture;
    const qreal sx = qreal(target.width()) / r.part.width();
    const qreal sy = qreal(target.height()) / r.part.height();
    const QImage strip = rasteriseBitmap(assetFileFor(picture.source),
                                         QSize(qRound(picture.width * sx), qRound(picture.height * sy)), false);
    if (strip.isNull())
        return {};
    // The cell stands at the top of a bitmap of the strip's size; the rest
    // of that bitmap is white.
    const int cell = picture.height / picture.cell->count;
    const QPoint origin(qRound(-r.part.x() * sx), qRound(-r.part.y() * sy));
    QImage image(target, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(QRect(origin, QSize(qRound(picture.width * sx), qRound(cell * sy))));
    p.drawImage(origin - QPoint(0, qRound(picture.cell->index * cell * sy)), strip);
    p.end();
    if (r.transparent)
        keyOut(image, keyColour(picture));
    return image;
}

QImage PictureCache::rasteriseStretchedBitmap(const PictureRequest& r, QSize target)
{
    if (!isStretchedBitmap(r, target))
        return {};
    QSvgRenderer* svg = renderer(assetFileFor(r.picture.source));
    if (!svg)
        return {};
    ++renders_;
    return drawStretchedBitmap(*svg, r, target, r.transparent ? keyColour(r.picture) : 0);
}

QRgb PictureCache::keyColour(const kit::Picture& picture)
{
    const QImage own = bitmap(picture, false);
    return own.isNull() ? 0 : own.pixel(0, own.height() - 1);
}

QImage PictureCache::drawStretchedBitmap(QSvgRenderer& svg, const PictureRequest& r, QSize target, QRgb key)
{
    // Opaque on white, as the bitmap is; RGB32 draws fastest and needs no
    // second full-size copy.
    QImage image(target, QImage::Format_RGB32);
    image.fill(Qt::white);
    renderPart(svg, image, r.picture, r.part);
    if (r.transparent)
        keyOut(image, key);
    return image;
}

QSvgRenderer* PictureCache::renderer(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    if (auto it = renderers_.find(file); it != renderers_.end())
        return it->second.get();
    auto svg = std::make_unique<QSvgRenderer>(artRoot_ + file);
    if (!svg->isValid()) {
        if (missing_.insert(file).second)
            qWarning("No artwork in %s", qPrintable(artRoot_ + file));
        svg.reset();
    }
    return (renderers_[file] = std::move(svg)).get();
}

} // namespace bamso::host
