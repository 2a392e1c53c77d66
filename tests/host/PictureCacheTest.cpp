// Pictures from artwork: rendered once per size and ratio, sharp when
// stretched, the transparent colour of a bitmap left out, the About strip cut
// into frames, and no more kept than the windows' last layouts need.

#include "support/HostFixtures.h"

#include "AboutAnim/AboutAnim.h"
#include "host/AssetFiles.h"
#include "host/ElementPainter.h"
#include "host/PictureCache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace bamso::test {
namespace {

using host::PictureCache;
using host::PictureRequest;
using kit::PictureRole;

// A red field with a blue square in its middle, drawn on a 40 x 20 grid.
const QByteArray kSquareSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="0" y="0" width="40" height="20" fill="#ff0000"/><rect x="10" y="5" width="20" height="10" fill="#0000ff"/>
</svg>)svg";

// 45 bands, one per frame, band k grey level 5k.
QByteArray stripSvg()
{
    QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="2700" viewBox="0 0 60 2700">)svg";
    for (int k = 0; k < 45; ++k)
        svg += QStringLiteral(R"svg(<rect x="0" y="%1" width="60" height="60" fill="rgb(%2,%2,%2)"/>)svg")
                   .arg(60 * k)
                   .arg(5 * k)
                   .toUtf8();
    return svg + "</svg>";
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(art.isValid());
        writeFile(art.filePath("park.svg"), kSquareSvg);
        writeFile(art.filePath("key.svg"), kSquareSvg);
        writeFile(art.filePath("about-strip.svg"), stripSvg());
    }
    QImage image(const PictureRequest& r) { return cache.pixmap(r).toImage().convertToFormat(QImage::Format_ARGB32); }

    QTemporaryDir art;
    PictureCache cache{art.path()};
    const kit::Picture park{"ImagePark", PictureRole::Bitmap, 40, 20};
    const kit::Picture key{"ImageKey", PictureRole::Metafile, 40, 20};
};

TEST_F(PictureCacheTest, EachPictureIsRenderedOncePerSizeAndRatio)
{
    struct Step {
        PictureRequest request;
        int rendersAfter;
    };
    const std::vector<Step> steps{
        {{park, {}, {40, 20}, 1.0, false}, 1},
        {{park, {}, {40, 20}, 1.0, false}, 1},
        // A bitmap shown stretched is drawn from its artwork at each size and
        // ratio it is shown at, and kept for each.
        {{park, {}, {200, 90}, 1.0, false}, 2},
        {{park, {}, {200, 90}, 2.0, false}, 3},
        {{park, {}, {200, 90}, 1.0, false}, 3},
        {{key, {}, {40, 20}, 1.0, false}, 4},
        {{key, {}, {40, 20}, 1.0, false}, 4},
        // A metafile is drawn sharp at every size and ratio.
        {{key, {}, {80, 40}, 1.0, false}, 5},
        {{key, {}, {80, 40}, 2.0, false}, 6},
        {{key, {}, {80, 40}, 2.0, false}, 6},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const QPixmap p = cache.pixmap(steps[i].request);
        EXPECT_FALSE(p.isNull()) << i;
        EXPECT_EQ(p.deviceIndependentSize().toSize(), steps[i].request.size) << i;
        EXPECT_EQ(cache.renderCount(), steps[i].rendersAfter) << i;
    }
}

TEST_F(PictureCacheTest, ATransparentBitmapLeavesOutItsBottomLeftColour)
{
    struct Case {
        bool transparent;
        QPoint at;
        QRgb expected;
    };
    const std::vector<Case> cases{
        {false, {1, 1}, qRgba(255, 0, 0, 255)},
        {false, {20, 10}, qRgba(0, 0, 255, 255)},
        {true, {1, 1}, qRgba(0, 0, 0, 0)},
        {true, {39, 0}, qRgba(0, 0, 0, 0)},
        {true, {20, 10}, qRgba(0, 0, 255, 255)},
    };
    for (const Case& c : cases) {
        const QImage img = image({park, {}, {40, 20}, 1.0, c.transparent});
        EXPECT_EQ(img.pixel(c.at), c.expected) << c.transparent << " at " << c.at.x() << "," << c.at.y();
    }
}

TEST_F(PictureCacheTest, TheSmoothedRimOfAKeyedBitmapLosesTheTransparentColour)
{
    // A black square on magenta whose left edge falls mid-pixel: that column
    // is half black, half magenta. Keyed, it is half-opaque black, no pink.
    const QByteArray rim = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="0" y="0" width="40" height="20" fill="#ff00ff"/><rect x="10.5" y="5" width="20" height="10" fill="#000000"/>
</svg>)svg";
    writeFile(art.filePath("mouse1.svg"), rim);
    const QImage img = image({{"ImageMouse1", PictureRole::Bitmap, 40, 20}, {}, {40, 20}, 1.0, true});
    const QRgb edge = img.pixel(10, 10);
    EXPECT_NEAR(qAlpha(edge), 128, 8);
    EXPECT_LT(qRed(edge), 16);
    EXPECT_LT(qBlue(edge), 16);
    EXPECT_EQ(img.pixel(20, 10), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(img.pixel(5, 10)), 0);
}

TEST_F(PictureCacheTest, AStretchedBitmapStaysSharpAtAnySizeAndRatio)
{
    // The blue square's left edge lies on x = 10 of 40: shown five times as
    // wide it lies on x = 50, and the column before it is still pure red.
    // Scaling the 40-pixel bitmap up would smear the edge over several columns.
    struct Case {
        QSize size;
        qreal ratio;
    };
    for (const Case& c : {Case{{200, 100}, 1.0}, Case{{200, 100}, 2.0}, Case{{333, 150}, 1.25}}) {
        const QImage img = image({park, {}, c.size, c.ratio, false});
        const int edge = qRound(c.size.width() * c.ratio / 4);
        const int y = img.height() / 2;
        EXPECT_EQ(img.pixel(edge - 1, y), qRgb(255, 0, 0)) << c.size.width() << "@" << c.ratio;
        EXPECT_EQ(img.pixel(edge + 1, y), qRgb(0, 0, 255)) << c.size.width() << "@" << c.ratio;
    }
    // A part of the picture, stretched: the right half of the square's row.
    const QImage half = image({park, QRect(20, 0, 20, 20), {100, 100}, 1.0, false});
    EXPECT_EQ(half.pixel(49, 50), qRgb(0, 0, 255));
    EXPECT_EQ(half.pixel(51, 50), qRgb(255, 0, 0));
}

TEST_F(PictureCacheTest, LargeSceneryIsDrawnInTheBackgroundWhileItsBitmapStandsIn)
{
    cache.setDrawingInBackground(true);
    int told = 0;
    const int id = cache.addListener([&] { ++told; });
    const PictureRequest wide{park, {}, {1000, 500}, 1.0, false};

    bool standIn = false;
    const QPixmap first = cache.pixmap(wide, &standIn);
    EXPECT_TRUE(standIn);
    EXPECT_EQ(first.size(), QSize(40, 20)) << "the bitmap at its own size, for the painter to stretch";
    // Asked again before it is ready: still the stand-in, drawn only once.
    cache.pixmap(wide, &standIn);
    EXPECT_TRUE(standIn);

    cache.finishBackgroundDrawing();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(cache.renderCount(), 2) << "the bitmap once, its sharp picture once";
    const QImage sharp = cache.pixmap(wide, &standIn).toImage();
    EXPECT_FALSE(standIn);
    ASSERT_EQ(sharp.size(), QSize(1000, 500));
    EXPECT_EQ(sharp.pixel(249, 250), qRgb(255, 0, 0));
    EXPECT_EQ(sharp.pixel(251, 250), qRgb(0, 0, 255));

    // Small pictures, and callers that cannot stretch, get the picture at once.
    EXPECT_FALSE(cache.pixmap({park, {}, {100, 60}, 1.0, false}, &standIn).isNull());
    EXPECT_FALSE(standIn);
    EXPECT_EQ(cache.pixmap({park, {}, {1000, 400}, 1.0, false}).size(), QSize(1000, 400));
    cache.removeListener(id);
}

TEST_F(PictureCacheTest, ALargeWindowGetsRoomForItsScenery)
{
    // A scene at 7680 x 2650 device pixels takes some 80 MiB; the cache must
    // keep it, or every repaint draws it afresh.
    cache.newLayout(QSize(7680, 4240));
    const PictureRequest huge{park, {}, {3840, 1325}, 2.0, false};
    cache.pixmap(huge);
    const int renders = cache.renderCount();
    cache.pixmap(huge);
    EXPECT_EQ(cache.renderCount(), renders);
}

TEST_F(PictureCacheTest, OnlyTheLastTwoLayoutsArePicturesKept)
{
    // A window dragged through a hundred sizes: each layout draws the park
    // at its own size. What the cache holds stays that of two layouts.
    const auto held = [&](int width) {
        cache.newLayout();
        cache.pixmap({park, {}, {width, 300}, 1.0, false});
        return cache.kilobytesHeld();
    };
    const qsizetype two = qsizetype(1000 * 300 * 4 * 2 / 1024);
    for (int width = 900; width < 1000; ++width)
        EXPECT_LE(held(width), two) << width;
    // The layout before last is drawn again; the one before it is not.
    const int before = cache.renderCount();
    cache.pixmap({park, {}, {998, 300}, 1.0, false});
    EXPECT_EQ(cache.renderCount(), before);
    cache.pixmap({park, {}, {997, 300}, 1.0, false});
    EXPECT_EQ(cache.renderCount(), before + 1);
}

TEST_F(PictureCacheTest, AMetafileDrawsNoBackground)
{
    const QByteArray lines = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="10" y="5" width="20" height="10" fill="#00ff00"/></svg>)svg";
    writeFile(art.filePath("honey.svg"), lines);
    const QImage img = image({{"ImageHoney", PictureRole::Metafile, 40, 20}, {}, {40, 20}, 1.0, false});
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 0);
    EXPECT_EQ(img.pixel(20, 10), qRgba(0, 255, 0, 255));
}

TEST_F(PictureCacheTest, AnAboutFrameShowsItsCellOfTheStripAtTheTop)
{
    for (int frame : {1, 7, 44}) {
        const kit::Picture work{.source = "ImageSource", .role = PictureRole::Bitmap, .width = 60, .height = 2700, .cell = kit::StripCell{.index = frame, .count = bamso::kAboutFrames}};
        const QImage img = image({work, QRect(0, 0, 60, 60), {60, 60}, 1.0, false});
        ASSERT_EQ(img.size(), QSize(60, 60));
        const int grey = 5 * frame;
        EXPECT_EQ(img.pixel(30, 2), qRgb(grey, grey, grey)) << frame;
        EXPECT_EQ(img.pixel(30, 57), qRgb(grey, grey, grey)) << frame;
    }
    EXPECT_EQ(cache.renderCount(), 1) << "the strip is rendered once for all frames";
}

TEST_F(PictureCacheTest, MissingArtworkDrawsNothing)
{
    EXPECT_TRUE(cache.pixmap({{"ImageCandle", PictureRole::Metafile, 10, 10}, {}, {10, 10}, 1.0, false}).isNull());
    EXPECT_TRUE(cache.pixmap({{"NoSuchPicture", PictureRole::Bitmap, 10, 10}, {}, {10, 10}, 1.0, false}).isNull());
}

TEST(PictureRequests, FollowTheDrawingRulesOfAPictureElement)
{
    // Stretch fills the box; otherwise the picture keeps its size from the
    // top-left corner, clipped to the box.
    struct Case {
        const char* what;
        bool stretch;
        bool autoSize;
        kit::Rect box;
        QRect part;
        QSize size;
    };
    const std::vector<Case> cases{
        {"stretched", true, false, {0, 0, 300, 80}, QRect(), {300, 80}},
        {"auto-sized", false, true, {5, 5, 0, 0}, QRect(0, 0, 40, 20), {40, 20}},
        {"natural, clipped", false, false, {0, 0, 30, 10}, QRect(0, 0, 30, 10), {30, 10}},
        {"natural, room to spare", false, false, {0, 0, 100, 100}, QRect(0, 0, 40, 20), {40, 20}},
    };
    kit::Picture pic{"ImagePark", PictureRole::Bitmap, 40, 20};
    host::QtPlatform platform;
    kit::Application app{platform};
    BareForm form{app};
    for (const Case& c : cases) {
        kit::Image& img = form.addImage(c.box);
        img.setStretch(c.stretch);
        img.setAutoSize(c.autoSize);
        img.setPicture(pic);
        const auto r = host::ElementPainter::requestFor(img, 1.0);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->part, c.part) << c.what;
        EXPECT_EQ(r->size, c.size) << c.what;
    }
}

} // namespace
} // namespace bamso::test
