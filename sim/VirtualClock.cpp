/*
 * Moves virtual time only forward: ticks and moves never rewind it, while pauses add time and also
 * count toward pausedTotal.
 */
#include "sim/VirtualClock.h"

#include <algorithm>

namespace bamso::sim {

void VirtualClock::takeTick(kit::Timer& timer)
{
    now_ = std::max(now_, dueOf(timer));
    bookNextPeriod(timer);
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
    paused();
}

} // namespace bamso::sim
