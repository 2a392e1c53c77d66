#include "KeyColour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace bamso::kit {

namespace {

struct Rgb {
    int c[3];
};

Rgb colourAt(const std::uint8_t* p)
{
    return {{p[0], p[1], p[2]}};
}

bool nearKey(const std::uint8_t* p, const Rgb& key)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - key.c[c]) > kKeyColourReach)
            return false;
    return true;
}

// The pixel as the least opaque colour that, laid over the key, gives it
// ("colour to alpha"): a pixel that is pure key becomes transparent, one with
// a trace of ink keeps that ink at the trace's opacity.
void unmix(std::uint8_t* p, const Rgb& key)
{
    double alpha = 0;
    for (int c = 0; c < 3; ++c) {
        const int k = key.c[c];
        if (p[c] > k)
            alpha = std::max(alpha, double(p[c] - k) / (255 - k));
        else if (p[c] < k)
            alpha = std::max(alpha, double(k - p[c]) / k);
    }
    if (alpha <= 0) {
        std::fill(p, p + 4, std::uint8_t(0));
        return;
    }
    for (int c = 0; c < 3; ++c)
        p[c] = std::uint8_t(std::clamp(std::lround((p[c] - key.c[c]) / alpha + key.c[c]), 0L, 255L));
    p[3] = std::uint8_t(std::lround(alpha * p[3]));
}

} // namespace

void keyOutBottomLeft(RgbaPixels img)
{
    const int w = img.width, h = img.height;
    if (!img.data || w <= 0 || h <= 0)
        return;
    auto at = [&](int x, int y) { return img.data + std::size_t(y) * img.stride + std::size_t(x) * 4; };
    const Rgb key = colourAt(at(0, h - 1));

    std::vector<bool> keyed(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            keyed[std::size_t(y) * w + x] = nearKey(at(x, y), key);
    auto keyedAt = [&](int x, int y) { return keyed[std::size_t(y) * w + x]; };
    // Whether any of the eight pixels around differs from this one in being
    // keyed: the rim, where smoothing has blended ink and key. Beyond the
    // picture's edge counts as neither.
    auto onRim = [&](int x, int y) {
        const bool self = keyedAt(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && keyedAt(nx, ny) != self)
                    return true;
            }
        return false;
    };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = at(x, y);
            if (onRim(x, y))
                unmix(p, key);
            else if (keyedAt(x, y))
                std::fill(p, p + 4, std::uint8_t(0));
        }
}

} // namespace bamso::kit
