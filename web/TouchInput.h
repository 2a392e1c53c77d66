#pragma once

// A finger or a pen on a window's surface, turned into the clicks a mouse
// gives there. A tap is a left click where it lands; a press held still for
// half a second, or a tap with two fingers, is a right click, so that an
// object's popup menu opens under the finger. A swipe or a pinch gives
// nothing. The mouse's own events are left alone.

#include "toolkit/Geometry.h"
#include "web/Browser.h"
#include "web/EventLoop.h"
#include "web/PageFit.h"

#include <functional>
#include <vector>

namespace bamso::web {

class TouchInput {
public:
    // Points are in the work area's pixels (PageFit).
    struct Handlers {
        std::function<void(kit::Point)> tap;
        std::function<void(kit::Point)> press;
    };
    TouchInput(val surface, EventLoop& loop, const PageFit& fit, Handlers handlers);
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    // A finger's or a pen's event rather than the mouse's.
    static bool isTouch(const val& event);

private:
    struct Finger {
        int id;
        double startX, startY;
        kit::Point at;
        bool strayed = false;
    };
    void down(const val& event);
    void move(const val& event);
    void up(const val& event);
    void giveUp();
    Finger* finger(const val& event);

    EventLoop& loop_;
    const PageFit& fit_;
    Handlers handlers_;
    std::vector<int> listeners_;
    std::vector<Finger> fingers_;
    // The gesture: from the first finger down to the last one up.
    double since_ = 0;
    std::size_t most_ = 0;
    kit::Point first_;
    bool over_ = false;
    int longPress_ = 0;
};

} // namespace bamso::web
