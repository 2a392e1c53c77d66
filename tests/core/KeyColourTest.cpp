// The transparent colour of a bitmap, taken out of pictures smoothed as the
// artwork is when drawn at the size shown: nothing of about the key colour is
// left at the edges of what is drawn on it, at any scale.

#include "toolkit/KeyColour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bamso::test {
namespace {

using Colour = std::array<int, 3>;
constexpr Colour kKey{255, 0, 255};
constexpr Colour kInk{42, 26, 16};
constexpr Colour kWhite{255, 255, 255};
// What a player sees as the key colour: #D405CF, a speck the old rule left
// at the mouse's whiskers, is 48 from it.
constexpr int kNearKey = 56;

// A shape of the artwork in design pixels: how much of a pixel's square it
// covers.
struct Shape {
    std::function<double(double left, double top, double size)> cover;
    Colour colour;
};

Shape box(double left, double top, double right, double bottom, Colour colour)
{
    return {[=](double x, double y, double size) {
                const double w = std::min(right, x + size) - std::max(left, x);
                const double h = std::min(bottom, y + size) - std::max(top, y);
                return w > 0 && h > 0 ? w * h / (size * size) : 0.0;
            },
            colour};
}

// A curved shape, by where points inside it fall among 8 x 8 in the pixel.
Shape sampled(std::function<bool(double, double)> inside, Colour colour)
{
    return {[=](double x, double y, double size) {
                constexpr int kSamples = 8;
                int in = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        in += inside(x + (sx + 0.5) * size / kSamples, y + (sy + 0.5) * size / kSamples);
                return double(in) / (kSamples * kSamples);
            },
            colour};
}

Shape disc(double cx, double cy, double r, Colour colour)
{
    return sampled([=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; }, colour);
}

Shape line(double x0, double y0, double x1, double y1, double width, Colour colour)
{
    return sampled(
        [=](double x, double y) {
            const double dx = x1 - x0, dy = y1 - y0;
            const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2;
        },
        colour);
}

// A bitmap's artwork on a 40 x 20 grid. The key is laid as pixel art of
// 39 x 19 cells, as our bitmaps are, so that once scaled its cells meet
// between pixels nearly everywhere; on it a disc, whiskers thinner than a
// pixel running off the right edge, and two whiskers meeting at a point.
std::vector<Shape> artwork()
{
    std::vector<Shape> shapes;
    const double cw = 40.0 / 39, ch = 20.0 / 19;
    for (int row = 0; row < 19; ++row)
        for (int col = 0; col < 39; ++col)
            shapes.push_back(box(col * cw, row * ch, (col + 1) * cw, (row + 1) * ch, kKey));
    shapes.push_back(disc(9, 10, 5, kInk));
    for (double end : {6.0, 7.2, 8.4})
        shapes.push_back(line(22, 4, 40.3, end, 0.6, kInk));
    shapes.push_back(line(24, 12, 31, 15.5, 0.8, kInk));
    shapes.push_back(line(24, 19, 31, 15.5, 0.8, kInk));
    return shapes;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// The artwork drawn at `scale` as a smoothing painter draws it: on white, each
// shape in turn laid over what is there at the share of the pixel it covers.
Picture draw(double scale)
{
    static const std::vector<Shape> shapes = artwork();
    Picture p{int(std::lround(40 * scale)), int(std::lround(20 * scale)), {}};
    p.rgba.resize(std::size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            double c[3] = {kWhite[0], kWhite[1], kWhite[2]};
            for (const Shape& s : shapes)
                if (const double cover = s.cover(x / scale, y / scale, 1 / scale); cover > 0)
                    for (int k = 0; k < 3; ++k)
                        c[k] = std::round(s.colour[k] * cover + c[k] * (1 - cover));
            std::uint8_t* px = p.at(x, y);
            for (int k = 0; k < 3; ++k)
                px[k] = std::uint8_t(c[k]);
            px[3] = 255;
        }
    return p;
}

int distance(const Colour& a, const Colour& b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

Colour over(const std::uint8_t* px, const Colour& ground)
{
    const double a = px[3] / 255.0;
    Colour c;
    for (int k = 0; k < 3; ++k)
        c[k] = int(std::lround(px[k] * a + ground[k] * (1 - a)));
    return c;
}

// The key as the hosts give it: the bottom-left pixel of the bitmap at its
// own size, which smoothing at another size may have blended.
void keyOut(Picture& p)
{
    kit::keyOut({p.rgba.data(), p.width, p.height, std::size_t(p.width) * 4},
                {std::uint8_t(kKey[0]), std::uint8_t(kKey[1]), std::uint8_t(kKey[2])});
}

class KeyColour : public ::testing::TestWithParam<double> {};

TEST_P(KeyColour, LeavesNoPixelOfAboutTheKeyOnAnyGround)
{
    const double scale = GetParam();
    const Picture drawn = draw(scale);
    Picture keyed = drawn;
    keyOut(keyed);

    // The smoothed picture does hold pixels near the key that are not it.
    Picture before = drawn;
    int blended = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            const Colour c = over(before.at(x, y), kWhite);
            blended += c != kKey && distance(c, kKey) <= kNearKey;
        }
    ASSERT_GT(blended, 0) << "the drawing has no smoothed edges to test";

    const Colour grounds[] = {kWhite, {0, 0, 0}, {128, 128, 128}, {60, 170, 60}};
    for (int y = 0; y < keyed.height; ++y)
        for (int x = 0; x < keyed.width; ++x)
            for (const Colour& ground : grounds) {
                const Colour seen = over(keyed.at(x, y), ground);
                ASSERT_GT(distance(seen, kKey), kNearKey)
                    << "pixel " << x << "," << y << " at scale " << scale << " over " << ground[0] << ","
                    << ground[1] << "," << ground[2] << " shows " << seen[0] << "," << seen[1] << "," << seen[2];
            }
}

TEST_P(KeyColour, ClearsThePureKeyAndKeepsTheInkWithin)
{
    const double scale = GetParam();
    const Picture drawn = draw(scale);
    Picture keyed = drawn;
    keyOut(keyed);
    // Far from the shapes: the key; the disc's middle: ink.
    const int kx = int(3 * scale), ky = int(2 * scale);
    EXPECT_EQ(keyed.at(kx, ky)[3], 0);
    const int ix = int(9 * scale), iy = int(10 * scale);
    EXPECT_TRUE(std::equal(keyed.at(ix, iy), keyed.at(ix, iy) + 4, Picture(drawn).at(ix, iy)));
}

INSTANTIATE_TEST_SUITE_P(Scales, KeyColour, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const auto& info) { return "x" + std::to_string(int(info.param * 100)); });

TEST(KeyColourPicture, TakesItsKeyFromTheBottomLeftPixelWhateverTheRowLength)
{
    // Two pixels a row with room for three: the padding is never touched,
    // and white (the bottom-left pixel) goes while black stays.
    std::vector<std::uint8_t> rgba{
        0,   0,   0,   255, 255, 255, 255, 255, 7, 7, 7, 7, //
        255, 255, 255, 255, 255, 255, 255, 255, 7, 7, 7, 7,
    };
    kit::keyOutBottomLeft({rgba.data(), 2, 2, 12});
    EXPECT_EQ(rgba[3], 255);
    for (int i : {7, 15, 19})
        EXPECT_EQ(rgba[std::size_t(i)], 0) << "alpha of byte " << i;
    for (int i : {8, 9, 10, 11, 20, 21, 22, 23})
        EXPECT_EQ(rgba[std::size_t(i)], 7) << "padding byte " << i;
}

} // namespace
} // namespace bamso::test
