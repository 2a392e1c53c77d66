#pragma once

// The game's timers on the browser's clock. Each running timer books the
// moment of its next tick in Timer::due (whole milliseconds of the page's
// clock). A tick that comes late is delivered once and the timer keeps its
// period grid, as the desktop's timers do; after a blocking pause each timer
// that fell due meanwhile is owed one late tick, delivered in declaration
// order before anything else happens.

#include "toolkit/Timer.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bamso::web {

class BrowserClock : public kit::TimerService {
public:
    // `now` reads the clock, in milliseconds, never going backwards.
    explicit BrowserClock(std::function<std::int64_t()> now) : now_(std::move(now)) {}
    std::int64_t now() const { return now_(); }

    void timerStarted(kit::Timer& timer) override;
    void timerStopped(kit::Timer& timer) override;
    void timerRetimed(kit::Timer& timer) override;
    void timerDestroyed(kit::Timer& timer) override;

    // The first tick due by `moment`, earliest first, ties in declaration
    // order; null if none. A timer without a positive interval never ticks.
    kit::Timer* nextDue(std::int64_t moment) const;
    // When the next tick falls due; negative when no timer runs.
    std::int64_t nextMoment() const;
    // The tick is delivered now: the next one is booked on the timer's grid
    // after `moment`, however many periods were missed.
    static void takeTick(kit::Timer& timer, std::int64_t moment);

    // A blocking pause has ended.
    void paused() { pauseOwed_ = true; }
    // The next timer owed a late tick after a pause, or null. The debt is
    // reckoned when first asked, and a timer restarted since owes nothing.
    kit::Timer* nextLateTimer(std::int64_t moment);

private:
    static bool ticks(const kit::Timer& timer) { return timer.interval() > 0; }

    std::function<std::int64_t()> now_;
    bool pauseOwed_ = false;
    std::vector<kit::Timer*> running_;
    std::vector<kit::Timer*> owed_;
};

} // namespace bamso::web
