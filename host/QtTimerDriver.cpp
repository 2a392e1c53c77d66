#include "host/QtTimerDriver.h"

#include <QTimer>

namespace bamso::host {

QtTimerDriver::QtTimerDriver() = default;
QtTimerDriver::~QtTimerDriver() = default;

QTimer& QtTimerDriver::qtTimerFor(kit::Timer& timer)
{
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        // The walking steps are 100 to 200 ms apart; a coarse timer's slack
        // would show as a limp.
        slot->setTimerType(Qt::PreciseTimer);
        QObject::connect(slot.get(), &QTimer::timeout, [&timer] { timer.tick(); });
    }
    return *slot;
}

void QtTimerDriver::run(kit::Timer& timer)
{
    QTimer& q = qtTimerFor(timer);
    // A timer without a positive interval never ticks, as on Windows.
    if (timer.interval() > 0)
        q.start(timer.interval()); // a running QTimer starts its period anew
    else
        q.stop();
}

void QtTimerDriver::timerStarted(kit::Timer& timer)
{
    run(timer);
}

void QtTimerDriver::timerRetimed(kit::Timer& timer)
{
    run(timer);
}

void QtTimerDriver::timerStopped(kit::Timer& timer)
{
    if (QTimer* q = qtTimer(timer))
        q->stop();
}

void QtTimerDriver::timerDestroyed(kit::Timer& timer)
{
    timers_.erase(&timer);
}

QTimer* QtTimerDriver::qtTimer(const kit::Timer& timer) const
{
    auto it = timers_.find(&timer);
    return it == timers_.end() ? nullptr : it->second.get();
}

} // namespace bamso::host
