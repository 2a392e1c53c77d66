#pragma once

// The work area the game gets in a viewport. The rules were written for a PC
// screen: below 640 x 480 pixels their windows leave things off-screen, and a
// window taller than wide stretches the scenery out of shape. So the game is
// given a work area of at least that size and never taller than wide, and
// the whole of it is scaled down to fit a smaller viewport, centred, with
// bars where the shapes differ.

namespace bamso::web {

// How the work area sits in a viewport: its size in the game's pixels, the
// scale it is shown at, and where its top-left corner lands, in CSS pixels.
struct Fit {
    int width = 0;
    int height = 0;
    double scale = 1.0;
    double left = 0;
    double top = 0;
    friend bool operator==(const Fit&, const Fit&) = default;
};

inline constexpr int kSmallestWidth = 640;
inline constexpr int kSmallestHeight = 480;

// The work area for a viewport of the size in CSS pixels.
Fit fitViewport(int viewportWidth, int viewportHeight);

} // namespace bamso::web
