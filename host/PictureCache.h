#pragma once

// The game's pictures drawn from their SVG artwork, each rendered once for a
// given size and pixel ratio and kept. A bitmap of the game is rendered at its
// own pixel size first, so that it scales like the bitmap it stands for (the
// build has done that for the built-in artwork: see ReadyArt.h); a metafile
// is rendered straight at the size it is drawn at, sharp and without a
// background.

#include "host/AssetFiles.h"
#include "toolkit/Picture.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class QThreadPool;

class QSvgRenderer;

namespace bamso::host {

struct PictureRequest {
    kit::Picture picture;
    // The part of the picture wanted, in its own pixels; null for all of it.
    QRect part;
    // The size in design pixels to draw that part at.
    QSize size;
    qreal devicePixelRatio = 1.0;
    // A bitmap drawn without the colour of its bottom-left pixel.
    bool transparent = false;
};

class PictureCache {
public:
    explicit PictureCache(QString artRoot = QString::fromLatin1(kArtRoot));
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture ready to draw at the request's size (its device pixel ratio
    // set); a null pixmap when there is no artwork for it.
    //
    // Given `standIn`, a large stretched bitmap not drawn yet may come as a
    // stand-in instead: the bitmap at its own size, for the caller to stretch
    // (*standIn is then true). Its sharp picture is drawn in the background
    // and the listeners are told when it is ready. Only when drawing in the
    // background is on.
    QPixmap pixmap(const PictureRequest& request, bool* standIn = nullptr);

    // The game's windows draw large scenery in the background, so that the
    // first frame and a scene change do not wait for it.
    void setDrawingInBackground(bool on) { background_ = on; }
    // Called (on this thread) when pictures drawn in the background are ready.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    // Waits for the background drawing, then hands over what it made.
    void finishBackgroundDrawing();

    // The windows have been laid out afresh, at new sizes: what was drawn for
    // the layout before last will not be asked for again. Keeps the pictures
    // of this layout and of the one before it, for a quick way back.
    // `deviceSize` is the laid-out window's size in device pixels: the cache
    // keeps room for about three such pictures (a scene and the one before).
    void newLayout(QSize deviceSize = {});
    // What the pixmaps kept take, in kilobytes.
    qsizetype kilobytesHeld() const { return pixmaps_.totalCost(); }

    // How many times artwork has been rasterised so far.
    int renderCount() const { return renders_; }
    // How many pixmaps have been made so far (each one a cache miss).
    int pixmapsMade() const { return made_; }

    // What tells one cached pixmap from another: the picture, the part, the
    // size and ratio drawn at, and whether its transparent colour is left out.
    struct Key {
        std::string source;
        char role;
        QSize pictureSize;
        QRect part;
        QSize size;
        qreal devicePixelRatio;
        bool keyed;
        int cell; // the strip cell shown, or -1 for the whole picture
        bool operator==(const Key&) const = default;
    };

private:
    QPixmap render(const PictureRequest& request);
    // The picture as the bitmap it stands for, at its own pixel size.
    QImage bitmap(const kit::Picture& picture, bool transparent);
    QImage rasteriseBitmap(const QString& file, QSize size, bool transparent);
    QImage rasteriseMetafile(const QString& file, const PictureRequest& request, QRect part);
    // Whether a request shows a bitmap at another size than its own, which is
    // then drawn from its artwork at that size.
    static bool isStretchedBitmap(const PictureRequest& request, QSize target);
    // Such a bitmap drawn sharp; null when there is no artwork.
    QImage rasteriseStretchedBitmap(const PictureRequest& request, QSize target);
    // A cell of a strip shown at another size than its own, drawn sharp from
    // the strip's artwork at that size.
    static bool isStretchedCell(const PictureRequest& request, QSize target);
    QImage rasteriseStretchedCell(const PictureRequest& request, QSize target);
    // The transparent colour of a bitmap: its bottom-left pixel at its own
    // size, whatever the size it is drawn at.
    QRgb keyColour(const kit::Picture& picture);
    static QImage drawStretchedBitmap(QSvgRenderer& svg, const PictureRequest& request, QSize target, QRgb key);
    // The artwork drawn so that the part of the picture fills an image of the
    // target's size.
    static void renderPart(QSvgRenderer& svg, QImage& image, const kit::Picture& picture, QRect part);
    // The bitmap at its own size, to be stretched while its sharp picture is
    // drawn in the background.
    QPixmap standInFor(const PictureRequest& request, const Key& key, QSize target);
    void backgroundDrawingDone(const Key& key, QImage image);
    void insert(Key key, QPixmap pixmap);
    QSvgRenderer* renderer(const QString& file);

    QString artRoot_;
    struct Drawn {
        QPixmap pixmap;
        int layout; // the last layout that drew it
    };
    QCache<Key, Drawn> pixmaps_;
    int layout_ = 0;

    bool background_ = false;
    std::set<std::string> drawing_; // sources of keys being drawn, by key text
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 0;
    // Results of the background come back through this object's thread; the
    // pool goes first, waiting for its work, then this.
    QObject receiver_;
    std::unique_ptr<QThreadPool> pool_;
    std::map<QString, QImage> bitmaps_;
    std::map<QString, std::unique_ptr<QSvgRenderer>> renderers_;
    std::set<QString> missing_;
    // Artwork from the program itself, which the build has drawn ahead.
    bool builtInArt_ = false;
    int renders_ = 0;
    int made_ = 0;
};

size_t qHash(const PictureCache::Key& key, size_t seed = 0) noexcept;

} // namespace bamso::host
