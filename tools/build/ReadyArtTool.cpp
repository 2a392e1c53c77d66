// Build step: draws every bitmap the game's windows hold, at its own pixel
// size, and every size of the program icon, and writes them into the file
// the program keeps (see ReadyArt.h).
//
//   bamso_ready_art OUTPUT

#include "app/Program.h"
#include "host/AssetFiles.h"
#include "host/ProgramIcon.h"
#include "host/ReadyArt.h"
#include "support/QuietPlatform.h"

#include <QGuiApplication>
#include <QSvgRenderer>

#include <cstdio>
#include <set>
#include <utility>

namespace kit = bamso::kit;

namespace {

// A bitmap's artwork file and pixel size; frames of a strip ("ImageSource#7")
// are drawn from the whole strip.
void addBitmap(std::set<std::pair<QString, std::pair<int, int>>>& out, const kit::OptionalPicture& picture)
{
    // Only bitmaps with a positive size are drawn; other picture roles and unsized pictures are
    // skipped.
    if (!picture || picture->role != kit::PictureRole::Bitmap || picture->width <= 0 || picture->height <= 0)
        return;
    // For a source like ImageSource#7, the text before '#' names the strip; without a '#', find
    // returns npos and the whole source is kept.
    const std::string base = picture->source.substr(0, picture->source.find('#'));
    const QString file = bamso::host::assetFileFor(base);
    // Sources with no asset file are dropped silently; the set merges repeats of one file at one
    // size.
    if (!file.isEmpty())
        out.insert({file, {picture->width, picture->height}});
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bamso_ready_art OUTPUT\n");
        return 2;
    }
    // This is set before QGuiApplication is constructed, so rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    kit::QuietPlatform platform;
    bamso::Program program(platform);
    program.create();
    std::set<std::pair<QString, std::pair<int, int>>> bitmaps;
    // All three forms are scanned, so art used by any of the windows gets painted.
    for (const kit::Form* form : {static_cast<const kit::Form*>(program.Form1.get()),
                                  static_cast<const kit::Form*>(program.AboutBox.get()),
                                  static_cast<const kit::Form*>(program.FormReklama.get())}) {
        for (const kit::Element* e : form->elements()) {
            // Images supply their picture and buttons their glyph; no other kind is read for a
            // bitmap.
            if (e->kind() == kit::ElementKind::Image)
                addBitmap(bitmaps, static_cast<const kit::Image*>(e)->picture());
            else if (e->kind() == kit::ElementKind::Button)
                addBitmap(bitmaps, static_cast<const kit::Button*>(e)->glyph());
        }
    }

    using namespace bamso::host;
    std::vector<ReadyEntry> entries;
    for (const auto& [file, size] : bitmaps) {
        QSvgRenderer svg(QString::fromLatin1(kArtRoot) + file);
        // A missing or unreadable SVG stops the build with exit code 1 before anything is written.
        if (!svg.isValid()) {
            std::fprintf(stderr, "bamso_ready_art: no artwork %s\n", qPrintable(file));
            return 1;
        }
        entries.push_back({ReadyKind::Bitmap, file, paintBitmap(svg, QSize(size.first, size.second))});
    }
    for (const ProgramIconSize& s : programIconSizes()) {
        QSvgRenderer svg(QString::fromLatin1(kArtRoot) + s.file);
        if (!svg.isValid()) {
            std::fprintf(stderr, "bamso_ready_art: no artwork %s\n", qPrintable(s.file));
            return 1;
        }
        entries.push_back({ReadyKind::Icon, s.file, paintIcon(svg, s.size)});
    }
    // Exit codes: 2 for wrong usage, 1 for missing art or a failed write, and 0 once the file is
    // written.
    if (!writeReadyArt(QString::fromLocal8Bit(argv[1]), entries)) {
        std::fprintf(stderr, "bamso_ready_art: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
