#pragma once

// The clock of the headless driver: time moves only when the script says so.
// The timers' rules are the schedule's; this clock adds the virtual time.

#include "toolkit/TimerSchedule.h"

#include <cstdint>

namespace bamso::sim {

class VirtualClock : public kit::TimerSchedule {
public:
    std::int64_t now() const override { return now_; }

    // Moves the clock to the tick's moment and books the period after it.
    void takeTick(kit::Timer& timer);
    // Time passes to `moment` (never backwards) with no tick delivered.
    void moveTo(std::int64_t moment);

    // A blocking pause: time passes, nothing is handled.
    void pause(int ms);
    // All the time blocking pauses have taken since the start, for checking
    // that the rest of the clock's time is what the script asked for.
    std::int64_t pausedTotal() const { return paused_; }
    // The next timer owed a late tick now, or null (see TimerSchedule).
    kit::Timer* nextLateTimer() { return TimerSchedule::nextLateTimer(now_); }
    // A late tick is delivered now; the timer keeps its period grid.
    void takeLateTick(kit::Timer& timer) { bookAfter(timer, now_); }

private:
    std::int64_t now_ = 0;
    std::int64_t paused_ = 0;
};

} // namespace bamso::sim
