#include "sim/VirtualClock.h"

#include <algorithm>
#include <utility>

namespace bamso::sim {

void VirtualClock::timerStarted(kit::Timer& timer)
{
    due_[&timer] = now_ + timer.interval();
    if (!running(timer))
        running_.push_back(&timer);
}

void VirtualClock::timerStopped(kit::Timer& timer)
{
    std::erase(running_, &timer);
    due_.erase(&timer);
    std::erase(owed_, &timer);
}

void VirtualClock::timerRetimed(kit::Timer& timer)
{
    due_[&timer] = now_ + timer.interval();
}

void VirtualClock::timerDestroyed(kit::Timer& timer)
{
    std::erase(running_, &timer);
    due_.erase(&timer);
    std::erase(owed_, &timer);
}

std::int64_t VirtualClock::dueOf(const kit::Timer& timer) const
{
    const auto it = due_.find(&timer);
    return it == due_.end() ? 0 : it->second;
}

bool VirtualClock::running(const kit::Timer& timer) const
{
    return std::find(running_.begin(), running_.end(), &timer) != running_.end();
}

kit::Timer* VirtualClock::nextDue(std::int64_t limit) const
{
    kit::Timer* best = nullptr;
    for (kit::Timer* t : running_) {
        if (!ticks(*t) || dueOf(*t) > limit)
            continue;
        if (!best || dueOf(*t) < dueOf(*best) || (dueOf(*t) == dueOf(*best) && t->order() < best->order()))
            best = t;
    }
    return best;
}

void VirtualClock::takeTick(kit::Timer& timer)
{
    now_ = std::max(now_, due_[&timer]);
    due_[&timer] += timer.interval();
}

void VirtualClock::moveTo(std::int64_t moment)
{
    now_ = std::max(now_, moment);
}

void VirtualClock::pause(int ms)
{
    if (ms > 0) {
        now_ += ms;
        paused_ += ms;
    }
    pauseOwed_ = true;
}

kit::Timer* VirtualClock::nextLateTimer()
{
    if (std::exchange(pauseOwed_, false)) {
        // Reckoned afresh after each pause: a running timer behind the clock is
        // owed one tick, however many pauses it slept through.
        owed_.clear();
        for (kit::Timer* t : running_)
            if (ticks(*t) && dueOf(*t) <= now_)
                owed_.push_back(t);
        std::sort(owed_.begin(), owed_.end(),
                  [](const kit::Timer* a, const kit::Timer* b) { return a->order() < b->order(); });
    }
    // A timer restarted or retimed since is no longer behind.
    while (!owed_.empty() && (!ticks(*owed_.front()) || dueOf(*owed_.front()) > now_))
        owed_.erase(owed_.begin());
    if (owed_.empty())
        return nullptr;
    kit::Timer* next = owed_.front();
    owed_.erase(owed_.begin());
    return next;
}

void VirtualClock::takeLateTick(kit::Timer& timer)
{
    // However many periods the pause swallowed, the next tick stays on the grid.
    const std::int64_t missed = (now_ - due_[&timer]) / timer.interval() + 1;
    due_[&timer] += missed * timer.interval();
}

} // namespace bamso::sim
