// Where a popup menu opens: at the click, turned upwards or leftwards where it
// would run past the game window, which covers the work area.

#include "host/PopupMenu.h"

#include <gtest/gtest.h>

namespace bamso::test {
namespace {

TEST(PopupPlace, OpensAtTheClickUnlessItWouldRunPastTheWindow)
{
    const QRect window(0, 30, 1024, 700); // bottom 729, right 1023
    const QRect flat(0, 30, 1024, 80);    // too low for the menu either way
    const QSize menu(120, 70);
    struct Case {
        const char* what;
        QRect bounds;
        QPoint click;
        QPoint at;
    };
    const Case cases[] = {
        {"room below and to the right", window, {100, 100}, {100, 100}},
        {"on the bottom panel: upwards", window, {58, 700}, {58, 630}},
        {"just fits above the bottom", window, {58, 660}, {58, 660}},
        {"one pixel too low", window, {58, 661}, {58, 591}},
        {"at the right edge: leftwards", window, {1000, 100}, {880, 100}},
        {"in the bottom right corner: both", window, {1000, 700}, {880, 630}},
        {"no room either way: as clicked", flat, {58, 60}, {58, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::popupPlace(c.click, menu, c.bounds), c.at) << c.what;
}

} // namespace
} // namespace bamso::test
