// The work area the game gets in a browser's viewport: at least 640 × 480,
// never taller than wide, scaled down and centred where the viewport is
// smaller, and the viewport itself where it is large enough.

#include "web/Letterbox.h"

#include <gtest/gtest.h>

namespace bamso::web {
namespace {

TEST(Letterbox, FitsTheGameIntoEveryViewport)
{
    struct Case {
        int width, height;
        Fit fit;
    };
    const Case cases[] = {
        {800, 600, {800, 600, 1.0, 0, 0}},
        {1366, 768, {1366, 768, 1.0, 0, 0}},
        {640, 480, {640, 480, 1.0, 0, 0}},
        // A tablet upright: as wide as it is, square, with bars above and below.
        {768, 1024, {768, 768, 1.0, 0, 128}},
        // Phones held sideways fill the screen at the height's scale.
        {844, 390, {1038, 480, 0.8125, 0.3125, 0}},
        // Upright: the smallest width, square, centred.
        {390, 844, {640, 640, 0.609375, 0, 227}},
        {320, 480, {640, 640, 0.5, 0, 80}},
    };
    for (const Case& c : cases) {
        const Fit f = fitViewport(c.width, c.height);
        EXPECT_EQ(f.width, c.fit.width) << c.width << " x " << c.height;
        EXPECT_EQ(f.height, c.fit.height) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(f.scale, c.fit.scale) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(f.left, c.fit.left) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(f.top, c.fit.top) << c.width << " x " << c.height;
        // The whole area shows.
        EXPECT_LE(f.left + f.width * f.scale, c.width + 1e-9);
        EXPECT_LE(f.top + f.height * f.scale, c.height + 1e-9);
    }
}

} // namespace
} // namespace bamso::web
