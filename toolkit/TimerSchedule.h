#pragma once

// The timers' rules on a clock a host keeps itself (the headless driver's
// virtual clock, the browser's): when each running timer's next tick falls
// due, which comes first, and which ticks are owed after a blocking pause.
// A host without timers of its own derives from it and delivers the ticks.

#include "Timer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace bamso::kit {

class TimerSchedule : public TimerService {
public:
    // The host's clock, in milliseconds, never going backwards.
    virtual std::int64_t now() const = 0;

    // Starting begins a full period now; a new interval restarts the period now.
    void timerStarted(Timer& timer) override;
    void timerStopped(Timer& timer) override;
    void timerRetimed(Timer& timer) override;
    void timerDestroyed(Timer& timer) override;

    bool running(const Timer& timer) const;
    // The moment of a running timer's next tick.
    std::int64_t dueOf(const Timer& timer) const;
    // The first tick due no later than `limit`, earliest first, ties in the
    // timers' declaration order; null if none. A timer with an interval of 0 or
    // less never ticks.
    Timer* nextDue(std::int64_t limit) const;
    // When the next tick falls due; negative when no timer ticks.
    std::int64_t nextMoment() const;

    // The period after the one just ticked.
    void bookNextPeriod(Timer& timer);
    // A tick delivered at `moment`, however late: the next one stays on the
    // timer's grid, the first after `moment`.
    void bookAfter(Timer& timer, std::int64_t moment);

    // A blocking pause has ended: each running timer that fell due meanwhile
    // is owed one tick, however many periods it slept through.
    void paused() { pauseOwed_ = true; }
    // The next timer owed a late tick at `moment`, in declaration order, or
    // null. The debt is reckoned when first asked after a pause and stays until
    // each tick is taken, so a box that opens between two of them delivers the
    // rest in its loop; a timer restarted or retimed since owes nothing.
    Timer* nextLateTimer(std::int64_t moment);
    bool lateTicksOwed() const { return pauseOwed_ || !owed_.empty(); }

private:
    static bool ticks(const Timer& timer) { return timer.interval() > 0; }

    std::vector<Timer*> running_;
    std::map<const Timer*, std::int64_t> due_;
    bool pauseOwed_ = false;
    std::vector<Timer*> owed_; // late ticks still to come, first in front
};

} // namespace bamso::kit
