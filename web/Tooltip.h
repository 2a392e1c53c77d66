#pragma once

// The one tooltip of the page (role "tooltip"): a hint text shown a moment
// after the pointer has come to rest over an element with a hint, below the
// pointer (shifted to stay whole within the page's work area), and gone when
// the pointer leaves the element.

#include "toolkit/Geometry.h"
#include "web/Browser.h"
#include "web/EventLoop.h"

#include <string>

namespace bamso::web {

class Tooltip {
public:
    Tooltip(val parent, EventLoop& loop);

    // The pointer rests at the page point over an element with this hint; an
    // empty hint hides the tooltip.
    void hint(const std::string& text, kit::Point at);
    void hide();
    const std::string& text() const { return text_; }

private:
    val parent_;
    val node_;
    EventLoop& loop_;
    std::string text_;
    int pending_ = 0;
};

// Where a tooltip of the size goes for the pointer at `at`, within the area.
kit::Point tooltipPlace(kit::Point at, int width, int height, const kit::Rect& area);

} // namespace bamso::web
