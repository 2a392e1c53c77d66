#pragma once

// Artwork rasterised once, when the program is built. Drawing the SVG scenes
// takes some ten milliseconds each; the first frame and every first visit
// of a scene would wait for that. The build draws every bitmap of the game
// at its own pixel size, and the program icon, with the very functions the
// program would use, and keeps the pixels in the program.

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class QSvgRenderer;

namespace bamso::host {

enum class ReadyKind : char {
    Bitmap = 'b', // opaque, on white
    Icon = 'i',   // on a transparent ground
};

// How a bitmap of the game is drawn from its artwork: at its own pixel size
// on white (a bitmap is opaque: whatever the artwork leaves open is white).
QImage paintBitmap(QSvgRenderer& svg, QSize size);
// How one size of the program icon is drawn.
QImage paintIcon(QSvgRenderer& svg, int size);

// The picture drawn at build time from the built-in artwork (file as in
// ":/art/park.svg"), or a null image when the build did not draw it. The
// image shares the program's read-only copy of the pixels.
QImage readyArt(ReadyKind kind, const QString& file, QSize size);

// For the build step.
struct ReadyEntry {
    ReadyKind kind;
    QString file;
    QImage image; // Format_ARGB32_Premultiplied
};
bool writeReadyArt(const QString& path, const std::vector<ReadyEntry>& entries);

// Where the build's pixels are in the program.
inline constexpr const char* kReadyArtResource = ":/art-ready/ready-art.bin";

} // namespace bamso::host
