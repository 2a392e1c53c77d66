// Hit-testing at twice the pixel density: a right click on the last device
// pixel drawn as an element reaches it, one on the first pixel beside it does
// not. Qt reports such positions between game pixels (x.5); the game pixel is
// the one whose square holds them, as drawn. Its own program: the scale is
// set before the application exists.

#include "support/HostFixtures.h"

#include "host/QtLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cstdlib>
#include <optional>

namespace bamso::test {
namespace {

// The name of the popup menu a right click at a position opens, if any.
std::optional<QString> menuAt(QWidget& view, QPointF at)
{
    std::optional<QString> shown;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll.stop();
            shown = menu->objectName();
            menu->close();
        }
    });
    poll.start();
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
    return shown;
}

TEST(HiDpiHitTest, TheLettersEdgesAreWhereItIsDrawn)
{
    RunningProgram run;
    run.start();
    run.form().TimerMouse->stop();
    ASSERT_EQ(run.view().devicePixelRatioF(), 2.0);
    const kit::Rect r = run.form().ImageList->clientBounds();
    const qreal left = r.left, top = r.top, right = r.left + r.width, bottom = r.top + r.height;
    const qreal midX = left + r.width / 2, midY = top + r.height / 2;
    // Half a game pixel is one device pixel.
    struct Case {
        const char* what;
        QPointF at;
        bool onLetter;
    };
    const Case cases[] = {
        {"first pixel of the left edge", {left, midY}, true},
        {"pixel left of it", {left - 0.5, midY}, false},
        {"last pixel of the right edge", {right - 0.5, midY}, true},
        {"pixel right of it", {right, midY}, false},
        {"first pixel of the top edge", {midX, top}, true},
        {"pixel above it", {midX, top - 0.5}, false},
        {"last pixel of the bottom edge", {midX, bottom - 0.5}, true},
        {"pixel below it", {midX, bottom}, false},
    };
    for (const Case& c : cases) {
        const std::optional<QString> menu = menuAt(run.view(), c.at);
        EXPECT_EQ(menu == QStringLiteral("PopupMenu1"), c.onLetter)
            << c.what << ": " << menu.value_or(QStringLiteral("no menu")).toStdString();
    }
}

} // namespace
} // namespace bamso::test

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bamso::host::installTextMeasure();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
