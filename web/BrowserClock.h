#pragma once

// The game's timers on the browser's clock (whole milliseconds of the page's
// clock), with the timers' rules of the schedule: a tick that comes late is
// delivered once and the timer keeps its period grid, as the desktop's timers
// do; after a blocking pause each timer that fell due meanwhile is owed one
// late tick, delivered in declaration order before anything else happens.

#include "toolkit/TimerSchedule.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace bamso::web {

class BrowserClock : public kit::TimerSchedule {
public:
    // `now` reads the clock, in milliseconds, never going backwards.
    explicit BrowserClock(std::function<std::int64_t()> now) : now_(std::move(now)) {}
    std::int64_t now() const override { return now_(); }

    // The tick is delivered at `moment`: the next one is booked on the
    // timer's grid after it, however many periods were missed.
    void takeTick(kit::Timer& timer, std::int64_t moment) { bookAfter(timer, moment); }

private:
    std::function<std::int64_t()> now_;
};

} // namespace bamso::web
