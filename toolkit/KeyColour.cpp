#include "KeyColour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace bamso::kit {

namespace {

using Colour = std::array<int, 3>;

Colour colourAt(const std::uint8_t* p)
{
    return {p[0], p[1], p[2]};
}

int distance(const Colour& a, const Colour& b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

void clear(std::uint8_t* p)
{
    std::fill(p, p + 4, std::uint8_t(0));
}

// The pixel as the least opaque colour that, laid over the key, gives it
// ("colour to alpha"): for a pixel that is mostly ink with a trace of key.
void unmix(std::uint8_t* p, const Colour& key)
{
    double alpha = 0;
    for (int c = 0; c < 3; ++c) {
        const int k = key[std::size_t(c)];
        if (p[c] > k)
            alpha = std::max(alpha, double(p[c] - k) / (255 - k));
        else if (p[c] < k)
            alpha = std::max(alpha, double(k - p[c]) / k);
    }
    if (alpha <= 0) {
        clear(p);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        const int k = key[std::size_t(c)];
        p[c] = std::uint8_t(std::clamp(std::lround((p[c] - k) / alpha + k), 0L, 255L));
    }
    p[3] = std::uint8_t(std::lround(alpha * p[3]));
}

// A pixel of about the key beside ink: the ink at the share of it the pixel
// holds, found along the way from the key to the ink. What else is in it
// (the white under two areas of the key meeting) is not ink and goes.
void unmixTowards(std::uint8_t* p, const Colour& key, const Colour& ink)
{
    double along = 0, length = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        along += double(p[c] - key[c]) * (ink[c] - key[c]);
        length += double(ink[c] - key[c]) * (ink[c] - key[c]);
    }
    const double share = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
    const int alpha = int(std::lround(share * p[3]));
    if (alpha == 0) {
        clear(p);
        return;
    }
    for (std::size_t c = 0; c < 3; ++c)
        p[c] = std::uint8_t(ink[c]);
    p[3] = std::uint8_t(alpha);
}

} // namespace

Rgb bottomLeftColour(RgbaPixels img)
{
    if (!img.data || img.width <= 0 || img.height <= 0)
        return {};
    const std::uint8_t* p = img.data + std::size_t(img.height - 1) * img.stride;
    return {p[0], p[1], p[2]};
}

void keyOut(RgbaPixels img, Rgb keyColour)
{
    const int w = img.width, h = img.height;
    if (!img.data || w <= 0 || h <= 0)
        return;
    const Colour key{keyColour.red, keyColour.green, keyColour.blue};
    auto at = [&](int x, int y) { return img.data + std::size_t(y) * img.stride + std::size_t(x) * 4; };

    // Read before anything is changed: whether each pixel is about the key,
    // and its colour.
    std::vector<bool> keyed(std::size_t(w) * h);
    std::vector<Colour> colour(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            colour[i] = colourAt(at(x, y));
            keyed[i] = distance(colour[i], key) <= kKeyColourReach;
        }
    // Of the eight pixels around, the one least like the key that differs
    // from this one in being keyed; none when this one is not on the rim.
    // Beyond the picture's edge counts as neither.
    auto rimPartner = [&](int x, int y) -> const Colour* {
        const bool self = keyed[std::size_t(y) * w + x];
        const Colour* partner = nullptr;
        int farthest = -1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const std::size_t n = std::size_t(ny) * w + nx;
                if (keyed[n] == self)
                    continue;
                if (const int d = distance(colour[n], key); d > farthest) {
                    farthest = d;
                    partner = &colour[n];
                }
            }
        return partner;
    };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = at(x, y);
            const bool isKey = keyed[std::size_t(y) * w + x];
            const Colour* partner = rimPartner(x, y);
            if (!partner && isKey)
                clear(p);
            else if (partner && isKey)
                unmixTowards(p, key, *partner);
            else if (partner)
                unmix(p, key);
        }
}

} // namespace bamso::kit
