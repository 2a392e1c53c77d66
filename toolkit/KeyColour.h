#pragma once

// The transparent colour of the game's bitmaps. A bitmap shown transparent
// loses the colour of its bottom-left pixel. Our artwork is drawn smoothed at
// whatever size it is shown, so the key colour does not only come pure: it is
// blended into the pixels at the edges of what is drawn on it, and where two
// areas of it meet at a fraction of a pixel. Those pixels are freed of it too,
// or they would show as specks and a fringe of the key colour.

#include <cstddef>
#include <cstdint>

namespace bamso::kit {

// Pixels in memory, four bytes each in the order red, green, blue, alpha (not
// premultiplied), rows top to bottom `stride` bytes apart: what a browser's
// canvas hands out, and a format every toolkit can read and write.
struct RgbaPixels {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// How far (in any of red, green and blue) a pixel may be from the key colour
// and still count as the key with a trace of something else. Smoothing lays
// each area of the key over the white below at the share of a pixel it
// covers, so where four areas meet a quarter each the white still shows at
// 81; no colour of the artwork comes within 120 of the key.
inline constexpr int kKeyColourReach = 96;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of the bottom-left pixel: the key of a bitmap at its own size.
// Drawn larger or smaller, smoothing may have blended that pixel; the key is
// then the one of the bitmap at its own size.
Rgb bottomLeftColour(RgbaPixels pixels);

// Takes the key out of the picture. Pixels of about the key become
// transparent; on the rim, where smoothing has blended key and ink, a pixel
// keeps only its ink: one of about the key the share of the ink beside it
// that it holds, any other the least opacity that explains it laid over the
// key.
void keyOut(RgbaPixels pixels, Rgb key);
inline void keyOutBottomLeft(RgbaPixels pixels)
{
    keyOut(pixels, bottomLeftColour(pixels));
}

} // namespace bamso::kit
