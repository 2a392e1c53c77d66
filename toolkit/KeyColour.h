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

// Takes the colour of the bottom-left pixel out of the picture: pixels of
// about that colour become transparent, and every pixel beside them (the
// smoothed rim) keeps only what is not the key in it, as the least opacity
// that explains it laid over the key.
void keyOutBottomLeft(RgbaPixels pixels);

} // namespace bamso::kit
