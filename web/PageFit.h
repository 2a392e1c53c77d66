#pragma once

// The page's viewport as the game's screen: the element holding the game's
// windows sized to the work area (Letterbox) and scaled into the viewport.
// Everything the page shows of the game lies in that element and speaks the
// work area's pixels; events are mapped back into them.

#include "toolkit/Geometry.h"
#include "web/Browser.h"
#include "web/Letterbox.h"

namespace bamso::web {

class PageFit {
public:
    // `area` is the element that holds the game's windows.
    explicit PageFit(val area);

    // Reads the viewport afresh and places the area; whether anything changed.
    bool update();
    const Fit& fit() const { return fit_; }
    double scale() const { return fit_.scale; }
    kit::Rect workArea() const { return {0, 0, fit_.width, fit_.height}; }
    // A point of the viewport (an event's clientX, clientY) in the area's
    // pixels: the pixel whose square holds it.
    kit::Point toArea(double clientX, double clientY) const;
    kit::Point eventPoint(const val& event) const;
    // A fingertip needs a target about this many CSS pixels high; the frame
    // of the game window grows by this many of the area's pixels on a touch
    // screen, so that its menu bar is that high.
    int menuBarGrowth() const;
    static bool coarsePointer();

private:
    val area_;
    Fit fit_;
};

} // namespace bamso::web
