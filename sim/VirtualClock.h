#pragma once

// The clock of the headless driver: time moves only when the script says so.
// Each running timer has the moment of its next tick booked here.

#include "toolkit/Timer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace bamso::sim {

class VirtualClock : public kit::TimerService {
public:
    std::int64_t now() const { return now_; }

    // Starting begins a full period now; a new interval restarts the period now.
    void timerStarted(kit::Timer& timer) override;
    void timerStopped(kit::Timer& timer) override;
    void timerRetimed(kit::Timer& timer) override;
    void timerDestroyed(kit::Timer& timer) override;

    bool running(const kit::Timer& timer) const;
    // The moment of a running timer's next tick.
    std::int64_t dueOf(const kit::Timer& timer) const;
    // The first tick due no later than `limit`, earliest first, ties in the
    // timers' declaration order; null if none. A timer with an interval of 0 or
    // less never ticks.
    kit::Timer* nextDue(std::int64_t limit) const;
    // Moves the clock to the tick's moment and books the period after it.
    void takeTick(kit::Timer& timer);
    // Time passes to `moment` (never backwards) with no tick delivered.
    void moveTo(std::int64_t moment);

    // A blocking pause: time passes, nothing is handled.
    void pause(int ms);
    // All the time blocking pauses have taken since the start, for checking
    // that the rest of the clock's time is what the script asked for.
    std::int64_t pausedTotal() const { return paused_; }
    // The next timer owed a late tick, in declaration order, or null. After a
    // pause, each running timer that fell due meanwhile is owed one; the debt is
    // reckoned when the event loop first asks, and stays until each tick is taken,
    // so a box that opens between two of them delivers the rest in its loop.
    kit::Timer* nextLateTimer();
    bool lateTicksOwed() const { return pauseOwed_ || !owed_.empty(); }
    // A late tick is delivered now; the timer keeps its period grid.
    void takeLateTick(kit::Timer& timer);

private:
    static bool ticks(const kit::Timer& timer) { return timer.interval() > 0; }

    std::int64_t now_ = 0;
    bool pauseOwed_ = false;
    std::int64_t paused_ = 0;
    std::vector<kit::Timer*> running_;
    std::map<const kit::Timer*, std::int64_t> due_;
    std::vector<kit::Timer*> owed_; // late ticks still to come, first in front
};

} // namespace bamso::sim
