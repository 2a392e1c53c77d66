/*
 * Tracks each running timer's next due moment on the host clock: running_ holds timers in start
 * order, due_ holds their moments, and owed_ holds late ticks after a pause. Hosts pick a tick
 * with nextDue or nextLateTimer, then book the next period.
 */
#include "TimerSchedule.h"

#include <algorithm>
#include <utility>

namespace bamso::kit {

void TimerSchedule::timerStarted(Timer& timer)
{
    // Restarting a running timer only moves its due moment; the running check keeps it listed
    // once.
    due_[&timer] = now() + timer.interval();
    if (!running(timer))
        running_.push_back(&timer);
}

void TimerSchedule::timerStopped(Timer& timer)
{
    std::erase(running_, &timer);
    std::erase(owed_, &timer);
    due_.erase(&timer);
}

void TimerSchedule::timerRetimed(Timer& timer)
{
    due_[&timer] = now() + timer.interval();
}

void TimerSchedule::timerDestroyed(Timer& timer)
{
    timerStopped(timer);
}

bool TimerSchedule::running(const Timer& timer) const
{
    return std::find(running_.begin(), running_.end(), &timer) != running_.end();
}

std::int64_t TimerSchedule::dueOf(const Timer& timer) const
{
    const auto it = due_.find(&timer);
    // A timer that is not in due_ reads as 0.
    return it == due_.end() ? 0 : it->second;
}

Timer* TimerSchedule::nextDue(std::int64_t limit) const
{
    Timer* best = nullptr;
    for (Timer* t : running_) {
        if (!ticks(*t) || dueOf(*t) > limit)
            continue;
        if (!best || dueOf(*t) < dueOf(*best) || (dueOf(*t) == dueOf(*best) && t->order() < best->order()))
            best = t;
    }
    return best;
}

std::int64_t TimerSchedule::nextMoment() const
{
    std::int64_t next = -1;
    for (const Timer* t : running_)
        if (ticks(*t) && (next < 0 || dueOf(*t) < next))
            next = dueOf(*t);
    return next;
}

void TimerSchedule::bookNextPeriod(Timer& timer)
{
    due_[&timer] += timer.interval();
}

void TimerSchedule::bookAfter(Timer& timer, std::int64_t moment)
{
    // Checking ticks first keeps an interval of 0 out of the division below.
    if (!ticks(timer))
        return;
    std::int64_t& due = due_[&timer];
    // Due 1000, interval 100, delivered at 1250: missed = 250/100+1 = 3, so the next tick is due
    // at 1300; delivered early at 900, the due moment moves one period to 1100.
    const std::int64_t missed = moment >= due ? (moment - due) / timer.interval() + 1 : 1;
    due += missed * timer.interval();
}

Timer* TimerSchedule::nextLateTimer(std::int64_t moment)
{
    if (std::exchange(pauseOwed_, false)) {
        owed_.clear();
        for (Timer* t : running_)
            if (ticks(*t) && dueOf(*t) <= moment)
                owed_.push_back(t);
        std::sort(owed_.begin(), owed_.end(), [](const Timer* a, const Timer* b) { return a->order() < b->order(); });
    }
    // Entries whose interval has dropped to 0 or whose due moment has moved past moment are
    // discarded instead of delivered.
    while (!owed_.empty() && (!ticks(*owed_.front()) || dueOf(*owed_.front()) > moment))
        owed_.erase(owed_.begin());
    if (owed_.empty())
        return nullptr;
    Timer* next = owed_.front();
    owed_.erase(owed_.begin());
    return next;
}

} // namespace bamso::kit
