/*
 * Runs one piece at a time in a fixed priority: posted work in the order posted, then the earliest
 * due timer, then a page timer that has come due. After 50 ms of back-to-back work it draws and
 * yields for a moment; when nothing is ready it draws and waits until the next timer or page timer
 * falls due, or without limit if none is pending, unless wakeUp, which post() and after() call,
 * ends the wait sooner.
 */
#include "web/EventLoop.h"

#include "web/Browser.h"

#include <algorithm>
#include <utility>

namespace bamso::web {

namespace {
// Busy for this long without a pause, the loop lets the browser breathe.
constexpr std::int64_t kLongestBusy = 50;
} // namespace

void EventLoop::post(std::function<void()> work)
{
    work_.push_back(std::move(work));
    wakeUp();
}

int EventLoop::after(int ms, std::function<void()> work)
{
    const int id = nextLater_++;
    later_.emplace(id, Later{clock_.now() + ms, std::move(work)});
    wakeUp();
    return id;
}

void EventLoop::cancel(int id)
{
    later_.erase(id);
}

void EventLoop::deliverLateTicks()
{
    while (kit::Timer* t = clock_.nextLateTimer(clock_.now())) {
        clock_.takeTick(*t, clock_.now());
        t->tick();
        if (stopping && stopping())
            return;
    }
}

bool EventLoop::runOne(std::int64_t moment)
{
    if (!work_.empty()) {
        auto work = std::move(work_.front());
        work_.pop_front();
        work();
        return true;
    }
    if (kit::Timer* t = clock_.nextDue(moment)) {
        clock_.takeTick(*t, moment);
        t->tick();
        return true;
    }
    // Page timers are scanned in id order, so the first one found due runs, not necessarily the
    // earliest.
    for (auto it = later_.begin(); it != later_.end(); ++it) {
        if (it->second.due <= moment) {
            auto work = std::move(it->second.work);
            later_.erase(it);
            work();
            return true;
        }
    }
    return false;
}

std::int64_t EventLoop::nextMoment() const
{
    std::int64_t next = clock_.nextMoment();
    for (const auto& entry : later_)
        if (next < 0 || entry.second.due < next)
            next = entry.second.due;
    return next;
}

void EventLoop::run(const std::function<bool()>& done)
{
    std::int64_t busySince = clock_.now();
    while (!done() && !(stopping && stopping())) {
        const std::int64_t moment = clock_.now();
        if (runOne(moment)) {
            if (moment - busySince < kLongestBusy)
                continue;
            if (beforeYield)
                beforeYield();
            waitForWakeUp(0);
            busySince = clock_.now();
            continue;
        }
        if (beforeYield)
            beforeYield();
        // Checked again after drawing, so the loop does not go to sleep once it is done.
        if (done() || (stopping && stopping()))
            break;
        const std::int64_t next = nextMoment();
        // A moment already past waits zero, which returns as soon as the browser is free; -1 waits
        // without limit.
        waitForWakeUp(next < 0 ? -1.0 : double(std::max<std::int64_t>(0, next - clock_.now())));
        busySince = clock_.now();
    }
}

} // namespace bamso::web
