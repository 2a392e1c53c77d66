/*
 * Holds the running timers as raw pointers and answers the event loop: which timer is due, when
 * the next one falls due, and which are owed a late tick after a pause. Start and retime set a
 * timer's due moment from now(); stop and destroy drop its pointer from both lists, so none
 * outlives its timer.
 */
#include "web/BrowserClock.h"

#include <algorithm>
#include <utility>

namespace bamso::web {

void BrowserClock::timerStarted(kit::Timer& timer)
{
    timer.due = now() + timer.interval();
    if (std::find(running_.begin(), running_.end(), &timer) == running_.end())
        running_.push_back(&timer);
}

void BrowserClock::timerStopped(kit::Timer& timer)
{
    std::erase(running_, &timer);
    std::erase(owed_, &timer);
}

void BrowserClock::timerRetimed(kit::Timer& timer)
{
    timer.due = now() + timer.interval();
}

void BrowserClock::timerDestroyed(kit::Timer& timer)
{
    timerStopped(timer);
}

kit::Timer* BrowserClock::nextDue(std::int64_t moment) const
{
    kit::Timer* best = nullptr;
    for (kit::Timer* t : running_) {
        if (!ticks(*t) || t->due > moment)
            continue;
        if (!best || t->due < best->due || (t->due == best->due && t->order() < best->order()))
            best = t;
    }
    return best;
}

std::int64_t BrowserClock::nextMoment() const
{
    std::int64_t next = -1;
    for (const kit::Timer* t : running_)
        if (ticks(*t) && (next < 0 || t->due < next))
            next = t->due;
    return next;
}

void BrowserClock::takeTick(kit::Timer& timer, std::int64_t moment)
{
    if (timer.interval() <= 0)
        return;
    // Example: due 100, interval 30, delivered at 170 gives (70 / 30) + 1 = 3 periods, so the next
    // due is 190, still on the grid; a tick taken early moves it one period.
    const std::int64_t missed = moment >= timer.due ? (moment - timer.due) / timer.interval() + 1 : 1;
    timer.due += missed * timer.interval();
}

kit::Timer* BrowserClock::nextLateTimer(std::int64_t moment)
{
    // The owed list is built once per pause, from the timers due at that moment, in declaration
    // order.
    if (std::exchange(pauseOwed_, false)) {
        owed_.clear();
        for (kit::Timer* t : running_)
            if (ticks(*t) && t->due <= moment)
                owed_.push_back(t);
        std::sort(owed_.begin(), owed_.end(),
                  [](const kit::Timer* a, const kit::Timer* b) { return a->order() < b->order(); });
    }
    // Entries that no longer tick or are no longer due are dropped before one is handed out.
    while (!owed_.empty() && (!ticks(*owed_.front()) || owed_.front()->due > moment))
        owed_.erase(owed_.begin());
    if (owed_.empty())
        return nullptr;
    kit::Timer* next = owed_.front();
    owed_.erase(owed_.begin());
    return next;
}

} // namespace bamso::web
