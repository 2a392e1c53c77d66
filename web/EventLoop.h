#pragma once

// The game's one thread of work on the page. Browser callbacks only queue
// work here; the loop takes it one piece at a time, delivers the timers' ticks
// when they fall due, draws what changed, and between batches yields to the
// browser until the next tick is due or new work arrives. Nothing runs while
// the game is idle: no animation frames, no polling.

#include "web/BrowserClock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace bamso::web {

class EventLoop {
public:
    explicit EventLoop(BrowserClock& clock) : clock_(clock) {}

    // Queues work for the loop and wakes it. Safe from any browser callback.
    void post(std::function<void()> work);
    // The page's own one-shot timer (a tooltip's delay): runs the work from
    // the loop after `ms`. Returns an id for cancel().
    int after(int ms, std::function<void()> work);
    void cancel(int id);

    // Runs work and ticks until `done` says so. Loops nest: a message box runs
    // its own until it is dismissed.
    void run(const std::function<bool()>& done);

    // After a blocking pause: each timer that fell due meanwhile gets its one
    // late tick, before anything else is handled.
    void deliverLateTicks();

    // Runs before the loop yields: the page draws what changed here.
    std::function<void()> beforeYield;
    // Runs after a piece of work or a tick, to end the program when asked.
    std::function<bool()> stopping;

private:
    bool runOne(std::int64_t moment);
    std::int64_t nextMoment() const;

    BrowserClock& clock_;
    std::deque<std::function<void()>> work_;
    struct Later {
        std::int64_t due;
        std::function<void()> work;
    };
    std::map<int, Later> later_;
    int nextLater_ = 1;
};

} // namespace bamso::web
