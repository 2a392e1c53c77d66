#include "host/ReadyArt.h"

#include <QFile>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstdint>
#include <cstring>
#include <map>

namespace bamso::host {

namespace {
// The file: a header, an index of fixed-size records, then the pixels of
// each picture, rows packed, each picture starting on a 16-byte boundary.
// Numbers are in the machine's own byte order: the file is made and read by
// the same build.
constexpr char kMagic[8] = {'B', 'A', 'M', 'S', 'O', 'R', 'A', '1'};
constexpr std::size_t kKeyBytes = 48;

struct Header {
    char magic[8];
    std::uint32_t count;
    std::uint32_t reserved;
};

struct Record {
    char key[kKeyBytes]; // "b:park.svg@640x139", zero-padded
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t offset; // from the start of the file
};
static_assert(sizeof(Header) == 16 && sizeof(Record) == 64);

QByteArray keyOf(ReadyKind kind, const QString& file, QSize size)
{
    return QStringLiteral("%1:%2@%3x%4")
        .arg(QChar::fromLatin1(char(kind)))
        .arg(file)
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

struct Pixels {
    const uchar* data;
    QSize size;
};

// The index, read on first use. The resource is stored uncompressed, so its
// bytes are the program's own mapped pages: nothing is copied.
const std::map<QByteArray, Pixels>& index()
{
    static const std::map<QByteArray, Pixels> all = [] {
        std::map<QByteArray, Pixels> m;
        const QResource res(QString::fromLatin1(kReadyArtResource));
        if (!res.isValid() || res.compressionAlgorithm() != QResource::NoCompression)
            return m;
        const auto* base = res.data();
        const auto total = std::uint64_t(res.size());
        Header h{};
        if (total < sizeof h)
            return m;
        std::memcpy(&h, base, sizeof h);
        if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || total < sizeof h + std::uint64_t(h.count) * sizeof(Record))
            return m;
        for (std::uint32_t i = 0; i < h.count; ++i) {
            Record r{};
            std::memcpy(&r, base + sizeof h + i * sizeof r, sizeof r);
            const std::uint64_t bytes = std::uint64_t(r.width) * r.height * 4;
            if (r.offset + bytes > total)
                continue;
            m.emplace(QByteArray(r.key, qstrnlen(r.key, kKeyBytes)),
                      Pixels{base + r.offset, QSize(int(r.width), int(r.height))});
        }
        return m;
    }();
    return all;
}
bool opaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}
} // namespace

QImage paintBitmap(QSvgRenderer& svg, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return image;
}

QImage paintIcon(QSvgRenderer& svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    return image;
}

QImage readyArt(ReadyKind kind, const QString& file, QSize size)
{
    const auto& all = index();
    const auto it = all.find(keyOf(kind, file, size));
    if (it == all.end() || it->second.size != size)
        return {};
    const uchar* data = it->second.data;
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    // A bitmap is opaque, and opaque premultiplied pixels are RGB32 pixels.
    const QImage::Format format = kind == ReadyKind::Bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // QImage wants its rows on 4-byte boundaries; copy in the unlikely case.
    if (reinterpret_cast<std::uintptr_t>(data) % 4 != 0) {
        QImage copy(size, format);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(copy.scanLine(y), data + y * bytesPerLine, std::size_t(bytesPerLine));
        return copy;
    }
    return QImage(data, size.width(), size.height(), bytesPerLine, format);
}

bool writeReadyArt(const QString& path, const std::vector<ReadyEntry>& entries)
{
    QByteArray out;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.count = std::uint32_t(entries.size());
    out.append(reinterpret_cast<const char*>(&h), sizeof h);
    std::uint64_t offset = sizeof h + entries.size() * sizeof(Record);
    QByteArray pixels;
    for (const ReadyEntry& e : entries) {
        const QImage image = e.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Read back as RGB32, a bitmap must be opaque through and through.
        if (e.kind == ReadyKind::Bitmap && !opaque(image))
            return false;
        const QByteArray key = keyOf(e.kind, e.file, image.size());
        if (key.size() >= qsizetype(kKeyBytes))
            return false;
        offset = (offset + 15) / 16 * 16;
        const std::uint64_t start = sizeof h + entries.size() * sizeof(Record);
        pixels.resize(qsizetype(offset - start), '\0');
        Record r{};
        std::memcpy(r.key, key.constData(), std::size_t(key.size()));
        r.width = std::uint32_t(image.width());
        r.height = std::uint32_t(image.height());
        r.offset = offset;
        out.append(reinterpret_cast<const char*>(&r), sizeof r);
        for (int y = 0; y < image.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
        offset += std::uint64_t(image.width()) * image.height() * 4;
    }
    out += pixels;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.flush();
}

} // namespace bamso::host
